#include "Seed.h"

#include <pugixml.hpp>

#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>
#include <vector>

#include "Clock.h"
#include "Ledger.h"
#include "Money.h"
#include "Operations.h"
#include "Plays.h"
#include "Projects.h"
#include "Secrets.h"
#include "Service.h"
#include "core/common/GbkCodec.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"

namespace zer::sandbox {

namespace {

constexpr const char* kPassword = "demo123";

using Values = std::map<std::string, std::string>;

// Posts requests to the service the way a client does, in the element order and
// with the signature of the operation table.
class SeedClient {
 public:
  explicit SeedClient(Service& service) : service_(service) {}

  // The reply document; false with the reply's des in error when refused.
  bool Call(int tp, const Values& values, pugi::xml_document& reply, std::string& error) {
    const Operation* op = FindOp(tp);
    pugi::xml_document pack;
    pugi::xml_node root = pack.append_child("xml");
    auto value = [&](const std::string& name) {
      auto it = values.find(name);
      if (it != values.end()) return it->second;
      return name == "ver" ? std::string("1.60") : std::string();
    };
    std::string signature = service_.Keys().requestSalt;
    for (const char* input : op->signature) signature += value(input);
    TMd5Encrypt::Md5Str(signature);
    for (std::string name : op->elements) {
      if (name.back() == '?') continue;
      root.append_child(name.c_str()).text() = (name == "crc" ? signature : value(name)).c_str();
    }
    std::ostringstream text;
    pack.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string body = "tp=" + std::to_string(tp) + "&RequestPack=" +
                       UrlEncode("<?xml version='1.0' encoding='gb2312'?>" + text.str());
    std::string answer = service_.Handle(body);
    if (!reply.load_string(answer.c_str())) {
      error = "unreadable reply";
      return false;
    }
    pugi::xml_node top = reply.document_element();
    if (std::string_view(top.child_value("state")) != "1") {
      error = std::string(op->name) + ": " + top.child_value("des");
      return false;
    }
    return true;
  }

  bool Call(int tp, const Values& values, std::string& error) {
    pugi::xml_document reply;
    return Call(tp, values, reply, error);
  }

 private:
  Service& service_;
};

struct SeedUser {
  const char* name;
  const char* realName;
  int64_t availableFen;  // what the account shows once seeded
};

constexpr SeedUser kUsers[] = {
    {"demo", "演示用户", 100000},
    {"alice", "李爱丽", 500000},
    {"bob", "王博", 500000},
};

std::string IssueNumber(int offset) {
  std::time_t now = Now();
  std::tm parts{};
  localtime_r(&now, &parts);
  // Three draws a week.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%03d", parts.tm_year + 1900,
                parts.tm_yday * 3 / 7 + 10 + offset);
  return buffer;
}

// Deadlines of an issue whose draw is drawSeconds from now: initiation three
// hours before (four for single bets), subscription two, upload one.
void AddIssue(Db& db, const std::string& exp, long drawSeconds, bool active) {
  Stmt issue(db, "INSERT INTO issues(lotid, exp, st, et, active) VALUES (?, ?, ?, ?, ?)");
  issue.Bind(1, kSuperLotto).Bind(2, exp).Bind(3, TimeFromNow(drawSeconds - 3 * kDay));
  issue.Bind(4, TimeFromNow(drawSeconds)).Bind(5, active ? 1 : 0).Run();
  for (const PlayInfo* play : PlaysOf(kSuperLotto)) {
    long initiation = drawSeconds - (play->compound ? 3 : 4) * kHour;
    Stmt times(db, "INSERT INTO issue_times(lotid, exp, pid, r, d, f, u) VALUES (?,?,?,?,?,?,?)");
    times.Bind(1, kSuperLotto).Bind(2, exp).Bind(3, play->pid);
    times.Bind(4, TimeFromNow(drawSeconds - 2 * kHour))
        .Bind(5, TimeFromNow(drawSeconds - 2 * kHour));
    times.Bind(6, TimeFromNow(initiation)).Bind(7, TimeFromNow(drawSeconds - kHour)).Run();
  }
}

struct CompoundCode {
  int pid;
  const char* code;
  int bets;
};

constexpr CompoundCode kCodes[] = {
    {1, "01,02,03,04,05,06|01,02,03", 18},
    {1, "03,07,12,18,25,31|04,09", 6},
    {1, "05,09,14,22,28,33,35|02,11", 21},
    {100, "02,07,11", 3},
    {100, "01,03,05,07", 6},
    {135, "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]", 30},
    {135, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", 4},
    {135, "[D:05][T:10,15,20,25,30]|[D:07][T:01,03]", 10},
};

const CompoundCode& CodeFor(int pid, int index) {
  std::vector<const CompoundCode*> matching;
  for (const CompoundCode& code : kCodes)
    if (code.pid == pid) matching.push_back(&code);
  return *matching[static_cast<size_t>(index) % matching.size()];
}

// Single bets of a file: a few lines, or enough to travel packed.
std::string SingleBets(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", 1 + i % 31, 2 + i % 31,
                  3 + i % 31, 4 + i % 31, 5 + i % 31, 1 + i % 11, 2 + i % 11);
    text += std::string(text.empty() ? "" : "\r\n") + line;
  }
  return text;
}

