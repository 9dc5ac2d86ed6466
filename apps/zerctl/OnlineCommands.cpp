// Service commands: one per protocol operation, arguments named after the
// request's elements, records printed as JSON with the wire's field names.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/zerctl/CliIo.h"
#include "apps/zerctl/Commands.h"
#include "apps/zerctl/RecordJson.h"
#include "core/account/RecordCsv.h"
#include "core/account/RecordQueries.h"
#include "core/account/Session.h"
#include "core/common/JsonWriter.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/lotto/CodeFile.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"

namespace zer::cli {
namespace {

// The client code zerctl sends as "bm" (the plug-in's before a host sets its own).
constexpr int kClientCode = 6;

// Int and Float arguments must parse as numbers. Text accepts any value.
enum class Kind { Int, Float, Text };
// Only Required is enforced: such a command needs --user. For any kind, a given --user logs in
// before the command runs, so None and Optional behave the same.
enum class Session { None, Optional, Required };

// def is the text stored when the argument is absent. For required parameters it is never read,
// since a missing one fails the parse.
struct Param {
  const char* name;
  Kind kind;
  bool required;
  const char* def;
};

// The checked name=value arguments of one command, with defaults filled in.
class Args {
 public:
  // Int and Float fall back to 0 when the stored text is not a number, including the empty text of
  // an undeclared name.
  int Int(std::string_view name) const { return StrToIntDef(Text(name), 0); }
  double Float(std::string_view name) const { return StrToFloatDef(Text(name), 0); }
  const std::string& Text(std::string_view name) const {
    static const std::string kNone;
    auto it = values_.find(name);
    return it == values_.end() ? kNone : it->second;
  }
  // Given tells an argument the user typed from a filled-in default. Defaults sit in values_ but
  // never in given_.
  bool Given(std::string_view name) const { return given_.contains(name); }
  void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }

  // False with the reason when an argument is unknown, missing or of the wrong form.
  bool Parse(const std::vector<Param>& params, const std::vector<std::string>& args,
             std::string& error) {
    // Defaults go in first, so Text returns them for every declared parameter the user left out.
    for (const Param& p : params) values_[p.name] = p.def;
    for (const std::string& arg : args) {
      const size_t eq = arg.find('=');
      // With no "=", substr takes the whole argument as the name. The argument is still rejected
      // below as unknown.
      const std::string name = arg.substr(0, eq);
      const Param* param = nullptr;
      for (const Param& p : params)
        if (name == p.name) param = &p;
      if (eq == std::string::npos || param == nullptr) {
        error = "unknown argument " + arg;
        return false;
      }
      const std::string value = arg.substr(eq + 1);
      // i and f only check that the value parses. The stored value stays the typed text.
      int i;
      double f;
      if ((param->kind == Kind::Int && !TryStrToInt(value, i)) ||
          (param->kind == Kind::Float && !TryStrToFloat(value, f))) {
        error = name + " must be a number";
        return false;
      }
      // A repeated argument overwrites the earlier value.
      values_[name] = value;
      given_.insert(name);
    }
    for (const Param& p : params) {
      if (p.required && !Given(p.name)) {
        error = std::string("missing ") + p.name + "=";
        return false;
      }
    }
    return true;
  }

