/*
 * Drives the service the way the seeds need it. Call packs a wire request as XML, signs it with
 * the service's request salt and hands the form body straight to the service's Handle, with no
 * HTTP in between. The named operations build their field maps on top of Call, each with the
 * password digest computed once. Before any step that spends, they run Afford, which pays a user
 * in through the money endpoint only as far as the user lacks. The sandbox endpoints for clock,
 * draw, chase, match and money are called directly with form texts, and only a 200 status counts
 * as success there. Login keeps one session per user name for the client's lifetime.
 */
#include "SeedClient.h"

#include <sstream>

#include "Accounts.h"
#include "Admin.h"
#include "Clock.h"
#include "CodeRules.h"
#include "Db.h"
#include "Money.h"
#include "Operations.h"
#include "Plays.h"
#include "Secrets.h"
#include "Service.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"

namespace zer::sandbox {

// The password every seeded user registers with; Digest derives the login password from it.
const char* const kSeedPassword = "demo123";

namespace {

std::string Digest() {
  // The digest is computed on first use and kept for every later call, since each request of a
  // seeded user carries the same digest.
  static const std::string digest = DigestOfPassword(kSeedPassword);
  return digest;
}

// The rows of a packed payload; those under the child named nested when given.
std::vector<Row> Unpack(const pugi::xml_document& reply, const char* payload,
                        const char* nested = nullptr) {
  std::vector<Row> rows;
  std::string text, error;
  // Any failure gives an empty list, which callers treat as no rows: a payload that does not
  // unpack, text that is not XML, or a nested child that is absent, because a null node has no
  // children.
  if (!TGZip::UnpackPayload(reply.document_element().child_value(payload), text, error))
    return rows;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return rows;
  pugi::xml_node parent = doc.document_element();
  if (nested) parent = parent.child(nested);
  for (pugi::xml_node node : parent.children()) {
    Row row;
    // Each child becomes one row of attribute name and value pairs; a child with no attributes
    // adds no row.
    for (pugi::xml_attribute a : node.attributes()) row[a.name()] = a.value();
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

bool Answered(const WebAnswer& answer, const char* what, std::string& error) {
  // Only status 200 counts; any other status puts the step's name and the reply body into error.
  if (answer.status == 200) return true;
  error = std::string(what) + ": " + answer.body;
  return false;
}

std::string FormTime(std::time_t t) {
  // Spaces become '+', which form decoding reads back as spaces, so the time stays one value in
  // the form body.
  std::string text = TimeText(t);
  for (char& c : text)
    if (c == ' ') c = '+';
  return text;
}

// Shares near the wanted number that split the money into whole fen.
int64_t FitShares(int64_t amountFen, int64_t wanted) {
  // Counts down from the wanted number to 2 and takes the first divisor of the amount, else 1. For
  // 2000 fen with 3 wanted, 3 leaves a remainder of 2 and 2 divides, giving shares of 1000 fen. A
  // wanted value of 0 or less is treated as 1.
  for (int64_t shares = std::max<int64_t>(wanted, 1); shares > 1; --shares)
    if (amountFen % shares == 0) return shares;
  return 1;
}

}  // namespace

int64_t CodesFen(const PlayInfo& play, const std::string& code, int64_t multiple) {
  int64_t bets = 0;
  std::string error;
  // Codes that CountBets rejects cost 0 rather than failing the caller.
  if (!CountBets(play, code, bets, error)) return 0;
  // Bets times the yuan price times the multiple, in fen: 5 bets at 2 yuan with multiple 3 give
  // 3000.
  return bets * play.priceYuan * multiple * 100;
}

std::string BetFile(const PlayInfo& play, int lines, int seed) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // Each line shifts its numbers by i plus seed, so different seeds give different files. With
    // codePlay 100 a line holds two numbers from k%11; otherwise it holds five from k%31 and two
    // after the bar from k%11. For seed 0 the first line of the second kind is
    // 01,02,03,04,05|01,02.
    int k = i + seed;
    char line[32];
    if (play.codePlay == 100)
      std::snprintf(line, sizeof line, "%02d,%02d", 1 + k % 11, 2 + k % 11);
    else
      std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", 1 + k % 31, 2 + k % 31,
                    3 + k % 31, 4 + k % 31, 5 + k % 31, 1 + k % 11, 2 + k % 11);
    // Lines are joined with CRLF, with none after the last.
    text += std::string(text.empty() ? "" : "\r\n") + line;
  }
  return text;
}

