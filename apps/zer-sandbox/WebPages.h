#pragma once
// The member web pages the client opens in its browser window. Pages about an
// account carry a signed query (crc over the web-page salt, the percent-encoded
// user name, the password digest and, for some pages, further values); a query
// whose signature, password or session does not check out gets 403.

#include <string>
#include <string_view>

namespace zer::sandbox {

class Service;

struct WebAnswer {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
};

// /web/member.aspx: type 4 withdrawal, 5 project, 6 payment, 13 self-follow.
WebAnswer MemberPage(Service& service, std::string_view rawQuery);
// /web/projectfile.aspx: the bet file of a project (the type 5 query).
WebAnswer ProjectFilePage(Service& service, std::string_view rawQuery);
// /web/sample.aspx: the format of a single-bet file (public).
WebAnswer SamplePage(std::string_view rawQuery);
// /web/user.aspx: an initiator's public record.
WebAnswer UserPage(Service& service, std::string_view rawQuery);

}  // namespace zer::sandbox
