/*
 * Renders the member web pages from signed GET queries. ParseRaw keeps values percent-encoded
 * because SignedUser rebuilds the MD5 over the encoded text. Only after the digest matches are the
 * account, password and session looked up through Service::WithDb, which holds the service lock
 * and catches the timeline up first. Every other database read here also goes through WithDb, and
 * each page is built as HTML through Page.
 */
#include "WebPages.h"

#include <map>
#include <optional>

#include "Clock.h"
#include "Money.h"
#include "Plays.h"
#include "Projects.h"
#include "Service.h"
#include "Wire.h"
#include "core/common/GbkCodec.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"

namespace zer::sandbox {

namespace {

using RawQuery = std::map<std::string, std::string>;

// The query's values as they were sent (still percent-encoded): the signature
// covers the encoded user name.
RawQuery ParseRaw(std::string_view query) {
  RawQuery values;
  // Fields without '=' are dropped; for a repeated name, emplace keeps the first value.
  for (const std::string& field : SplitToStrs(query, "&")) {
    size_t eq = field.find('=');
    if (eq != std::string::npos) values.emplace(field.substr(0, eq), field.substr(eq + 1));
  }
  return values;
}

std::string Raw(const RawQuery& query, const char* name) {
  auto it = query.find(name);
  // A missing field reads as empty text.
  return it == query.end() ? std::string() : it->second;
}

int RawInt(const RawQuery& query, const char* name) {
  // Missing or non-numeric values read as 0.
  return StrToIntDef(PercentDecode(Raw(query, name), true), 0);
}

// A query value as text: percent-decoded GBK bytes.
std::string Decoded(const RawQuery& query, const char* name) {
  return GbkToUtf8(PercentDecode(Raw(query, name), true));
}

// The title is escaped here, but content is inserted as given, so callers must escape what they
// put in it.
WebAnswer Page(const std::string& title, const std::string& content, int status = 200) {
  WebAnswer answer;
  answer.status = status;
  answer.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
                XmlEscape(title, true) + "</title></head><body><h2>" + XmlEscape(title, true) +
                "</h2>" + content + "</body></html>";
  return answer;
}

WebAnswer Forbidden() {
  return Page("禁止访问", "<p>页面校验失败，请从客户端重新打开本页面。</p>", 403);
}

WebAnswer NotFound() {
  return Page("页面不存在", "<p>没有找到您要访问的页面。</p>", 404);
}

std::string Line(const std::string& label, const std::string& value) {
  return "<p>" + XmlEscape(label, true) + "：" + XmlEscape(value, true) + "</p>";
}

// The account behind a signed query, or nothing when any check fails.
std::optional<User> SignedUser(Service& service, const RawQuery& query, int type) {
  std::string encodedName = Raw(query, "UserName");
  // The self-follow query (type 13) names the digest "password", while the others name it
  // "Password".
  std::string digest = Raw(query, type == 13 ? "password" : "Password");
  // For type 6 the digest covers webSalt, the encoded UserName, the password digest and deposit,
  // in that order. Type 13 appends lotid and then pid instead.
  std::string expected = service.Keys().webSalt + encodedName + digest;
  if (type == 6) expected += Raw(query, "deposit");
  if (type == 13) expected += Raw(query, "lotid") + Raw(query, "pid");
  // After this call expected holds the digest, which is compared with crc.
  TMd5Encrypt::Md5Str(expected);
  if (!SameText(expected, Raw(query, "crc"))) return std::nullopt;
  std::string sid = Raw(query, "sid");
  return service.WithDb([&](Db& db, PasswordChecker& passwords) -> std::optional<User> {
    // The lookup uses the decoded name converted from GBK, while the signature used the encoded
    // form.
    std::optional<User> user = FindUser(db, Decoded(query, "UserName"));
    if (!user || !passwords.Check(db, *user, digest, Secret::Login)) return std::nullopt;
    // The self-follow page carries no session; every other member page does.
    if (type != 13 && !SessionOf(db, user->id, sid)) return std::nullopt;
    return user;
  });
}

WebAnswer WithdrawalPage(Service& service, const User& user) {
  std::string bank = service.WithDb([&](Db& db, PasswordChecker&) {
    Stmt stmt(db, "SELECT bn, bc FROM users WHERE id = ?");
    stmt.Bind(1, user.id);
    if (!stmt.Step() || stmt.Text(1).empty()) return std::string();
    std::string card = stmt.Text(1);
    // Only the tail of the card shows: a 16-character card prints " ****" and its last four
    // characters, while a card of four or fewer characters is shown whole.
    return stmt.Text(0) + " ****" + card.substr(card.size() > 4 ? card.size() - 4 : 0);
  });
  // The balances come from the user loaded during the signature check, not from the query above.
  std::string content = Line("用户名", user.name) + Line("可用余额", FenText(user.um) + " 元") +
                        Line("冻结资金", FenText(user.dm) + " 元");
  content += bank.empty()
                 ? "<p>您还没有登记银行卡，请先在个人资料中登记银行卡。</p>"
                 : Line("提款银行卡", bank) + "<p>提款申请提交后，一个工作日内转入您的银行卡。</p>";
  return Page("提取现金", content);
}

WebAnswer PaymentPage(const User& user, int amount) {
  // A missing or non-numeric deposit reads as 0 and is refused like any amount under 5.
  if (amount < 5) return Page("在线支付", "<p>充值金额不能小于5元。</p>");
  return Page("在线支付", Line("用户名", user.name) +
                              Line("充值金额", std::to_string(amount) + " 元") +
                              "<p>请选择网上银行完成支付。</p>");
}

WebAnswer SelfFollowPage(const User& user, const RawQuery& query) {
  int lotid = RawInt(query, "lotid"), pid = RawInt(query, "pid");
  // An unknown lotid and pid pair gets the all-plays label.
  const PlayInfo* play = FindPlay(lotid, pid);
  return Page("自动跟单", Line("用户名", user.name) + Line("彩种", LotteryName(lotid)) +
                              Line("玩法", play ? play->name : "全部玩法") +
                              "<p>您还没有设置自动跟单。</p>");
}

// The project of a type 5 query with the codes its viewer may read.
struct ProjectView {
  // Empty when the id is unknown or the lotid does not match.
  std::optional<Project> project;
  bool visible = false;
  std::string codes;  // plain text
};

ProjectView ViewProject(Service& service, const User& user, const RawQuery& query) {
  return service.WithDb([&](Db& db, PasswordChecker&) {
    ProjectView view;
    view.project = LoadProject(db, RawInt(query, "id"));
    // A project of a different lottery than the query's lotid is treated as not found.
    if (!view.project || view.project->lotid != RawInt(query, "lotid")) {
      view.project.reset();
      return view;
    }
    // Visibility is judged at the service's time, not the system clock's.
    view.visible = CodesVisibleTo(*view.project, user.id, service.NowText());
    std::string error;
    // Packed codes (isys 1) are unpacked here; if unpacking fails, the codes are hidden.
    if (view.visible && view.project->isys == 1)
      view.visible = TGZip::UnpackPayload(view.project->code, view.codes, error);
    else if (view.visible)
      view.codes = view.project->code;
    return view;
  });
}

WebAnswer ProjectPage(Service& service, const User& user, const RawQuery& query,
                      const std::string& rawQuery) {
  ProjectView view = ViewProject(service, user, query);
  if (!view.project) return NotFound();
  const Project& p = *view.project;
  const PlayInfo* play = FindPlay(p.lotid, p.pid);
  std::string content = Line("方案编号", p.proid) + Line("发起人", p.owner) +
                        Line("彩种玩法", LotteryName(p.lotid) + (play ? play->name : "")) +
                        Line("期号", p.exp) + Line("方案标题", p.tl) +
                        Line("方案金额", FenShort(p.am) + " 元") +
                        Line("进度", std::to_string(p.hn) + "/" + std::to_string(p.an) + " 份");
  if (!view.visible) {
    content += p.isup == 1 ? "<p>方案内容未公开。</p>" : "<p>方案内容尚未上传。</p>";
  } else {
    std::string lines = view.codes;
    // Each '$' between codes becomes a line break for display.
    for (char& c : lines)
      if (c == '$') c = '\n';
    // The download link reuses the same raw query, so its crc still verifies at projectfile.aspx,
    // which also requires type 5.
    content += "<pre>" + XmlEscape(lines, true) + "</pre><p><a href=\"/web/projectfile.aspx?" +
               XmlEscape(rawQuery, true) + "\">下载方案文件</a></p>";
  }
  return Page("方案详情", content);
}

}  // namespace

WebAnswer MemberPage(Service& service, std::string_view rawQuery) {
  RawQuery query = ParseRaw(rawQuery);
  int type = RawInt(query, "type");
  // Unknown types get 404 before any signature work.
  if (type != 4 && type != 5 && type != 6 && type != 13) return NotFound();
  std::optional<User> user = SignedUser(service, query, type);
  if (!user) return Forbidden();
  switch (type) {
    case 4:
      return WithdrawalPage(service, *user);
    case 5:
      return ProjectPage(service, *user, query, std::string(rawQuery));
    case 6:
      return PaymentPage(*user, RawInt(query, "deposit"));
    default:
      // Only type 13 reaches the default case.
      return SelfFollowPage(*user, query);
  }
}

WebAnswer ProjectFilePage(Service& service, std::string_view rawQuery) {
  RawQuery query = ParseRaw(rawQuery);
  if (RawInt(query, "type") != 5) return NotFound();
  std::optional<User> user = SignedUser(service, query, 5);
  if (!user) return Forbidden();
  ProjectView view = ViewProject(service, *user, query);
  if (!view.project) return NotFound();
  // A missing project gets 404, while hidden codes get 403.
  if (!view.visible) return Forbidden();
  WebAnswer answer;
  answer.contentType = "text/plain; charset=utf-8";
  // The file body is the stored or unpacked codes as they are, with '$' left in place.
  answer.body = view.codes;
  return answer;
}

WebAnswer SamplePage(std::string_view rawQuery) {
  RawQuery query = ParseRaw(rawQuery);
  int lotid = RawInt(query, "lotid"), pid = RawInt(query, "pid");
  const PlayInfo* play = FindPlay(lotid, pid);
  // Only SingleBets plays have a sample, and no signature is asked for.
  if (!play || play->kind != PlayKind::SingleBets) return NotFound();
  // pid 101 gets the two-number sample; every other single-bet play gets the five-plus-two sample.
  std::string sample =
      pid == 101 ? "01,05\n03,12\n07,09" : "01,05,12,20,33|03,09\n02,08,15,27,35|01,12";
  return Page("单式上传标准格式样本", Line("玩法", LotteryName(lotid) + play->name) +
                                          "<p>文本文件，每行一注，号码之间用逗号分隔：</p><pre>" +
                                          XmlEscape(sample, true) + "</pre>");
}

WebAnswer UserPage(Service& service, std::string_view rawQuery) {
  RawQuery query = ParseRaw(rawQuery);
  std::string name = Decoded(query, "name");
  // A public page with no signature check; the project count comes from a subquery for the matched
  // user.
  auto record = service.WithDb([&](Db& db, PasswordChecker&) {
    std::optional<std::pair<std::string, int64_t>> found;
    Stmt stmt(db,
              "SELECT u.name, (SELECT COUNT(*) FROM projects p WHERE p.user_id = u.id) FROM users "
              "u WHERE u.name = ?");
    stmt.Bind(1, name);
    if (stmt.Step()) found.emplace(stmt.Text(0), stmt.Int(1));
    return found;
  });
  if (!record) return NotFound();
  // kind 2 selects the record title; any other value selects the profile title.
  return Page(
      RawInt(query, "kind") == 2 ? "发起人战绩" : "发起人资料",
      Line("用户名", record->first) + Line("发起方案", std::to_string(record->second) + " 个"));
}

}  // namespace zer::sandbox