 private:
  // The transparent comparator lets Text and Given look up a string_view without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> given_;
};

using Runner = int (*)(TecProtocol&, const Args&);

// One row of the command table. A null runCsv makes --csv an error for that command.
struct Command {
  const char* name;
  Session session;   // Required: --user logs in first
  bool newPassword;  // the password source gives the new account's password
  std::vector<Param> params;
  Runner run;
  Runner runCsv = nullptr;  // with --csv
};

// Required parameters carry an empty default, and Parse fails when they are absent.
Param Req(const char* name, Kind kind) {
  return {name, kind, true, ""};
}
Param Opt(const char* name, Kind kind, const char* def) {
  return {name, kind, false, def};
}

// Appends a newline, then writes and flushes everything buffered before it.
int Print(const std::string& json) {
  WriteStdout(json + "\n");
  return 0;
}

template <class R>
int PrintRecords(const std::vector<R>& records) {
  WriteRecordsJson(records);
  return Print("");
}

// {"recordKey":{...},"rowsKey":[...]}, the rows written as they go.
template <class R, class Row>
int PrintRecordWithRows(const char* recordKey, const R& record, const char* rowsKey,
                        const std::vector<Row>& rows) {
  // The opening stays in stdout's buffer while the rows stream after it. Print("}") closes the
  // object and flushes, giving {"project":{...},"buyers":[...]}.
  AppendStdout("{" + JsonString(recordKey) + ":" + RecordJson(record) + "," + JsonString(rowsKey) +
               ":");
  WriteRecordsJson(rows);
  return Print("}");
}

int Failed(const TecProtocol& protocol) {
  // Some failures leave no text (a reply that is no reply at all): say so.
  if (protocol.LastError.empty()) return Fail("服务器的应答无效：不是一个有效的应答。");
  return Fail(protocol.LastError);
}

std::string BalanceJson() {
  // The balances come from the global UserInfo, as left by the last login or reply that updated
  // it.
  return JsonObject().Add("Money", UserInfo.Money).Add("DMoney", UserInfo.DMoney).Str();
}

std::string SessionJson() {
  return JsonObject()
      .Add("UserName", UserInfo.UserName)
      .Add("Money", UserInfo.Money)
      .Add("DMoney", UserInfo.DMoney)
      .Add("UserType", UserInfo.UserType)
      .Add("Sid", UserInfo.Sid)
      .Add("IsLogin", UserInfo.IsLogin)
      .Str();
}

// The password of --user, or of a new account: $ZER_PASSWORD or the first line of stdin.
bool ReadPassword(const Options& options, std::string& password) {
  // --password-stdin takes precedence over ZER_PASSWORD. All of stdin is consumed, and the
  // password is the text before the first CR or LF, e.g. "secret\r\nx" gives "secret". Empty input
  // gives an empty password and still succeeds.
  if (options.passwordStdin) {
    const std::string input = ReadAllStdin();
    password = input.substr(0, input.find_first_of("\r\n"));
    return true;
  }
  const char* env = std::getenv("ZER_PASSWORD");
  if (env == nullptr) return false;
  password = env;
  return true;
}

// Logs in as the window does.
int LogIn(TecProtocol& protocol, const std::string& userName, const std::string& typed) {
  // The machine identifier is set as the Guid before the login request is made.
  UserInfo.Guid = MachineIdentifier();
  if (zer::LogIn(protocol, userName, typed, kClientCode)) return 0;
  // The service's own error text is shown when present. Otherwise the fixed message covers a reply
  // that failed checking.
  if (!protocol.LastError.empty()) return Failed(protocol);
  return Fail("登录失败：服务器的回复未通过校验。");
}

// A code argument: the text itself, or "@FILE" for a bet file, packed when long.
bool CodeArgument(const Args& args, std::string& code, int& compressed) {
  const std::string& value = args.Text("code");
  // Without "@", the code is sent as typed and isys gives the compressed flag. With "@", e.g.
  // "@bets.txt", the file bets.txt is read and packed, and isys is ignored.
  if (!value.starts_with("@")) {
    code = value;
    compressed = args.Int("isys");
    return true;
  }
  std::string text;
  if (!ReadCodeFile(value.substr(1), text)) return false;
  const TPackedCode packed = PackCodeText(text);
  code = packed.code;
  compressed = packed.compressed;
  return true;
}

int DoLogin(TecProtocol&, const Args&) {
  // RunOnlineCommand has already logged in, since login requires --user, so this only prints the
  // session.
  return Print(SessionJson());
}

int DoCheckVersion(TecProtocol& p, const Args& a) {
  std::string reply;
  // An explicit guid= is sent as given, even when empty. Only an absent guid falls back to the
  // machine identifier.
  const std::string guid = a.Given("guid") ? a.Text("guid") : MachineIdentifier();
  if (!p.CheckVersion(a.Int("st"), guid, reply)) return Failed(p);
  // The printed "ver" is the local ProtocolVersion, not text taken from the reply.
  return Print(JsonObject().Add("ver", ProtocolVersion()).Str());
}

int DoCheckUserName(TecProtocol& p, const Args& a) {
  if (!p.CheckUserName(a.Text("un"))) return Failed(p);
  return Print(JsonObject().Add("un", a.Text("un")).Add("available", true).Str());
}

int DoGetUserProfile(TecProtocol& p, const Args&) {
  std::string reply;
  TUserDetail detail;
  if (!p.GetUserProfile(reply) || !p.ReadUserProfileReply(reply, detail)) return Failed(p);
  return Print(RecordJson(detail));
}

// The record fields given as arguments.
TUserRegist RegistFromArgs(const Args& a) {
  TUserRegist r;
  // Only fields the user gave are set; the rest keep the record's defaults.
  for (const TFieldDef<TUserRegist>& field : FieldsOf<TUserRegist>())
    if (a.Given(field.name)) SetFieldText(r, field, a.Text(field.name));
  return r;
}

int DoModifyUserInfo(TecProtocol& p, const Args& a) {
  TUserRegist r = RegistFromArgs(a);
  // The user name and password digest always come from the logged-in session, never from the
  // arguments.
  r.un = UserInfo.UserName;
  r.pw = UserInfo.PassWordMd5;
  // When ZER_NEW_PASSWORD is set, it is trimmed and hashed into pwf for any type. Type 1 without
  // it fails before anything is sent.
  if (const char* next = std::getenv("ZER_NEW_PASSWORD"); next != nullptr) {
    r.pwf = Trim(next);
    TMd5Encrypt::Md5Str(r.pwf);
  } else if (a.Int("type") == 1) {
    return Fail("a password change takes the new password from ZER_NEW_PASSWORD");
  }
  std::string reply;
  if (!p.ModifyUserInfo(a.Int("type"), r, reply)) return Failed(p);
  return Print(JsonObject().Add("modified", true).Str());
}

int DoGetAccountDetail(TecProtocol& p, const Args& a) {
  std::string reply;
  TUserTradeInfos rows;
  if (!p.GetAccountDetail(a.Int("tid"), a.Text("st"), a.Text("et"), reply) ||
      !p.ReadAccountDetailReply(reply, rows))
    return Failed(p);
  return PrintRecords(rows);
}

// The rows the statement window shows and exports for the same query.
int DoGetAccountDetailCsv(TecProtocol& p, const Args& a) {
  TUserTradeInfos rows;
  // QueryStatement gathers the rows the statement window would show, and StatementCsv formats
  // them.
  if (!QueryStatement(p, a.Int("tid"), a.Text("st"), a.Text("et"), rows)) return Failed(p);
  WriteStdout(StatementCsv(rows));
  return 0;
}

int DoGetRecordTarget(TecProtocol& p, const Args& a) {
  std::string reply;
  int id = 0, idType = 0;
  if (!p.GetRecordTarget(a.Int("lotid"), a.Int("pid"), a.Int("rid"), a.Text("bnum"),
                         a.Text("bsort"), reply))
    return Failed(p);
  // The reader's result is not checked. id and idtype are printed as it leaves them, starting from
  // 0.
  p.ReadRecordTargetReply(reply, id, idType);
  return Print(JsonObject().Add("id", id).Add("idtype", idType).Str());
}

// The address of a web page kind, from the service.
bool WebUrl(TecProtocol& p, int kind, int lottery, const std::string& function,
            const std::string& issue, int id, int play, std::string& url) {
  std::string reply;
  // The reply is requested and then read for the address. Either step failing returns false,
  // leaving the reason in LastError.
  if (!p.GetWebUrl(kind, lottery, reply, function, issue, id, play)) return false;
  return p.ReadWebUrlReply(reply, url);
}

int DoGetWebUrl(TecProtocol& p, const Args& a) {
  std::string url;
  if (!WebUrl(p, a.Int("type"), a.Int("lotid"), a.Text("fun"), a.Text("exp"), a.Int("id"),
              a.Int("pid"), url))
    return Failed(p);
  return Print(JsonObject().Add("url", url).Str());
}

std::string ExpectJson(const TExpectInfo& e, const std::vector<std::string>& issues) {
  // CloseTime, Teams and the issue list are written first as JSON text, then inserted whole with
  // AddRaw.
  const std::string closeTime = JsonObject()
                                    .Add("PlayType", e.CloseTime.PlayType)
                                    .Add("r", e.CloseTime.r)
                                    .Add("d", e.CloseTime.d)
                                    .Add("f", e.CloseTime.f)
                                    .Add("u", e.CloseTime.u)
                                    .Str();
  const std::string teams = JsonArray(e.Teams, [](const TVSTeam& t) {
    return JsonObject().Add("Home", t.Home).Add("Guest", t.Guest).Str();
  });
  const std::string list =
      JsonArray(issues, [](const std::string& issue) { return JsonString(issue); });
  return JsonObject()
      .Add("lotid", e.lotid)
      .Add("exp", e.exp)
      .Add("st", e.st)
      .Add("et", e.et)
      .Add("tmurl", e.tmurl)
      .AddRaw("CloseTime", closeTime)
      .AddRaw("Teams", teams)
      .AddRaw("issues", list)
      .Str();
}

int DoGetIssueList(TecProtocol& p, const Args& a) {
  std::string reply;
  TExpectInfo expect;
  std::vector<std::string> issues;
  if (!p.GetIssueList(a.Int("lotid"), a.Int("type"), reply) ||
      !p.ReadIssueListReply(a.Int("pid"), reply, expect, issues))
    return Failed(p);
  return Print(ExpectJson(expect, issues));
}

int DoGetProjectList(TecProtocol& p, const Args& a) {
  std::string reply;
  TProjectInfos rows;
  if (!p.GetProjectList(a.Int("lotid"), a.Int("pid"), reply, a.Text("exp")) ||
      !p.ReadProjectListReply(reply, rows))
    return Failed(p);
  return PrintRecords(rows);
}

int DoGetProjectDetail(TecProtocol& p, const Args& a) {
  std::string reply;
  TSingleProjectInfo project;
  TMyBuyInfos buyers;
  if (!p.GetProjectDetail(a.Int("lotid"), a.Int("pid"), reply, a.Int("id")) ||
      !p.ReadProjectDetailReply(reply, project, buyers))
    return Failed(p);
  return PrintRecordWithRows("project", project, "buyers", buyers);
}

int DoCreateProject(TecProtocol& p, const Args& a) {
  TNewProjectInfo info;
  // Every field of the record is copied from the arguments. Declared parameters supply their
  // defaults and undeclared names give empty text.
  for (const TFieldDef<TNewProjectInfo>& field : FieldsOf<TNewProjectInfo>())
    SetFieldText(info, field, a.Text(field.name));
  // The code argument then overwrites code and isys. Only an unreadable @FILE fails, and substr(1)
  // drops the "@" from the name reported.
  if (!CodeArgument(a, info.code, info.isys))
    return Fail("cannot read " + a.Text("code").substr(1));
  std::string reply;
  int id = 0;
  if (!p.CreateProject(info, reply)) return Failed(p);
  p.ReadCreateProjectReply(reply, id);
  // The balances printed are those in UserInfo after the reply is read.
  return Print(
      JsonObject().Add("id", id).Add("Money", UserInfo.Money).Add("DMoney", UserInfo.DMoney).Str());
}

int DoUploadCodes(TecProtocol& p, const Args& a) {
  std::string code, reply;
  int compressed = 0;
  if (!CodeArgument(a, code, compressed)) return Fail("cannot read " + a.Text("code").substr(1));
  if (!p.UploadCodes(a.Int("lotid"), a.Int("pid"), reply, compressed, a.Int("isshow"), code,
                     a.Int("id")))
    return Failed(p);
  // The printed id is the one passed as id=, not one read from the reply.
  return Print(JsonObject().Add("id", a.Int("id")).Add("uploaded", true).Str());
}

// The balance printed after an operation whose reply carries the new balances.
int PrintBalance(TecProtocol& p, bool ok, const std::string& reply) {
  // The operation has already run by the time this is called. On success the reply's balances are
  // read, then UserInfo's balances are printed.
  if (!ok) return Failed(p);
  p.ReadBalanceReply(reply);
  return Print(BalanceJson());
}

int DoJoinProject(TecProtocol& p, const Args& a) {
  std::string reply;
  return PrintBalance(
      p,
      p.JoinProject(a.Int("lotid"), a.Int("pid"), reply, a.Float("rm"), a.Int("num"), a.Int("id")),
      reply);
}

int DoCancelProject(TecProtocol& p, const Args& a) {
  std::string reply;
  return PrintBalance(p, p.CancelProject(a.Int("lotid"), a.Int("pid"), reply, a.Int("id")), reply);
}

int DoCancelJoin(TecProtocol& p, const Args& a) {
  std::string reply;
  return PrintBalance(p, p.CancelJoin(a.Int("lotid"), a.Int("pid"), reply, a.Int("id")), reply);
}

int DoAddGuarantee(TecProtocol& p, const Args& a) {
  std::string reply;
  return PrintBalance(
      p,
      p.AddGuarantee(a.Int("lotid"), a.Int("pid"), reply, a.Float("bm"), a.Int("bn"), a.Int("id")),
      reply);
}

int DoGetMyTrades(TecProtocol& p, const Args& a) {
  std::string reply;
  TSearchBuyRecords rows;
  if (!p.GetMyTrades(a.Int("lotid"), a.Int("pid"), reply, a.Text("exp"), a.Int("day"),
                     a.Int("isjs")) ||
      !p.ReadMyTradesReply(reply, rows))
    return Failed(p);
  return PrintRecords(rows);
}

// The rows my bets shows and exports: a lottery above 10000 is asked for as its
// base lottery and keeps the rows of its plays; exp is not sent.
int DoGetMyTradesCsv(TecProtocol& p, const Args& a) {
  const bool settled = a.Int("isjs") != 0;
  TSearchBuyRecords rows;
  if (!QueryMyTrades(p, a.Int("lotid"), a.Int("pid"), settled, a.Int("day"), rows))
    return Failed(p);
  WriteStdout(TradesCsv(rows, settled));
  return 0;
}

int DoGetChaseList(TecProtocol& p, const Args& a) {
  std::string reply;
  TSuperAddRecs rows;
  // The trailing 0, 0 ask for the list. Detail uses the same call with mid and 1.
  if (!p.GetChaseList(a.Int("lotid"), a.Int("pid"), reply, a.Text("etm"), a.Text("stm"), 0, 0) ||
      !p.ReadChaseListReply(reply, rows))
    return Failed(p);
  return PrintRecords(rows);
}

int DoGetChaseDetail(TecProtocol& p, const Args& a) {
  std::string reply;
  TSuperAddRec plan;
  TSuperAddDetails periods;
  if (!p.GetChaseList(a.Int("lotid"), a.Int("pid"), reply, a.Text("etm"), a.Text("stm"),
                      a.Int("mid"), 1) ||
      !p.ReadChaseDetailReply(reply, plan, periods))
    return Failed(p);
  return PrintRecordWithRows("plan", plan, "periods", periods);
}

int DoStopChase(TecProtocol& p, const Args& a) {
  std::string reply;
  if (!p.StopChase(a.Int("lotid"), a.Int("pid"), reply, a.Int("cid"), a.Int("mid"), a.Int("tt")))
    return Failed(p);
  // The reply is read before UserInfo's balances are printed.
  p.ReadStopChaseReply(reply);
  return Print(BalanceJson());
}

int DoGetMatchInfo(TecProtocol& p, const Args& a) {
  TSingleProjectInfo project;
  // The match query takes a project record, and only lotid and exp are filled in.
  project.lotid = a.Int("lotid");
  project.exp = a.Text("exp");
  std::string reply;
  TBdSearchInfos rows;
  if (!p.GetMatchInfo(project, reply) || !p.ReadMatchInfoReply(reply, rows)) return Failed(p);
  return PrintRecords(rows);
}

// The page address given as url=, or the one the service names for that kind.
bool PageUrl(TecProtocol& p, const Args& a, int kind, std::string& url) {
  // When url= is given, no request is made for the address. Otherwise the service is asked for the
  // given kind with every other value zero.
  if (a.Given("url")) {
    url = a.Text("url");
    return true;
  }
  return WebUrl(p, kind, 0, "", "", 0, 0, url);
}

int DoGetRegQuestions(TecProtocol& p, const Args& a) {
  std::string url;
  TRegQuestions questions;
  if (!PageUrl(p, a, 7, url) || !p.GetRegQuestions(url, questions)) return Failed(p);
  return Print(JsonArray(questions, [](const TRegQuestion& q) {
    return JsonObject().Add("id", q.Id).Add("msg", q.Msg).Str();
  }));
}

int DoGetBankList(TecProtocol& p, const Args& a) {
  std::string url, bank, cash, post;
  if (!PageUrl(p, a, 9, url) || !p.GetBankList(url, bank, cash, post)) return Failed(p);
  return Print(JsonObject().Add("Bank", bank).Add("Post", post).Add("Cash", cash).Str());
}

// Short names keep the command table compact.
constexpr Kind I = Kind::Int;
constexpr Kind F = Kind::Float;
constexpr Kind T = Kind::Text;

// Register sends every field of the record; ModifyUserInfo these (tn is only signed).
std::vector<Param> RegistParams(bool registration) {
  std::vector<Param> params;
  // Registration requires un, and que is its only numeric field. Modification instead requires
  // type.
  if (registration) {
    params.push_back(Req("un", T));
    for (const char* name : {"tn", "ic", "sx", "bd", "mb", "tp", "wk", "ed", "cu", "pv", "ct", "ad",
                             "pc", "bc", "bn", "bz", "bt", "em", "qq"})
      params.push_back(Opt(name, T, ""));
    params.push_back(Opt("que", I, "0"));
    for (const char* name : {"anw", "cf", "cf2"}) params.push_back(Opt(name, T, ""));
  } else {
    params.push_back(Req("type", I));
    for (const char* name :
         {"tn", "sx", "bd", "mb", "tp", "ad", "pc", "em", "qq", "bc", "bn", "bz", "bt"})
      params.push_back(Opt(name, T, ""));
  }
  return params;
}

int DoRegister(TecProtocol& p, const Args& a) {
  TUserRegist r = RegistFromArgs(a);
  // pwf and pw are not user arguments. RunOnlineCommand sets them from the password source before
  // this runs.
  r.pwf = a.Text("pwf");
  r.pw = a.Text("pw");
  std::string reply;
  if (!p.Register(r, reply)) return Failed(p);
  return Print(JsonObject().Add("un", r.un).Add("registered", true).Str());
}

const std::vector<Command>& Commands() {
  // The table is built once and its order is the help order. Lookup keeps the last row with a
  // matching name.
  static const std::vector<Command> commands = {
      {"login", Session::Required, false, {}, DoLogin},
      {"check-version",
       Session::None,
       false,
       {Opt("st", I, "2"), Opt("guid", T, "")},
       DoCheckVersion},
      {"check-user-name", Session::None, false, {Req("un", T)}, DoCheckUserName},
      {"register", Session::None, true, RegistParams(true), DoRegister},
      {"get-user-profile", Session::Required, false, {}, DoGetUserProfile},
      {"modify-user-info", Session::Required, false, RegistParams(false), DoModifyUserInfo},
      {"get-account-detail",
       Session::Required,
       false,
       {Req("tid", I), Req("st", T), Req("et", T)},
       DoGetAccountDetail,
       DoGetAccountDetailCsv},
      {"get-record-target",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Opt("bsort", T, ""), Opt("bnum", T, ""), Req("rid", I)},
       DoGetRecordTarget},
      {"get-web-url",
       Session::Optional,
       false,
       {Req("type", I), Opt("lotid", I, "0"), Opt("pid", I, "0"), Opt("id", I, "0"),
        Opt("exp", T, ""), Opt("fun", T, "")},
       DoGetWebUrl},
      {"get-issue-list",
       Session::None,
       false,
       {Req("lotid", I), Opt("type", I, "0"), Opt("pid", I, "1")},
       DoGetIssueList},
      {"get-project-list",
       Session::None,
       false,
       {Req("lotid", I), Req("pid", I), Req("exp", T)},
       DoGetProjectList},
      {"get-project-detail",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I)},
       DoGetProjectDetail},
      {"create-project",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("exp", T), Req("am", F), Req("an", I),
        Opt("hn", I, "0"), Opt("bs", I, "1"), Opt("tl", T, ""), Opt("ct", T, ""),
        Opt("myuser", T, ""), Opt("isbd", I, "0"), Opt("bdm", F, "0"), Opt("isup", I, "1"),
        Opt("code", T, ""), Opt("isshow", I, "0"), Opt("ishm", I, "1"), Opt("isys", I, "0"),
        Opt("isds", I, "0")},
       DoCreateProject},
      {"upload-codes",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I), Req("code", T), Opt("isshow", I, "0"),
        Opt("isys", I, "0")},
       DoUploadCodes},
      {"join-project",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I), Req("num", I), Req("rm", F)},
       DoJoinProject},
      {"cancel-project",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I)},
       DoCancelProject},
      {"cancel-join",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I)},
       DoCancelJoin},
      {"add-guarantee",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("id", I), Req("bn", I), Req("bm", F)},
       DoAddGuarantee},
      {"get-my-trades",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Opt("isjs", I, "0"), Opt("exp", T, ""),
        Opt("day", I, "30")},
       DoGetMyTrades,
       DoGetMyTradesCsv},
      {"get-chase-list",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("stm", T), Req("etm", T)},
       DoGetChaseList},
      {"get-chase-detail",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("mid", I), Req("stm", T), Req("etm", T)},
       DoGetChaseDetail},
      {"stop-chase",
       Session::Required,
       false,
       {Req("lotid", I), Req("pid", I), Req("tt", I), Req("mid", I), Opt("cid", I, "0")},
       DoStopChase},
      {"get-match-info",
       Session::Optional,
       false,
       {Req("lotid", I), Req("exp", T)},
       DoGetMatchInfo},
      {"get-reg-questions", Session::None, false, {Opt("url", T, "")}, DoGetRegQuestions},
      {"get-bank-list", Session::Optional, false, {Opt("url", T, "")}, DoGetBankList},
  };
  return commands;
}

