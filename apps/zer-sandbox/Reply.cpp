/*
 * Builds the XML replies of the operations. A Reply holds the reply type, a state, a description
 * and named values, which become child elements in the order Set added them. Rows collects row
 * elements; its packed form is their XML converted to GBK, gzipped and Base64-encoded, and is set
 * as one Reply value.
 */
#include "Reply.h"

#include <sstream>

#include "core/common/GbkCodec.h"
#include "core/common/velGzip.h"

namespace zer::sandbox {

Reply Reply::Ok(int requestTp) {
  Reply reply;
  // The reply type is always the request type plus one, so request 101 is answered as 102.
  reply.replyTp_ = requestTp + 1;
  reply.state_ = 1;
  return reply;
}

Reply Reply::Fail(int requestTp, std::string des, int state) {
  Reply reply;
  reply.replyTp_ = requestTp + 1;
  reply.state_ = state;
  reply.des_ = std::move(des);
  return reply;
}

Reply& Reply::Set(std::string name, std::string value) {
  values_.emplace_back(std::move(name), std::move(value));
  return *this;
}

std::string Reply::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("xml");
  root.append_attribute("tp") = replyTp_;
  root.append_child("state").text() = state_;
  root.append_child("des").text() = des_.c_str();
  for (const auto& [name, value] : values_) root.append_child(name.c_str()).text() = value.c_str();
  std::ostringstream out;
  // The UTF-8 declaration is written by hand, and pugixml's own declaration is suppressed.
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

Rows::Rows(const char* rootName) {
  doc_.append_child(rootName);
}

std::string Rows::Packed() const {
  std::ostringstream out;
  doc_.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  // Only the packed rows are converted to GBK; the reply XML around them stays UTF-8.
  return TGZip::Base64Encode(TGZip::GzipBytes(Utf8ToGbk(out.str())), true);
}

void Attr(pugi::xml_node row, const char* name, std::string_view value) {
  // A string_view need not be null-terminated, so the value is copied into a std::string before
  // c_str is taken.
  row.append_attribute(name) = std::string(value).c_str();
}

void Attr(pugi::xml_node row, const char* name, int64_t value) {
  row.append_attribute(name) = static_cast<long long>(value);
}

}  // namespace zer::sandbox