bool SeedClient::Call(int tp, const Values& values, pugi::xml_document& reply, std::string& error) {
  // The operation found by tp decides both lists: its signature list picks the values that are
  // hashed, and its elements list gives the fields sent, in order.
  const Operation* op = FindOp(tp);
  pugi::xml_document pack;
  pugi::xml_node root = pack.append_child("xml");
  auto value = [&](const std::string& name) {
    auto it = values.find(name);
    if (it != values.end()) return it->second;
    // An absent value sends an empty text, except ver, which defaults to 1.60.
    return name == "ver" ? std::string("1.60") : std::string();
  };
  // The signature is the request salt followed by the values of the operation's signature inputs
  // in their listed order, run through Md5Str before it fills the crc element.
  std::string signature = service_.Keys().requestSalt;
  for (const char* input : op->signature) signature += value(input);
  TMd5Encrypt::Md5Str(signature);
  for (std::string name : op->elements) {
    // Element names ending in ? are optional and are left out.
    if (name.back() == '?') continue;
    root.append_child(name.c_str()).text() = (name == "crc" ? signature : value(name)).c_str();
  }
  std::ostringstream text;
  pack.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  // The XML is saved without a declaration so the gb2312 declaration can be put in front of it. It
  // is then URL-encoded into RequestPack after tp, the same form body the HTTP wire endpoint
  // receives.
  std::string body = "tp=" + std::to_string(tp) + "&RequestPack=" +
                     UrlEncode("<?xml version='1.0' encoding='gb2312'?>" + text.str());
  std::string answer = service_.Handle(body);
  if (!reply.load_string(answer.c_str())) {
    error = std::string(op->name) + ": unreadable reply";
    return false;
  }
  pugi::xml_node top = reply.document_element();
  // A reply counts only with state 1; any other state carries its reason in des, which goes into
  // error with the operation's name.
  if (std::string_view(top.child_value("state")) != "1") {
    error = std::string(op->name) + ": " + top.child_value("des");
    return false;
  }
  return true;
}

bool SeedClient::Call(int tp, const Values& values, std::string& error) {
  pugi::xml_document reply;
  return Call(tp, values, reply, error);
}

bool SeedClient::Register(const std::string& name, const std::string& realName,
                          const std::string& card, std::string& error) {
  // Mail addresses take ASCII only: others get one made from the name's bytes.
  std::string mailbox;
  // A byte of 0x80 or more becomes the decimal of its low six bits, so 0xE4 gives 36; the same
  // name therefore always yields the same mailbox.
  for (char c : name)
    mailbox += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::to_string(c & 0x3F);
  Values v = {{"un", name},
              {"pw", kSeedPassword},
              {"pwf", kSeedPassword},
              {"tn", realName},
              {"sx", "1"},
              {"bz", "0"},
              {"bt", "0"},
              {"em", mailbox + "@example.com"},
              {"que", "1"},
              {"anw", "小白"},
              {"cf", "zenlot"},
              {"cf2", "0"},
              {"bc", card},
              {"bn", card.empty() ? "" : "中国工商银行"}};
  return Call(102, v, error);
}

bool SeedClient::Login(const std::string& name, std::string& sid, std::string& error) {
  // A name that has logged in once gets its stored sid back without another request.
  auto known = sessions_.find(name);
  if (known != sessions_.end()) {
    sid = known->second;
    return true;
  }
  pugi::xml_document reply;
  if (!Call(100, {{"un", name}, {"pw", Digest()}, {"guid", "SEED"}, {"vf", "SEED"}}, reply, error))
    return false;
  // The sid is stored under the name for every later Login and for the chase steps that need one.
  sid = sessions_[name] = reply.document_element().child_value("sid");
  return true;
}