// The hall states the seed walks through, one per project in turn.
enum class Variant { Open, Full, Cancelled, Guaranteed, GuaranteeAdded, Private, Later, Top };
constexpr int kVariants = 8;

class DemoSeeder {
 public:
  explicit DemoSeeder(Service& service) : service_(service), client_(service) {}

  bool Run(std::string& error) {
    return Users(error) && Issues() && Projects(error) && CloseIssue(pastIssue_) && Chases() &&
           TopUp();
  }

 private:
  bool Users(std::string& error) {
    for (const SeedUser& user : kUsers) {
      Values v = {{"un", user.name},  {"pw", kPassword},
                  {"pwf", kPassword}, {"tn", user.realName},
                  {"sx", "1"},        {"bz", "0"},
                  {"bt", "0"},        {"em", std::string(user.name) + "@example.com"},
                  {"que", "1"},       {"anw", "小白"},
                  {"cf", "zenlot"},   {"cf2", "0"}};
      if (!client_.Call(102, v, error)) return false;
    }
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      db.Exec("UPDATE users SET badge_au = 2, badge_ag = 1, badge_aud = 1 WHERE name = 'alice'");
      db.Exec("UPDATE users SET badge_au = 1, badge_agd = 2 WHERE name = 'bob'");
      db.Exec("UPDATE users SET bn = '中国工商银行', bc = '6222000011112222' WHERE name = 'demo'");
      for (const SeedUser& user : kUsers) {
        StatementRef ref;
        ref.con = "账户充值";
        ApplyMove(db, *UserId(db, user.name), Move::Deposit, user.availableFen, ref,
                  TimeText(Now()));
      }
      tx.Commit();
      return true;
    });
    return true;
  }

  bool Issues() {
    pastIssue_ = IssueNumber(-1);
    currentIssue_ = IssueNumber(0);
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      // The past issue stays open while its projects are made, then closes.
      AddIssue(db, pastIssue_, 2 * kDay, false);
      AddIssue(db, currentIssue_, 2 * kDay, true);
      AddIssue(db, IssueNumber(1), 4 * kDay, false);
      AddIssue(db, IssueNumber(2), 6 * kDay, false);
      tx.Commit();
      return true;
    });
    return true;
  }

  bool Projects(std::string& error) {
    static constexpr int kPlays[] = {1, 3, 100, 135};
    for (int i = 0; i < 40; ++i) {
      bool alice = i % 2 == 0;
      std::string owner = alice ? "alice" : "bob", other = alice ? "bob" : "alice";
      int pid = kPlays[i % 4];
      auto variant = static_cast<Variant>((i / 4 + i) % kVariants);
      std::string exp = i < 6 ? pastIssue_ : currentIssue_;
      if (!Project(i, owner, other, pid, variant, exp, error)) return false;
    }
    return true;
  }

  bool Project(int i, const std::string& owner, const std::string& other, int pid, Variant variant,
               const std::string& exp, std::string& error) {
    Values v = {{"un", owner},
                {"pw", Digest()},
                {"ut", "1"},
                {"lotid", "28"},
                {"pid", std::to_string(pid)},
                {"exp", exp},
                {"bm", "19"},
                {"myuser", "all"},
                {"ishm", "1"},
                {"isshow", variant == Variant::Private ? "1" : "0"},
                {"tl", std::string(i % 3 ? "跟我一起中大奖" : "稳中求胜") + std::to_string(i + 1)},
                {"ct", "过滤后的精选号码，欢迎跟单。"}};
    int64_t amount = 0;
    if (pid == 3) {
      bool packed = i % 5 == 1;
      std::string bets = SingleBets(packed ? 80 : 5);
      amount = packed ? 160 : 10;
      v["bs"] = "1";
      v["isds"] = "1";
      v["isup"] = variant == Variant::Later ? "0" : "1";
      v["code"] = variant == Variant::Later ? "" : packed ? TGZip::PackText(bets) : bets;
      v["isys"] = variant != Variant::Later && packed ? "1" : "0";
    } else {
      const CompoundCode& code = CodeFor(pid, i);
      int multiple = 1 + i % 3;
      amount = static_cast<int64_t>(code.bets) * 2 * multiple;
      v["bs"] = std::to_string(multiple);
      v["isds"] = "0";
      v["isup"] = "1";
      v["code"] = code.code;
      v["isys"] = "0";
    }
    int64_t shares = amount >= 40 ? 20 : amount >= 10 ? 10 : amount;
    int64_t self = std::max<int64_t>(1, shares / 5);
    int64_t shareLi = ShareMoneyLi(amount, shares);
    int64_t guarantee = variant == Variant::Guaranteed ? std::min(shares - self, shares / 4) : 0;
    v["am"] = std::to_string(amount);
    v["an"] = std::to_string(shares);
    v["hn"] = std::to_string(self);
    v["pm"] = LiText(shareLi);
    v["isbd"] = guarantee > 0 ? "1" : "0";
    v["bdm"] = guarantee > 0 ? LiText(guarantee * shareLi) : "0";
    pugi::xml_document reply;
    if (!client_.Call(160, v, reply, error)) return false;
    std::string id = reply.document_element().child_value("id");

    auto join = [&](const std::string& user, int64_t count) {
      Values j = {{"un", user},
                  {"pw", Digest()},
                  {"ut", "1"},
                  {"lotid", "28"},
                  {"pid", std::to_string(pid)},
                  {"id", id},
                  {"num", std::to_string(count)},
                  {"rm", LiText(count * shareLi)},
                  {"bm", "19"}};
      return client_.Call(112, j, error);
    };
    Values own = {
        {"un", owner}, {"pw", Digest()}, {"ut", "1"}, {"lotid", "28"}, {"pid", std::to_string(pid)},
        {"id", id}};
    int64_t left = shares - self;
    switch (variant) {
      case Variant::Full:
        return join("demo", 1) && join(other, left - 1);
      case Variant::Cancelled:
        return join(other, 1) && client_.Call(120, own, error);
      case Variant::GuaranteeAdded: {
        int64_t least = (shares + 4) / 5;
        own["bn"] = std::to_string(least);
        own["bm"] = LiText(least * shareLi);
        return join("demo", 1) && client_.Call(136, own, error);
      }
      case Variant::Top:
        service_.WithDb([&](Db& db, PasswordChecker&) {
          Stmt top(db, "UPDATE projects SET order_value = 1 WHERE id = ?");
          top.Bind(1, StrToIntDef(id, 0)).Run();
          return true;
        });
        return join(other, left / 2);
      case Variant::Open:
      case Variant::Private:
        return left < 2 || join(other, left / 3 + 1);
      default:
        return true;
    }
  }

  // Moves the issue's deadlines into the past and settles its projects.
  bool CloseIssue(const std::string& exp) {
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      std::string past = TimeFromNow(-kDay), drawn = TimeFromNow(-kDay + kHour);
      Stmt times(db, "UPDATE issue_times SET r = ?1, d = ?1, f = ?1, u = ?1 WHERE exp = ?2");
      times.Bind(1, past).Bind(2, exp).Run();
      Stmt issue(db, "UPDATE issues SET et = ?, oc = '03,11,19,27,34|05,10' WHERE exp = ?");
      issue.Bind(1, drawn).Bind(2, exp).Run();
      Stmt projects(db, "UPDATE projects SET r_deadline = ?1, u_deadline = ?1 WHERE exp = ?2");
      projects.Bind(1, past).Bind(2, exp).Run();
      SettleExpired(db, TimeText(Now()));
      tx.Commit();
      return true;
    });
    return true;
  }

  // Chase plans: money is frozen per period; bought periods are paid out.
  bool Chases() {
    struct Plan {
      const char* user;
      int pid;
      const char* code;
      int periods, bought, multiple;
      int64_t betFen;
    };
    static constexpr Plan kPlans[] = {
        {"demo", 1, "01,02,03,04,05|06,07", 5, 2, 1, 200},
        {"demo", 135, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", 3, 0, 2, 800},
        {"alice", 100, "02,07,11", 4, 1, 1, 600},
    };
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      std::string now = TimeText(Now());
      for (const Plan& plan : kPlans) {
        int64_t user = *UserId(db, plan.user);
        Stmt insert(db,
                    "INSERT INTO chases(user_id, lotid, playid, title, code, codetype, isstop, "
                    "addtime, firstexp) VALUES (?, 28, ?, ?, ?, 1, 1, ?, ?)");
        insert.Bind(1, user).Bind(2, plan.pid).Bind(3, "大乐透追号").Bind(4, plan.code);
        insert.Bind(5, now).Bind(6, IssueNumber(0)).Run();
        int64_t mid = db.LastInsertId();
        char proid[32];
        std::snprintf(proid, sizeof proid, "ZH%08lld", static_cast<long long>(mid));
        Stmt number(db, "UPDATE chases SET proid = ? WHERE mid = ?");
        number.Bind(1, proid).Bind(2, mid).Run();
        StatementRef ref;
        ref.pc = proid;
        ref.con = std::string("追号冻结 ") + proid;
        ref.lotid = kSuperLotto;
        ref.playid = plan.pid;
        ref.target = Target::Chase;
        ref.targetId = mid;
        for (int k = 0; k < plan.periods; ++k) {
          int64_t amount = plan.betFen * plan.multiple;
          ApplyMove(db, user, Move::Freeze, amount, ref, now);
          bool bought = k < plan.bought;
          if (bought) ApplyMove(db, user, Move::DeductFrozen, amount, ref, now);
          Stmt period(db,
                      "INSERT INTO chase_periods(mid, exp, beishu, amount, cstate, suctime) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
          period.Bind(1, mid).Bind(2, IssueNumber(k - plan.bought)).Bind(3, plan.multiple);
          period.Bind(4, amount).Bind(5, bought ? 1 : 0).Bind(6, bought ? now : "").Run();
        }
      }
      tx.Commit();
      return true;
    });
    return true;
  }

  // Brings every account's available money to what the demo promises.
  bool TopUp() {
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      for (const SeedUser& user : kUsers) {
        std::optional<User> account = FindUser(db, user.name);
        StatementRef ref;
        ref.con = "账户充值";
        ApplyMove(db, account->id, Move::Deposit, user.availableFen - account->um, ref,
                  TimeText(Now()));
      }
      tx.Commit();
      return true;
    });
    return true;
  }

  static std::optional<int64_t> UserId(Db& db, const std::string& name) {
    std::optional<User> user = FindUser(db, name);
    return user ? std::optional<int64_t>(user->id) : std::nullopt;
  }

  static std::string Digest() { return DigestOfPassword(kPassword); }

  Service& service_;
  SeedClient client_;
  std::string pastIssue_, currentIssue_;
};

}  // namespace

bool SeedDemo(Service& service, std::string& error) {
  bool empty = service.WithDb(
      [](Db& db, PasswordChecker&) { return db.ScalarInt("SELECT COUNT(*) FROM users") == 0; });
  if (!empty) {
    error = "the database already has accounts; --seed demo needs a new database";
    return false;
  }
  DemoSeeder seeder(service);
  return seeder.Run(error);
}

}  // namespace zer::sandbox
