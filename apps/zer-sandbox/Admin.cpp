/*
 * Serves the sandbox's administrative form posts. Each handler parses a URL-encoded body into a
 * name-to-value map and checks its numbers. It answers with JSON, or with status 400 and an error
 * field when anything is refused. Work on the database runs inside Service::WithDb; handlers
 * acting for a user look that user up by the user field. Their changes run in a Transaction that
 * is committed only when the operation reports no refusal.
 */
#include "Admin.h"

#include <map>
#include <optional>

#include "Accounts.h"
#include "Chases.h"
#include "Clock.h"
#include "Db.h"
#include "Draw.h"
#include "Football.h"
#include "Issues.h"
#include "Ledger.h"
#include "Money.h"
#include "Plays.h"
#include "Service.h"
#include "Wire.h"
#include "core/common/JsonWriter.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

using Form = std::map<std::string, std::string>;

// Fields without "=" are skipped, and a repeated name keeps its last value. For example, a=1&b&a=2
// gives {a: "2"}.
Form ParseForm(std::string_view body) {
  Form form;
  for (const std::string& field : SplitToStrs(body, "&")) {
    size_t eq = field.find('=');
    if (eq == std::string::npos) continue;
    form[PercentDecode(field.substr(0, eq), true)] =
        PercentDecode(std::string_view(field).substr(eq + 1), true);
  }
  return form;
}

// A field that is missing reads as an empty string.
std::string Field(const Form& form, const char* name) {
  auto it = form.find(name);
  return it == form.end() ? std::string() : it->second;
}

WebAnswer JsonAnswer(const JsonObject& json, int status = 200) {
  WebAnswer answer;
  answer.status = status;
  answer.contentType = "application/json; charset=utf-8";
  answer.body = json.Str() + "\n";
  return answer;
}

WebAnswer Refused(const std::string& why) {
  return JsonAnswer(JsonObject().Add("error", why), 400);
}

bool ReadInt(const std::string& text, int64_t& value) {
  return TryStrToInt64(text, value);
}

}  // namespace

WebAnswer ClockRequest(Service& service, std::string_view body) {
  Form form = ParseForm(body);
  bool hasNow = form.count("now") > 0, hasAdvance = form.count("advance") > 0;
  // Exactly one of now and advance must be given; both or neither are refused.
  if (hasNow == hasAdvance)
    return Refused("give either now=yyyy-mm-dd hh:mm:ss or advance=SECONDS");
  Service::ClockTarget target;
  if (hasNow) {
    target.at = ParseTimeText(Field(form, "now"));
    if (!target.at) return Refused("now must be a time as yyyy-mm-dd hh:mm:ss");
  } else if (!ReadInt(Field(form, "advance"), target.ahead) || target.ahead < 0 ||
             target.ahead > Service::kMaxClockMove) {
    return Refused("advance must be a number of seconds from 0 to a year");
  }
  std::string was;
  TimelineReport report;
  if (auto refusal = service.MoveClock(target, was, report)) return Refused(*refusal);
  // now is read after the move, so the answer shows both the new time and the previous one.
  return JsonAnswer(JsonObject()
                        .Add("now", service.NowText())
                        .Add("was", was)
                        .Add("salesClosed", report.salesClosed)
                        .Add("projectsBought", report.projectsBought)
                        .Add("projectsFailed", report.projectsFailed)
                        .Add("issuesClosed", report.issuesClosed)
                        .Add("projectsTicketed", report.projectsTicketed)
                        .Add("issuesOpened", report.issuesOpened)
                        .Add("chasePeriodsBought", report.chaseBought)
                        .Add("chasePeriodsFailed", report.chaseFailed));
}

WebAnswer DrawRequest(Service& service, std::string_view body) {
  Form form = ParseForm(body);
  int64_t lotid = 0;
  // Only lotid is checked here; exp and numbers are passed unchanged to DrawIssue, which decides
  // whether to refuse.
  if (!ReadInt(Field(form, "lotid"), lotid)) return Refused("lotid must be a lottery number");
  std::string exp = Field(form, "exp");
  DrawReport report;
  std::optional<std::string> refusal = service.WithDb([&](Db& db, PasswordChecker&) {
    return DrawIssue(db, static_cast<int>(lotid), exp, Field(form, "numbers"), service.NowText(),
                     report);
  });
  if (refusal) return Refused(*refusal);
  return JsonAnswer(JsonObject()
                        .Add("lotid", lotid)
                        .Add("exp", exp)
                        .Add("numbers", report.numbers)
                        .Add("projects", report.projects)
                        .Add("winning", report.winning)
                        .Add("prizes", FenText(report.prizeFen))
                        .Add("chasePeriods", report.chasePeriods));
}