bool SeedClient::Create(const Offer& offer, Created& created, std::string& error) {
  const PlayInfo* play = FindPlay(offer.lotid, offer.pid);
  bool later = offer.code.empty();
  // Without codes, the amount comes from fileBets at the play's price with no multiple applied;
  // with codes, it comes from CodesFen.
  created.amountFen =
      later ? offer.fileBets * play->priceYuan * 100 : CodesFen(*play, offer.code, offer.multiple);
  created.shares = offer.alone ? 1 : FitShares(created.amountFen, offer.shares);
  created.shareFen = created.amountFen / created.shares;
  // self is capped at the share count and guarantee at the shares left after self: with 2 shares,
  // self 1 and guarantee 5, the guarantee becomes 1.
  int64_t self = offer.alone ? 1 : std::min(offer.self, created.shares);
  int64_t guarantee = std::min(offer.guarantee, created.shares - self);
  Values v = {{"un", offer.owner},
              {"pw", Digest()},
              {"ut", "1"},
              {"lotid", std::to_string(offer.lotid)},
              {"pid", std::to_string(offer.pid)},
              {"exp", offer.exp},
              {"am", std::to_string(created.amountFen / 100)},
              {"an", std::to_string(created.shares)},
              {"hn", std::to_string(self)},
              {"pm", FenShort(created.shareFen)},
              {"bs", std::to_string(offer.multiple)},
              {"tl", offer.title},
              {"ct", "过滤后的精选号码，欢迎跟单。"},
              {"myuser", "all"},
              {"isbd", guarantee > 0 ? "1" : "0"},
              {"bdm", guarantee > 0 ? FenShort(guarantee * created.shareFen) : "0"},
              {"isup", later ? "0" : "1"},
              {"code", offer.packed ? TGZip::PackText(offer.code) : offer.code},
              {"bm", "19"},
              {"isshow", offer.secret ? "1" : "0"},
              {"ishm", offer.alone ? "0" : "1"},
              {"isds", play->Compound() ? "0" : "1"},
              {"isys", offer.packed ? "1" : "0"}};
  // What the owner pays now: the whole amount when alone, otherwise the self and guaranteed shares
  // at the share price. Afford tops the owner up before the request is sent.
  int64_t cost = offer.alone ? created.amountFen : (self + guarantee) * created.shareFen;
  pugi::xml_document reply;
  if (!Afford(offer.owner, cost, error) || !Call(160, v, reply, error)) return false;
  created.id = reply.document_element().child_value("id");
  return true;
}

bool SeedClient::Join(const std::string& user, int lotid, int pid, const Created& project,
                      int64_t shares, std::string& error) {
  // Zero or negative shares join nothing and count as success.
  if (shares <= 0) return true;
  Values v = {{"un", user},
              {"pw", Digest()},
              {"ut", "1"},
              {"lotid", std::to_string(lotid)},
              {"pid", std::to_string(pid)},
              {"id", project.id},
              {"num", std::to_string(shares)},
              {"rm", FenShort(shares * project.shareFen)},
              {"bm", "19"}};
  return Afford(user, shares * project.shareFen, error) && Call(112, v, error);
}

bool SeedClient::Upload(const std::string& user, int lotid, int pid, const std::string& id,
                        const std::string& code, std::string& error) {
  Values v = {{"un", user},
              {"pw", Digest()},
              {"ut", "1"},
              {"lotid", std::to_string(lotid)},
              {"pid", std::to_string(pid)},
              {"id", id},
              {"code", code},
              {"isshow", "0"},
              {"isys", "0"}};
  return Call(124, v, error);
}

bool SeedClient::Guarantee(const std::string& user, int pid, const Created& project, int64_t shares,
                           std::string& error) {
  Values v = {{"un", user},
              {"pw", Digest()},
              {"ut", "1"},
              {"lotid", "28"},
              {"pid", std::to_string(pid)},
              {"id", project.id},
              {"bn", std::to_string(shares)},
              {"bm", FenShort(shares * project.shareFen)}};
  return Afford(user, shares * project.shareFen, error) && Call(136, v, error);
}

bool SeedClient::CancelProject(const std::string& user, int pid, const std::string& id,
                               std::string& error) {
  return Call(120,
              {{"un", user},
               {"pw", Digest()},
               {"ut", "1"},
               {"lotid", "28"},
               {"pid", std::to_string(pid)},
               {"id", id}},
              error);
}

bool SeedClient::CancelNewestJoin(const std::string& user, int pid, const std::string& id,
                                  std::string& error) {
  pugi::xml_document reply;
  Values detail = {
      {"un", user}, {"pw", Digest()}, {"ut", "1"}, {"lotid", "28"}, {"pid", std::to_string(pid)},
      {"id", id}};
  if (!Call(110, detail, reply, error)) return false;
  // The project's detail lists its buyers under row; the first row whose un is the user supplies
  // the myid that tp 122 cancels.
  for (const Row& buyer : Unpack(reply, "dt", "row")) {
    if (buyer.at("un") != user) continue;
    return Call(122,
                {{"un", user},
                 {"pw", Digest()},
                 {"ut", "1"},
                 {"lotid", "28"},
                 {"pid", std::to_string(pid)},
                 {"id", buyer.at("myid")}},
                error);
  }
  error = "CancelJoin: no subscription of " + user;
  return false;
}

bool SeedClient::StopChase(const std::string& user, bool onePeriod, int64_t mid, int64_t period,
                           std::string& error) {
  std::string sid;
  // tp 148 needs a session id, so the user logs in first or reuses the stored session.
  if (!Login(user, sid, error)) return false;
  // With onePeriod, tt is 1 and the period goes in cid with mid 0; otherwise mid names the plan
  // and cid is 0.
  return Call(148,
              {{"un", user},
               {"pw", Digest()},
               {"lotid", "28"},
               {"pid", "0"},
               {"tt", onePeriod ? "1" : "0"},
               {"mid", onePeriod ? "0" : std::to_string(mid)},
               {"cid", onePeriod ? std::to_string(period) : "0"},
               {"sid", sid}},
              error);
}

