/*
 * Serves the sandbox over HTTP on 127.0.0.1. Posted wire bodies go through HandlePost, which
 * applies the fault plan and otherwise passes the body to the service's Handle. GET routes return
 * static lists, period and file XML, web pages, ticket texts and the stats summary. The sandbox
 * endpoints for clock, draw, chase, match and money each post their raw body to one handler. Bind
 * must come before Serve, which listens on the socket Bind opened.
 */
#include "Server.h"

#include <httplib.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "Admin.h"
#include "Faults.h"
#include "FootballData.h"
#include "GuardedServer.h"
#include "Reply.h"
#include "Service.h"
#include "StaticPages.h"
#include "Tickets.h"
#include "WebPages.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

// Bodies past 64 MiB are refused both by the library's payload limit and by HandlePost's own
// reader.
constexpr size_t kMaxBody = 64u * 1024 * 1024;
// Each connection holds a worker while it lasts; slow clients are cut off by
// the request pace, and these are enough that a few of them block no one.
constexpr size_t kWorkerThreads = 64;
constexpr const char* kTooLarge = "请求数据太大！";
constexpr const char* kXml = "text/xml; charset=utf-8";
// What the service answers with state 3: taken in, no project id yet.
constexpr const char* kState3Text = "方案正在处理中，请稍后在我的方案中查看";