WebAnswer ChaseRequest(Service& service, std::string_view body) {
  Form form = ParseForm(body);
  NewChase plan;
  // pid and periods are required. lotid defaults to kSuperLotto, multiple to 1, and isstop to 0
  // (keep chasing after a win).
  int64_t lotid = kSuperLotto, pid = 0, periods = 0, multiple = 1, isstop = 0;
  if ((form.count("lotid") && !ReadInt(Field(form, "lotid"), lotid)) ||
      !ReadInt(Field(form, "pid"), pid) || !ReadInt(Field(form, "periods"), periods) ||
      (form.count("multiple") && !ReadInt(Field(form, "multiple"), multiple)) ||
      (form.count("isstop") && !ReadInt(Field(form, "isstop"), isstop)))
    return Refused("lotid, pid, periods, multiple and isstop must be numbers");
  plan.lotid = static_cast<int>(lotid);
  plan.pid = static_cast<int>(pid);
  plan.code = Field(form, "code");
  // The period count is capped at 1000. For example, periods=5000 starts a 1000-period chase.
  plan.periods = static_cast<int>(std::min<int64_t>(periods, 1000));
  plan.multiple = multiple;
  plan.stopAfterWin = isstop != 0;
  plan.title = form.count("title") ? Field(form, "title") : "大乐透追号";
  plan.firstExp = Field(form, "exp");
  ChaseStart started;
  std::optional<std::string> refusal = service.WithDb([&](Db& db, PasswordChecker&) {
    std::optional<User> user = FindUser(db, Field(form, "user"));
    if (!user) return std::optional<std::string>("no user " + Field(form, "user"));
    plan.userId = user->id;
    // StartChase's changes are committed only when it returns no refusal.
    Transaction tx(db);
    auto refused = StartChase(db, plan, service.NowText(), service.Limits().maxCodeBytes, started);
    if (!refused) tx.Commit();
    return refused;
  });
  if (refusal) return Refused(*refusal);
  return JsonAnswer(JsonObject()
                        .Add("mid", started.mid)
                        .Add("bought", started.bought)
                        .Add("failed", started.failed));
}

WebAnswer MatchRequest(Service& service, std::string_view body) {
  Form form = ParseForm(body);
  NewMatchProject order;
  int64_t pid = 0;
  if (!ReadInt(Field(form, "pid"), pid) ||
      (form.count("multiple") && !ReadInt(Field(form, "multiple"), order.multiple)) ||
      (form.count("shares") && !ReadInt(Field(form, "shares"), order.shares)) ||
      (form.count("self") && !ReadInt(Field(form, "self"), order.self)))
    return Refused("pid, multiple, shares and self must be numbers");
  order.pid = static_cast<int>(pid);
  order.code = Field(form, "code");
  order.dm = Field(form, "dm");
  order.gname = form.count("gname") ? Field(form, "gname") : "单关";
  order.title = form.count("title") ? Field(form, "title") : "单场精选";
  int64_t id = 0;
  std::optional<std::string> refusal = service.WithDb([&](Db& db, PasswordChecker&) {
    std::optional<User> user = FindUser(db, Field(form, "user"));
    if (!user) return std::optional<std::string>("no user " + Field(form, "user"));
    order.userId = user->id;
    // Without exp, the order goes to the active issue of the single-match lottery, read under the
    // same database lock.
    order.exp = form.count("exp") ? Field(form, "exp") : ActiveIssue(db, kSingleMatchLottery);
    Transaction tx(db);
    auto refused = CreateMatchProject(db, order, service.NowText(), id);
    if (!refused) tx.Commit();
    return refused;
  });
  if (refusal) return Refused(*refusal);
  return JsonAnswer(JsonObject().Add("id", id).Add("exp", order.exp));
}

WebAnswer MoneyRequest(Service& service, std::string_view body) {
  Form form = ParseForm(body);
  int64_t kind = 0;
  // A missing or non-numeric kind stays 0 and falls through to the refusal below.
  ReadInt(Field(form, "kind"), kind);
  const char* note = kind == 20    ? "账户充值"
                     : kind == 136 ? "购买过滤软件"
                     : kind == 281 ? "短信服务费"
                                   : nullptr;
  if (!note) return Refused("kind must be 20 (deposit), 136 (software) or 281 (fee)");
  int64_t li = 0;
  // The amount must be above zero and a whole number of fen once converted. It is then passed on
  // as fen, li / kLiPerFen.
  if (!ParseYuanLi(Field(form, "amount"), li) || li <= 0 || li % kLiPerFen != 0)
    return Refused("amount must be yuan above 0, to the fen");
  StatementRef ref;
  ref.con = form.count("note") ? Field(form, "note") : note;
  std::optional<User> after;
  std::optional<std::string> refusal = service.WithDb([&](Db& db, PasswordChecker&) {
    std::optional<User> user = FindUser(db, Field(form, "user"));
    if (!user) return std::optional<std::string>("no user " + Field(form, "user"));
    Transaction tx(db);
    // kind is cast directly to Move, so the three accepted numbers are used as Move values. A
    // false result from ApplyMove is reported as missing money, and the transaction is not
    // committed.
    if (!ApplyMove(db, user->id, static_cast<Move>(kind), li / kLiPerFen, ref, service.NowText()))
      return std::optional<std::string>("not enough money available");
    tx.Commit();
    // The user is read again after the commit, so the answer shows the balances after the move.
    // after is always set when no refusal comes back.
    after = FindUserById(db, user->id);
    return std::optional<std::string>();
  });
  if (refusal) return Refused(*refusal);
  return JsonAnswer(JsonObject()
                        .Add("user", after->name)
                        .Add("available", FenText(after->um))
                        .Add("frozen", FenText(after->dm)));
}

}  // namespace zer::sandbox