bool SeedClient::ChasePeriods(const std::string& user, int64_t mid, std::vector<Row>& periods,
                              std::string& error) {
  std::string sid;
  if (!Login(user, sid, error)) return false;
  pugi::xml_document reply;
  if (!Call(146,
            {{"un", user},
             {"pw", Digest()},
             {"lotid", "28"},
             {"pid", "0"},
             {"tt", "1"},
             {"mid", std::to_string(mid)},
             {"sid", sid}},
            reply, error))
    return false;
  // The plan's periods come packed in dt, one plan child per period.
  periods = Unpack(reply, "dt", "plan");
  return true;
}

bool SeedClient::Afford(const std::string& user, int64_t fen, std::string& error) {
  // A user who is not found counts as holding nothing.
  int64_t available = service_.WithDb(
      [&](Db& db, PasswordChecker&) { return FindUser(db, user).value_or(User{}).um; });
  int64_t missing = fen - available;
  constexpr int64_t kStep = 10000;  // fen
  // The lack is rounded up to whole multiples of 10000 fen and paid in as kind 20: lacking 22000
  // fen pays in 30000.
  return missing <= 0 || Money(user, 20, FenShort((missing + kStep - 1) / kStep * kStep), error);
}

bool SeedClient::ClockTo(std::time_t t, std::string& error) {
  return Answered(ClockRequest(service_, "now=" + FormTime(t)), "clock", error);
}

bool SeedClient::Draw(int lotid, const std::string& exp, const std::string& numbers,
                      std::string& error) {
  std::string form = "lotid=" + std::to_string(lotid) + "&exp=" + exp;
  // An empty numbers text leaves the field out of the form.
  if (!numbers.empty()) form += "&numbers=" + numbers;
  return Answered(DrawRequest(service_, form), "draw", error);
}

bool SeedClient::Chase(const std::string& form, int64_t& mid, std::string& error) {
  WebAnswer answer = ChaseRequest(service_, form);
  if (!Answered(answer, "chase", error)) return false;
  size_t at = answer.body.find("\"mid\":");
  // mid is the number after the mid key of the JSON reply, or 0 when the key is absent.
  mid = at == std::string::npos ? 0 : std::stoll(answer.body.substr(at + 6));
  return true;
}

bool SeedClient::Match(const std::string& user, int pid, const std::string& code,
                       const std::string& gname, const std::string& dm, int64_t shares,
                       Created& created, std::string& error) {
  std::string form = "user=" + user + "&pid=" + std::to_string(pid) +
                     "&code=" + UrlEncodeBytes(code) + "&gname=" + UrlEncodeBytes(gname) +
                     "&dm=" + UrlEncodeBytes(dm);
  if (shares > 0) form += "&shares=" + std::to_string(shares);
  // The seed's football projects cost a few yuan a share.
  if (!Afford(user, 5000, error)) return false;
  WebAnswer answer = MatchRequest(service_, form);
  if (!Answered(answer, "match", error)) return false;
  size_t at = answer.body.find("\"id\":");
  // stoll stops at the first non-digit, so the id keeps the number alone without the rest of the
  // JSON.
  created.id = std::to_string(std::stoll(answer.body.substr(at + 5)));
  pugi::xml_document reply;
  // The figures a buyer needs come from the project as the hall shows it.
  if (!Call(110,
            {{"un", user},
             {"pw", Digest()},
             {"ut", "1"},
             {"lotid", "9"},
             {"pid", std::to_string(pid)},
             {"id", created.id}},
            reply, error))
    return false;
  std::vector<Row> rows = Unpack(reply, "dt");
  if (rows.empty()) {
    error = "match: the new project cannot be read";
    return false;
  }
  int64_t li = 0;
  // am is parsed as yuan into li and brought down to fen; the share price is that amount divided
  // by an, which is what Join charges per share.
  ParseYuanLi(rows.front()["am"], li);
  created.amountFen = li / kLiPerFen;
  created.shares = std::stoll(rows.front()["an"]);
  created.shareFen = created.amountFen / created.shares;
  return true;
}

bool SeedClient::Money(const std::string& user, int kind, const std::string& amount,
                       std::string& error) {
  // The amount text is passed to the money endpoint as given, after the user and the kind.
  return Answered(MoneyRequest(service_, "user=" + user + "&kind=" + std::to_string(kind) +
                                             "&amount=" + amount),
                  "money", error);
}

}  // namespace zer::sandbox