std::string UsageOf(const Command& c) {
  std::string usage = c.name;
  // Commands that require a session show --user NAME first. Int and Float parameters both show as
  // N.
  if (c.session == Session::Required) usage = "--user NAME " + usage;
  for (const Param& p : c.params) {
    const std::string form = std::string(p.name) + "=" + (p.kind == Kind::Text ? "TEXT" : "N");
    usage += " " + (p.required ? form : "[" + form + "]");
  }
  return usage;
}

}  // namespace

std::string OnlineUsage() {
  std::string usage;
  for (const Command& c : Commands()) usage += "  " + UsageOf(c) + "\n";
  usage +=
      "  create-project and upload-codes take code=@FILE for a bet file; register takes the\n"
      "  new password like --user does (betting password: $ZER_BET_PASSWORD, else the same);\n"
      "  modify-user-info type=1 takes the new password from $ZER_NEW_PASSWORD\n";
  return usage;
}

int RunOnlineCommand(const Options& options, const std::string& name,
                     const std::vector<std::string>& args) {
  const Command* command = nullptr;
  // A linear scan over the table. A name not in the table returns kNotMine so the caller can try
  // the offline group.
  for (const Command& c : Commands())
    if (name == c.name) command = &c;
  if (command == nullptr) return kNotMine;

  Args parsed;
  std::string error;
  // The parse error is printed first, then the command's usage, with exit 2.
  if (!parsed.Parse(command->params, args, error)) {
    std::fprintf(stderr, "zerctl: %s\n", error.c_str());
    return UsageError(UsageOf(*command));
  }
  // A command that requires a session exits with 2 before any password is read when --user is
  // missing.
  if (command->session == Session::Required && options.user.empty())
    return UsageError(UsageOf(*command));

  // A password is needed to register, and whenever --user is given for any command.
  const bool needsPassword = command->newPassword || !options.user.empty();
  std::string password;
  if (needsPassword && !ReadPassword(options, password)) {
    std::fprintf(stderr, "zerctl: the password comes from ZER_PASSWORD or --password-stdin\n");
    return 2;
  }
  if (command->newPassword) {
    // The login password; the betting password is the same unless ZER_BET_PASSWORD is set.
    const char* bet = std::getenv("ZER_BET_PASSWORD");
    parsed.Set("pwf", password);
    // pwf holds the login password. pw holds ZER_BET_PASSWORD when set, else the same password.
    parsed.Set("pw", bet != nullptr ? bet : password);
  }

  // The --csv check runs after the password is read but before any login.
  if (options.csv && command->runCsv == nullptr) {
    std::fprintf(stderr, "zerctl: --csv is for get-account-detail and get-my-trades\n");
    return 2;
  }

  TecProtocol protocol;
  // A given --user logs in whatever the command's session kind. A failed login returns its exit
  // code without running the command.
  if (!options.user.empty()) {
    if (int rc = LogIn(protocol, options.user, password); rc != 0) return rc;
  }
  // --csv picks runCsv, which the check above has ensured is set.
  return (options.csv ? command->runCsv : command->run)(protocol, parsed);
}

}  // namespace zer::cli