std::string QueryOf(const httplib::Request& req) {
  size_t mark = req.target.find('?');
  return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

void Answer(httplib::Response& res, const WebAnswer& answer) {
  res.status = answer.status;
  res.set_content(answer.body, answer.contentType.c_str());
}

void ServeXml(httplib::Response& res, const std::string& xml) {
  if (xml.empty())
    res.status = 404;
  else
    res.set_content(xml, kXml);
}

// The request type a form body begins with, for a reply to a body that is not read whole.
int LeadingTp(std::string_view body) {
  // Only a body starting with tp= yields a type. The digits run to the first & or, without one, at
  // most 10 characters, and anything that does not parse gives 0: tp=160&RequestPack=... gives
  // 160.
  if (body.substr(0, 3) != "tp=") return 0;
  size_t end = body.find('&');
  int tp = 0;
  return TryStrToInt(body.substr(3, end == std::string_view::npos ? 10 : end - 3), tp) ? tp : 0;
}

void HandlePost(Service& service, FaultPlan& faults, const httplib::Request& req,
                httplib::Response& res, const httplib::ContentReader& reader) {
  std::string body;
  bool tooLarge = false;
  // Reading stops past the limit: a larger body is never held in memory. The
  // library skips a body whose stated length is past it without handing it on.
  bool whole = reader([&](const char* data, size_t length) {
    // Once tooLarge is set, the reader returns false, which stops reading and leaves whole false.
    tooLarge = body.size() + length > kMaxBody;
    if (!tooLarge) body.append(data, length);
    return !tooLarge;
  });
  // A body the library skipped arrives as an incomplete read; its stated length tells it apart
  // from a body that was cut short.
  if (!whole && req.get_header_value<uint64_t>("Content-Length") > kMaxBody) tooLarge = true;
  // Every post is counted and delayed, faulty or not, before the fault is chosen by its leading
  // type.
  service.CountPost();
  if (faults.DelayMs() > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(faults.DelayMs()));
  const int tp = LeadingTp(body);
  FaultKind fault = faults.Next(tp);
  // The state 3, status 500 and HTML faults answer before the service sees the body, so those
  // requests change nothing.
  if (fault == FaultKind::State3) {
    res.set_content(Reply::Fail(tp, kState3Text, 3).ToXml(), kXml);
    return;
  }
  if (fault == FaultKind::Status500) {
    res.status = 500;
    res.set_content("服务器内部错误", "text/plain; charset=utf-8");
    return;
  }
  if (fault == FaultKind::Html) {
    res.set_content(
        "<html><head><title>错误</title></head><body><h1>服务器错误</h1>"
        "<p>请稍后再试。</p></body></html>",
        "text/html; charset=utf-8");
    return;
  }
  // An oversized or incomplete body gets a failure reply under its leading tp and never reaches
  // the service.
  std::string reply = tooLarge ? Reply::Fail(tp, kTooLarge).ToXml()
                      : !whole ? Reply::Fail(tp, "请求数据不完整！").ToXml()
                               : service.Handle(body);
  // The empty and close faults come after Handle, so the service's changes stand while the client
  // gets no usable reply; a content provider that returns false drops the connection.
  if (fault == FaultKind::Empty) {
    res.set_content("", kXml);
  } else if (fault == FaultKind::Close) {
    res.set_chunked_content_provider(kXml, [](size_t, httplib::DataSink&) { return false; });
  } else {
    res.set_content(reply, kXml);
  }
}

std::string StatsXml(Service& service, FaultPlan& faults) {
  Service::Stats stats = service.Snapshot();
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("stats");
  root.append_attribute("posts") = static_cast<long long>(stats.posts);
  root.append_attribute("available") = static_cast<long long>(stats.money.available);
  root.append_attribute("frozen") = static_cast<long long>(stats.money.frozen);
  root.append_attribute("paidin") = static_cast<long long>(stats.money.paidIn);
  root.append_attribute("prizes") = static_cast<long long>(stats.money.prizes);
  root.append_attribute("paidout") = static_cast<long long>(stats.money.paidOut);
  for (const auto& [tp, count] : stats.byType) {
    pugi::xml_node row = root.append_child("tp");
    row.append_attribute("n") = tp;
    row.append_attribute("count") = static_cast<long long>(count);
  }
  std::array<int64_t, kFaultKinds> served = faults.Served();
  // Fault kinds are listed from 1, so kind 0 gets no row.
  for (int kind = 1; kind < kFaultKinds; ++kind) {
    pugi::xml_node row = root.append_child("fault");
    row.append_attribute("kind") = FaultName(static_cast<FaultKind>(kind));
    row.append_attribute("count") = static_cast<long long>(served[static_cast<size_t>(kind)]);
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

HttpServer::HttpServer() : server_(std::make_unique<GuardedServer>()) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(int port) {
  // Port 0 lets the library pick a free port and returns it; a fixed port returns itself, and a
  // failed bind returns -1.
  if (port == 0) return server_->bind_to_any_port("127.0.0.1");
  return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool HttpServer::Serve(Service& service, FaultPlan& faults) {
  httplib::Server& s = *server_;
  // Each connection holds one of the 64 pool threads while it lasts.
  s.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  s.set_payload_max_length(kMaxBody);
  s.Post("/buyserver/RequestCenter.aspx", [&](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
    HandlePost(service, faults, req, res, reader);
  });
  s.Get("/static/questions.xml",
        [](const httplib::Request&, httplib::Response& res) { ServeXml(res, QuestionsXml()); });
  s.Get("/static/banks.xml",
        [](const httplib::Request&, httplib::Response& res) { ServeXml(res, BanksXml()); });
  struct PeriodFile {
    const char* pattern;
    int lotid;
  };
  for (PeriodFile file : {PeriodFile{R"(/Info/sfc/Periodical/P_(\w+)_File\.xml)", 1},
                          PeriodFile{R"(/Info/ZC6/Periodical/p_(\w+)_file\.xml)", 15},
                          PeriodFile{R"(/Info/jq4/Periodical/P_(\w+)_File\.xml)", 17}}) {
    int lotid = file.lotid;
    // lotid is captured by value because file goes out of scope when the loop ends.
    s.Get(file.pattern, [lotid](const httplib::Request& req, httplib::Response& res) {
      ServeXml(res, PeriodFileXml(lotid, req.matches[1].str()));
    });
  }
  s.Get(R"(/b_trade/gd/public/just_(\w+)_(\d+)\.xml)",
        [](const httplib::Request& req, httplib::Response& res) {
          ServeXml(res, JustFileXml(req.matches[1].str()));
        });
  s.Get("/web/member.aspx", [&](const httplib::Request& req, httplib::Response& res) {
    Answer(res, MemberPage(service, QueryOf(req)));
  });
  s.Get("/web/projectfile.aspx", [&](const httplib::Request& req, httplib::Response& res) {
    Answer(res, ProjectFilePage(service, QueryOf(req)));
  });
  s.Get("/web/sample.aspx", [](const httplib::Request& req, httplib::Response& res) {
    Answer(res, SamplePage(QueryOf(req)));
  });
  s.Get("/web/user.aspx", [&](const httplib::Request& req, httplib::Response& res) {
    Answer(res, UserPage(service, QueryOf(req)));
  });
  s.Get("/b_trade/ay/xml/process.xml",
        [](const httplib::Request&, httplib::Response& res) { ServeXml(res, ProcessFileXml()); });
  s.Get(R"(/tickets/(\d+)/([\w-]+)\.txt)", [&](const httplib::Request& req,
                                               httplib::Response& res) {
    std::optional<std::string> page = service.WithDb([&](Db& db, PasswordChecker&) {
      // Only the first 18 digits of the id are parsed, which keeps any value within int64; an
      // empty result answers 404.
      return TicketPage(db, std::stoll(req.matches[1].str().substr(0, 18)), req.matches[2].str());
    });
    if (page)
      res.set_content(*page, "text/plain; charset=utf-8");
    else
      res.status = 404;
  });
  s.Get("/sandbox/stats", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(StatsXml(service, faults), kXml);
  });
  struct AdminEndpoint {
    const char* path;
    WebAnswer (*handle)(Service&, std::string_view);
  };
  for (AdminEndpoint endpoint :
       {AdminEndpoint{"/sandbox/clock", ClockRequest}, AdminEndpoint{"/sandbox/draw", DrawRequest},
        AdminEndpoint{"/sandbox/chase", ChaseRequest},
        AdminEndpoint{"/sandbox/match", MatchRequest},
        AdminEndpoint{"/sandbox/money", MoneyRequest}}) {
    auto handle = endpoint.handle;
    // The handler pointer is copied into the lambda because endpoint is gone when requests arrive;
    // service is held by reference and must outlive the server.
    s.Post(endpoint.path, [&service, handle](const httplib::Request& req, httplib::Response& res) {
      Answer(res, handle(service, req.body));
    });
  }
  // An exception in any handler becomes a 500 with a fixed text.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("服务器忙，请稍后再试！", "text/plain; charset=utf-8");
  });
  // Missing files answer with the text the client recognises as "not found".
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Responses that already carry a body keep it.
    if (res.body.empty()) res.set_content(kNotFoundText, "text/plain; charset=utf-8");
  });
  // Blocks serving on the socket Bind opened until Stop ends the loop.
  return s.listen_after_bind();
}

bool HttpServer::Running() const {
  return server_->is_running();
}

void HttpServer::Stop() {
  server_->stop();
}

}  // namespace zer::sandbox
