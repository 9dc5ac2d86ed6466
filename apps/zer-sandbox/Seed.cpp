/*
 * Fills a new, empty database with demo data by sending ordinary requests to the Service through a
 * SeedClient. SeedDemo rewinds the service clock 120 days, registers and funds accounts and lays
 * out an issue calendar. It then plays out each past issue in turn: it moves the clock to fixed
 * points inside the issue, creates, joins and cancels projects, starts and stops chase plans and
 * football projects, and draws the numbers. Finally it fills the current issue's hall, tops the
 * three named accounts up to their promised balances and moves the clock back to where it began.
 * SeedHall instead puts 10000 bet-file projects into one current issue.
 */
#include "Seed.h"

#include <cstdio>
#include <vector>

#include "Accounts.h"
#include "Clock.h"
#include "Db.h"
#include "FootballData.h"
#include "Issues.h"
#include "Money.h"
#include "Plays.h"
#include "SeedClient.h"
#include "Service.h"

namespace zer::sandbox {

namespace {

// Run sets the clock this many days before the present, and StartIssues lays the calendar over
// that span.
constexpr long kHistoryDays = 120;

// One named account. At the end, TopUp pays in whatever brings its um up to availableFen, and it
// fails if seeding left the account with more.
struct SeedUser {
  const char* name;
  const char* realName;
  const char* card;
  int64_t availableFen;  // what the account shows once seeded
};

constexpr SeedUser kUsers[] = {
    {"demo", "演示用户", "6222000011112222", 100000},
    {"alice", "李爱丽", "", 500000},
    {"bob", "王博", "", 500000},
};

// Further initiators, so that the hall shows more than a few names.
constexpr const char* kInitiators[] = {"lucky88",  "大乐透之王", "追梦人",
                                       "zhangwei", "金手指",     "happy2025"};

// Compound indexes these eight codes modulo 8. NearMiss relies on the first three front numbers
// filling the first 8 characters of each code.
constexpr const char* kCompoundCodes[] = {
    "01,02,03,04,05,06|01,02,03", "03,07,12,18,25,31|04,09",    "05,09,14,22,28,33,35|02,11",
    "02,08,13,19,24,30|03,05,10", "04,11,17,23,29,34|06,12",    "06,10,16,21,27,32,35|01,07",
    "01,05,12,20,33|03,09",       "07,15,22,26,31,34|02,08,11",
};

constexpr const char* kTitles[] = {"跟我一起中大奖", "稳中求胜", "精选复式", "过滤缩水",
                                   "守号一期",       "冷热搭配", "追热号",   "老彩民的方案"};

// The fixed draws in PastIssue are chosen against these two chase codes. kPlanB is also the code
// of the pid 143 project in Present.
constexpr const char* kPlanA = "03,08,15,22,30|04,11";
constexpr const char* kPlanB = "[D:01,02][T:03,04,05,06]|[D:][T:01,02]";

// Times stay 0 when the issue row is missing or its text does not parse.
struct IssueView {
  std::string exp;
  std::time_t st = 0, et = 0;
};

// A draw that is the same for the same issue: five of 1..35 and two of 1..12.
std::string PlainDraw(const std::string& exp) {
  // Folds each byte of exp into a 64-bit state by xor, then multiply, in the FNV-1a manner, so the
  // same issue text always yields the same draw.
  unsigned long long state = 1469598103934665603ULL;
  for (char c : exp) state = (state ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  auto pick = [&](int count, int top) {
    std::vector<int> numbers;
    while (static_cast<int>(numbers.size()) < count) {
      // Advances a linear congruential state and uses its upper bits. A number already drawn is
      // discarded and drawn again, so each list holds distinct numbers from 1 to top, in draw
      // order rather than sorted.
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      int n = 1 + static_cast<int>((state >> 33) % static_cast<unsigned>(top));
      bool seen = false;
      for (int m : numbers) seen = seen || m == n;
      if (!seen) numbers.push_back(n);
    }
    return numbers;
  };
  std::vector<int> front = pick(5, 35), back = pick(2, 12);
  char text[32];
  std::snprintf(text, sizeof text, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", front[0], front[1],
                front[2], front[3], front[4], back[0], back[1]);
  return text;
}

// Drives the demo scenario step by step through client_. The time fields and the plan ids in
// stopPlan_ and onePeriodPlan_ carry state from one step to the next.
class DemoSeed {
 public:
  explicit DemoSeed(Service& service) : service_(service), client_(service) {}

  bool Run(std::string& error) {
    std::time_t now = std::time(nullptr);
    // The service's own idea of now takes precedence over the system time when its text parses.
    now = ParseTimeText(service_.NowText()).value_or(now);
    end_ = now;
    // Rounds down to a whole minute, so 10:07:42 becomes 10:07:00 and the calendar built from
    // base_ falls on minute boundaries.
    base_ = now - now % kMinute;
    start_ = base_ - kHistoryDays * kDay;
    // Rewinds the service clock first, so the registrations and payments below are stamped at the
    // start of the history.
    service_.StartClockAt(start_);
    // The steps run in this order and stop at the first failure. History needs the calendar from
    // StartIssues, Present needs onePeriodPlan_ from History, and TopUp has to follow all
    // spending.
    if (!Users(error) || !StartIssues() || !History(error) || !Present(error) || !TopUp(error))
      return false;
    // Moves the service clock back up to the moment the seed started from.
    return client_.ClockTo(end_, error);
  }

 private:
  // Every account is registered before any money is paid in, so a failed registration stops the
  // step before money moves.
  bool Users(std::string& error) {
    for (const SeedUser& user : kUsers)
      if (!client_.Register(user.name, user.realName, user.card, error)) return false;
    for (const char* name : kInitiators)
      if (!client_.Register(name, "彩民", "", error)) return false;
    // Each pays in more whenever a purchase needs it.
    for (const char* name : {"alice", "bob"})
      if (!client_.Money(name, 20, "500", error)) return false;
    for (const char* name : kInitiators)
      if (!client_.Money(name, 20, "300", error)) return false;
    return client_.Money("demo", 20, "300", error);
  }

  // The current issue closes two days after the seed's end; the calendar runs
  // back from it to the first issue that opens within the history.
  bool StartIssues() {
    std::time_t current = base_ + 2 * kDay;
    // With spacing s, the span is D = current − start_ = 122 days, and issues = D / s − 1. That
    // gives first = start_ + (D mod s) + s, one full spacing inside the history. For example, with
    // s = 3 days: 122 / 3 = 40, issues = 39, and first = current − 117 days = start_ + 5 days.
    long issues = (current - start_) / kIssueSpacing - 1;
    std::string first = TimeText(current - issues * kIssueSpacing);
    // One transaction covers every calendar lottery: each is started at first and then passed to
    // EnsureUpcoming with 2. The lambda's return value is not used.
    service_.WithDb([&](Db& db, PasswordChecker&) {
      Transaction tx(db);
      for (int lotid : CalendarLotteries()) {
        StartCalendar(db, lotid, first);
        EnsureUpcoming(db, lotid, 2);
      }
      tx.Commit();
      return true;
    });
    currentEt_ = current;
    return true;
  }

  IssueView Active(int lotid = kSuperLotto) {
    return service_.WithDb([&](Db& db, PasswordChecker&) {
      IssueView view;
      view.exp = ActiveIssue(db, lotid);
      Stmt stmt(db, "SELECT st, et FROM issues WHERE lotid = ? AND exp = ?");
      stmt.BindAll(lotid, view.exp);
      if (stmt.Step()) {
        view.st = ParseTimeText(stmt.Text(0)).value_or(0);
        view.et = ParseTimeText(stmt.Text(1)).value_or(0);
      }
      return view;
    });
  }

  // An unknown name yields the um of a default User instead of failing.
  int64_t Available(const std::string& user) {
    return service_.WithDb(
        [&](Db& db, PasswordChecker&) { return FindUser(db, user).value_or(User{}).um; });
  }

  // A chase plan freezes all its periods at once.
  bool DemoNeeds(int64_t fen, std::string& error) { return client_.Afford("demo", fen, error); }

  // Only moves forward: a time at or before clock_ returns true without a request. clock_ starts
  // at 0 and is set before ClockTo runs, so the first call always advances.
  bool At(std::time_t t, std::string& error) {
    return t <= clock_ || (clock_ = t, client_.ClockTo(t, error));
  }

  // index % 8 picks the code and the title together, so the same index always gives the same pair.
  Offer Compound(const std::string& owner, const std::string& exp, int index, int64_t multiple) {
    Offer offer;
    offer.owner = owner;
    offer.exp = exp;
    offer.code = kCompoundCodes[index % 8];
    offer.multiple = multiple;
    offer.title = kTitles[index % 8];
    return offer;
  }

  // Numbers that hit three front and one back number of a compound code: small prizes.
  static std::string NearMiss(const std::string& code) {
    size_t bar = code.find('|');
    auto absent = [&](int top, size_t from, size_t to) {
      // Counts down from top and returns the first two-digit number not found in code between from
      // and to.
      for (int n = top;; --n) {
        std::string text = (n < 10 ? "0" : "") + std::to_string(n);
        if (code.substr(from, to - from).find(text) == std::string::npos) return text;
      }
    };
    // spare1 is the highest front number missing from the code, and spare2 the next lower missing
    // one. For "01,02,03,04,05,06|01,02,03" this gives 35, 34 and back 12, so the result is
    // "01,02,03,34,35|01,12".
    std::string spare1 = absent(35, 0, bar);
    std::string spare2 = absent(std::stoi(spare1) - 1, 0, bar);
    std::string numbers = code.substr(0, 8) + "," + spare2 + "," + spare1 + "|" +
                          code.substr(bar + 1, 2) + "," + absent(12, bar, code.size());
    return numbers;
  }

  bool History(std::string& error) {
    // The number of spacings between the active issue's close and the current issue's close. While
    // the active issue is still the first one, this equals issues in StartIssues.
    int total = static_cast<int>((currentEt_ - Active().et) / kIssueSpacing);
    for (int i = 0; i < total; ++i) {
      // Read anew each round, because each round draws its issue and the next round works on
      // whichever issue is then active.
      IssueView issue = Active();
      int fromEnd = total - i;  // 1 for the issue before the current one
      if (!PastIssue(i, fromEnd, issue, error)) return false;
    }
    return true;
  }

  bool PastIssue(int i, int fromEnd, const IssueView& issue, std::string& error) {
    const std::string& exp = issue.exp;
    // This issue's projects are made from one hour after it opens.
    if (!At(issue.st + kHour, error)) return false;

    Created full;
    Offer main = Compound("alice", exp, i, 1 + i % 2);
    if (!client_.Create(main, full, error)) return false;
    // Demo takes one share on even rounds. Bob buys full.shares − 1 − demoShares, so the two
    // buyers together take all shares but one.
    int64_t demoShares = i % 2 == 0 ? 1 : 0;
    if (!client_.Join("demo", 28, 1, full, demoShares, error) ||
        !client_.Join("bob", 28, 1, full, full.shares - 1 - demoShares, error))
      return false;
    if (i % 3 == 0) {
      Offer alone = Compound("demo", exp, 6, 1);
      alone.alone = true;
      Created bought;
      if (!client_.Create(alone, bought, error)) return false;
    }
    if (i % 4 == 1) {
      // Nobody buys in: the guarantee takes the rest at the deadline.
      Offer guaranteed = Compound("bob", exp, i, 1);
      guaranteed.pid = 135;
      guaranteed.code = "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]";
      guaranteed.self = 2;
      guaranteed.guarantee = 8;
      Created created;
      if (!client_.Create(guaranteed, created, error)) return false;
    }
    if (i % 5 == 2) {
      // Too few buyers and no guarantee: the project fails and refunds.
      Offer failing = Compound("alice", exp, i, 1);
      failing.pid = 100;
      failing.code = "01,03,05,07";
      failing.shares = 12;
      Created created;
      if (!client_.Create(failing, created, error) ||
          !client_.Join("demo", 28, 100, created, 2, error))
        return false;
    }
    if (i % 6 == 3) {
      // A bet file sold out before its upload.
      Offer file;
      file.owner = "demo";
      file.exp = exp;
      file.pid = 3;
      file.fileBets = 5;
      file.shares = 5;
      file.title = "单式上传";
      Created created;
      if (!client_.Create(file, created, error) || !client_.Join("bob", 28, 3, created, 4, error) ||
          !At(issue.st + 2 * kHour, error) ||
          !client_.Upload("demo", 28, 3, created.id, BetFile(*FindPlay(28, 3), 5, i), error))
        return false;
    }
    if (i % 7 == 4) {
      Offer left = Compound("bob", exp, i + 3, 1);
      left.guarantee = 9;
      Created created;
      if (!client_.Create(left, created, error) ||
          !client_.Join("demo", 28, 1, created, 1, error) ||
          !client_.CancelNewestJoin("demo", 1, created.id, error))
        return false;
    }
    if (i % 8 == 5) {
      Offer own = Compound("demo", exp, 1, 1);
      own.shares = 6;
      own.guarantee = 2;
      Created created;
      if (!client_.Create(own, created, error) || !client_.Join("alice", 28, 1, created, 5, error))
        return false;
    }
    if (i % 9 == 6) {
      Offer dropped = Compound("demo", exp, 4, 1);
      Created created;
      if (!client_.Create(dropped, created, error) ||
          !client_.Join("bob", 28, 1, created, 1, error) ||
          !client_.CancelProject("demo", 1, created.id, error))
        return false;
    }
    if (i == 3 && !client_.Money("demo", 136, "88", error)) return false;
    if (i % 13 == 7 && !client_.Money("demo", 281, "5", error)) return false;
    // Plans and Football run while the clock is still inside the issue, before the sales close
    // below.
    if (!Plans(fromEnd, issue, error)) return false;

    // Football uses whatever single-match period is active at this point; that period is drawn
    // with "" after the super lotto issue.
    std::string period = Active(kSingleMatchLottery).exp;
    if (!Football(fromEnd, period, error)) return false;

    // Sales close, then the issue; the draws half an hour later.
    if (!At(issue.et - 90 * kMinute, error) || !At(issue.et + 30 * kMinute, error)) return false;
    std::string numbers = PlainDraw(exp);
    // Later lines override earlier ones. The near miss on every fourth round gives alice's main
    // project small prizes, and the fixed draws at fromEnd 9 and 2 override both.
    if (i % 4 == 0) numbers = NearMiss(main.code);
    if (fromEnd == 9) numbers = "01,02,03,21,22|09,10";  // plan B wins and stops
    if (fromEnd == 2) numbers = "03,08,15,01,02|04,12";  // plan A wins
    return client_.Draw(kSuperLotto, exp, numbers, error) &&
           client_.Draw(kSingleMatchLottery, period, "", error);
  }

  // The choices of a match: its result first when the pick is to win.
  static std::string Pick(int order, const std::string& result, const std::string& other,
                          bool win) {
    // Pick(1, "胜", "负", true) gives "1:[胜,负]", while win false gives "1:[负]", which misses the
    // result.
    return std::to_string(order) + ":[" + (win ? result + "," + other : other) + "]";
  }

  // Football projects of the last periods, drawn with and without prizes, and
  // of the current one. Demo initiates or buys in; others fill them up.
  bool Football(int fromEnd, const std::string& period, std::string& error) {
    // Only the last four past periods get football. Orders up to 9 below need ResultsOf to return
    // at least nine matches.
    if (fromEnd > 4) return true;
    std::vector<MatchResult> r = ResultsOf(period);
    struct Plan {
      const char* owner;
      int pid;
      std::string code, gname, dm;
    };
    std::vector<Plan> plans;
    // Returns an option of the same play that differs from result, so a pick built with win false
    // never contains the result.
    auto other = [&](int pid, const std::string& result) {
      return pid == 34   ? std::string(result == "负" ? "平" : "负")
             : pid == 40 ? std::string(result == "7+" ? "0" : "7+")
             : pid == 41 ? std::string(result == "上+单" ? "下+双" : "上+单")
             : pid == 42 ? std::string(result == "0:0" ? "1:1" : "0:0")
                         : std::string(result == "平-平" ? "胜-胜" : "平-平");
    };
    auto pick = [&](int pid, int order, bool win) {
      const std::string& result = r[static_cast<size_t>(order - 1)].ResultOf(pid);
      return Pick(order, result, other(pid, result), win);
    };
    switch (fromEnd) {
      case 4:
        plans.push_back({"demo", 34, pick(34, 1, true) + "/" + pick(34, 2, true), "单关", ""});
        plans.push_back({"bob", 41, pick(41, 3, true) + "/" + pick(41, 4, false), "2串1", ""});
        break;
      case 3:
        plans.push_back({"alice", 40,
                         pick(40, 1, true) + "/" + pick(40, 2, true) + "/" + pick(40, 5, true),
                         "3串1", pick(40, 1, true)});
        break;
      case 2:
        plans.push_back({"demo", 42, pick(42, 6, true) + "/" + pick(42, 7, false), "单关", ""});
        break;
      case 1:
        plans.push_back({"demo", 51, pick(51, 8, true) + "/" + pick(51, 9, true), "2串1", ""});
        break;
      default:
        break;
    }
    for (const Plan& plan : plans) {
      Created c;
      if (!client_.Match(plan.owner, plan.pid, plan.code, plan.gname, plan.dm, 0, c, error))
        return false;
      // The buyer is never the owner: alice buys into demo's projects and demo into the others',
      // each taking all shares but one.
      std::string buyer = std::string(plan.owner) == "demo" ? "alice" : "demo";
      if (!client_.Join(buyer, kSingleMatchLottery, plan.pid, c, c.shares - 1, error)) return false;
    }
    return true;
  }

  // Chase plans in every state of their periods.
  bool Plans(int fromEnd, const IssueView& issue, std::string& error) {
    // Runs in History's order, with fromEnd falling. Plan B from 10 meets the fixed draw at 9, and
    // the id of the plan from 5 is kept for case 4 to stop. Plan A from 3 meets the draw at 2, and
    // the plan from 1 is kept for Present.
    int64_t mid = 0;
    switch (fromEnd) {
      case 10:  // stops after its win
        return DemoNeeds(6 * 800, error) &&
               client_.Chase(std::string("user=demo&pid=135&periods=6&isstop=1&code=") + kPlanB,
                             mid, error);
      case 6:  // started after the issue stopped taking projects: the first period fails
        return At(issue.et - 150 * kMinute, error) && DemoNeeds(4 * 200, error) &&
               client_.Chase("user=demo&pid=1&periods=4&code=05,10,15,20,25|03,06", mid, error);
      case 5:
        if (!DemoNeeds(5 * 200, error) ||
            !client_.Chase("user=demo&pid=1&periods=5&code=07,14,21,28,35|05,10", mid, error))
          return false;
        stopPlan_ = mid;
        return true;
      case 4:  // stopped whole
        return client_.StopChase("demo", false, stopPlan_, 0, error);
      case 3:  // runs on past the present
        return DemoNeeds(10 * 200, error) &&
               client_.Chase(std::string("user=demo&pid=1&periods=10&code=") + kPlanA, mid, error);
      case 2:
        return client_.Chase("user=alice&pid=100&periods=8&code=01,05,09,12", mid, error);
      case 1:
        if (!DemoNeeds(5 * 600, error) ||
            !client_.Chase("user=demo&pid=100&periods=5&code=02,07,11", mid, error))
          return false;
        onePeriodPlan_ = mid;
        return true;
      default:
        return true;
    }
  }

  // The current issue: every state of the hall, demo's own projects among them.
  bool Present(std::string& error) {
    IssueView issue = Active();
    const std::string& exp = issue.exp;
    // Projects start half an hour after the issue opens. next adds a minute before each one, so
    // their creation times are distinct and follow this order.
    std::time_t t = issue.st + 30 * kMinute;
    auto next = [&] { return At(t += kMinute, error); };
    // c is overwritten by every Create, so each Join right after a Create refers to the project
    // just made.
    Created c;

    // The file to come is one with the additional bet: the single-bet hall lists
    // it with the basic ones, and the filter's upload window (basic play only)
    // keeps offering demo's own new projects alone.
    Offer upload;
    upload.owner = "demo";
    upload.exp = exp;
    upload.pid = 99;
    upload.fileBets = 10;
    upload.title = "追加单式稍后上传";
    // secret copies upload's owner and exp, but for pid 3 it carries an 8-bet code now, with
    // fileBets back at 0.
    Offer secret = upload;
    secret.pid = 3;
    secret.fileBets = 0;
    secret.code = BetFile(*FindPlay(28, 3), 8, 3);
    secret.shares = 8;
    secret.self = 2;
    secret.secret = true;
    secret.title = "单式保密方案";
    if (!next() || !client_.Create(upload, c, error) || !next() ||
        !client_.Create(secret, c, error) || !client_.Join("bob", 28, 3, c, 1, error))
      return false;

    Offer open = Compound("demo", exp, 2, 1);
    open.shares = 21;
    open.self = 2;
    if (!next() || !client_.Create(open, c, error) || !client_.Join("alice", 28, 1, c, 3, error))
      return false;
    Offer guaranteed = Compound("demo", exp, 1, 1);
    guaranteed.shares = 12;
    guaranteed.self = 2;
    guaranteed.guarantee = 3;
    if (!next() || !client_.Create(guaranteed, c, error)) return false;
    // Uses five times the multiple; alice buys every share except the owner's 2.
    Offer full = Compound("demo", exp, 6, 5);
    full.self = 2;
    if (!next() || !client_.Create(full, c, error) ||
        !client_.Join("alice", 28, 1, c, c.shares - 2, error))
      return false;
    Offer dropped = Compound("demo", exp, 4, 1);
    if (!next() || !client_.Create(dropped, c, error) || !client_.Join("bob", 28, 1, c, 1, error) ||
        !client_.CancelProject("demo", 1, c.id, error))
      return false;
    Offer bankers = Compound("demo", exp, 0, 1);
    bankers.pid = 135;
    bankers.code = "[D:05][T:10,15,20,25,30]|[D:07][T:01,03]";
    Offer extra = Compound("demo", exp, 0, 1);
    extra.pid = 100;
    extra.code = "02,07,11";
    Offer additional = Compound("demo", exp, 1, 1);
    additional.pid = 98;
    additional.shares = 9;
    for (const Offer& offer : {bankers, extra, additional})
      if (!next() || !client_.Create(offer, c, error)) return false;

    // Other initiators: every play, one project of more than 1000 yuan.
    Offer big = Compound("alice", exp, 0, 2);
    big.code = "01,02,03,04,05,06,07,08|01,02,03,04";
    big.shares = 100;
    big.self = 10;
    big.title = "千元大复式";
    if (!next() || !client_.Create(big, c, error) || !client_.Join("demo", 28, 1, c, 2, error) ||
        !client_.Join("bob", 28, 1, c, 20, error))
      return false;
    // files[1] and files[2] are copies of files[0], keeping its exp and fileBets 0 until
    // overwritten. files[3] is built fresh from Compound.
    Offer files[4];
    files[0] = upload;
    files[0].owner = "bob";
    files[0].pid = 99;
    files[0].fileBets = 0;
    files[0].code = BetFile(*FindPlay(28, 99), 6, 7);
    files[0].title = "追加单式";
    files[1] = files[0];
    files[1].owner = "alice";
    files[1].pid = 101;
    files[1].code = BetFile(*FindPlay(28, 101), 5, 2);
    files[1].title = "附加单式";
    files[2] = files[0];
    files[2].owner = "alice";
    files[2].pid = 3;
    files[2].code = BetFile(*FindPlay(28, 3), 80, 5);
    files[2].packed = true;
    files[2].shares = 20;
    files[2].title = "大单式压缩上传";
    files[3] = Compound("bob", exp, 0, 1);
    files[3].pid = 143;
    files[3].code = kPlanB;
    for (const Offer& offer : files) {
      if (!next() || !client_.Create(offer, c, error) ||
          !client_.Join("demo", 28, offer.pid, c, 1, error))
        return false;
    }

    // Three pages of the basic play's hall, in every state.
    std::vector<std::string> owners = {"alice", "bob"};
    owners.insert(owners.end(), std::begin(kInitiators), std::end(kInitiators));
    for (int k = 0; k < 132; ++k) {
      // Owners cycle through eight names. Shares run 10, 15, 20 and self runs 1 to 4. Guarantee is
      // 4 on every fifth project, and secret is set where k % 11 == 3.
      Offer offer = Compound(owners[static_cast<size_t>(k) % owners.size()], exp, k, 1 + k % 3);
      offer.shares = 10 + k % 3 * 5;
      offer.self = 1 + k % 4;
      offer.guarantee = k % 5 == 1 ? 4 : 0;
      offer.secret = k % 11 == 3;
      // alice buys into bob's projects and bob into all the others, so the buyer is never the
      // owner.
      const std::string& buyer = offer.owner == "bob" ? "alice" : "bob";
      if (!next() || !client_.Create(offer, c, error)) return false;
      // The shares still unclaimed. For k = 1 with 15 shares: self 2 and guarantee 4 leave 15 − 2
      // − 4 = 9, and case 1 buys 9 + 4 = 13.
      int64_t left =
          c.shares - std::min(offer.self, c.shares) - std::min(offer.guarantee, c.shares);
      // k % 6 sets the hall state. Case 1 is sold out, including the guaranteed part. Cases 2 and
      // 4 sell half the free shares. Case 5 cancels only where k % 12 == 5. Cases 0 and 3 stay
      // untouched.
      switch (k % 6) {
        case 1:  // full
          if (!client_.Join(buyer, 28, 1, c, left + std::min(offer.guarantee, c.shares), error))
            return false;
          break;
        case 2:
        case 4:
          if (!client_.Join(buyer, 28, 1, c, left / 2, error)) return false;
          break;
        case 5:
          if (k % 12 == 5 && !client_.CancelProject(offer.owner, 1, c.id, error)) return false;
          break;
        default:
          break;
      }
      // Demo buys one share in projects k = 8, 33, 58, 83 and 108.
      if (k % 25 == 8 && !client_.Join("demo", 28, 1, c, 1, error)) return false;
    }

    // Football of the current period, not drawn yet.
    struct Pick {
      const char* owner;
      int pid;
      const char* code;
      const char* gname;
      bool fill;
    };
    // These are projects of the current period, not yet drawn. With fill, the buyer takes all
    // shares but one; otherwise a single share.
    for (const Pick& p : {Pick{"demo", 34, "1:[胜,平]/2:[负]/4:[胜]", "2串1", false},
                          Pick{"alice", 51, "3:[胜-胜,平-胜]/6:[负-负]", "单关", true},
                          Pick{"bob", 42, "5:[1:0,2:1]/7:[0:0]/9:[胜其他]", "单关", true}}) {
      if (!next() || !client_.Match(p.owner, p.pid, p.code, p.gname, "", 0, c, error)) return false;
      const char* buyer = std::string(p.owner) == "demo" ? "bob" : "demo";
      if (!client_.Join(buyer, kSingleMatchLottery, p.pid, c, p.fill ? c.shares - 1 : 1, error))
        return false;
    }

    // One pending period of the newest plan is stopped by its owner.
    std::vector<Row> periods;
    if (!client_.ChasePeriods("demo", onePeriodPlan_, periods, error)) return false;
    // Scans back from the last period, so the latest one with cstate "0" is stopped, a minute
    // after the last project.
    for (auto it = periods.rbegin(); it != periods.rend(); ++it)
      if (it->at("cstate") == "0")
        return next() && client_.StopChase("demo", true, 0, std::stoll(it->at("id")), error);
    error = "the newest chase plan has no pending period";
    return false;
  }

  // Brings every account's available money to what the demo promises.
  bool TopUp(std::string& error) {
    // Runs after all spending, so each account is compared against its final um; any shortfall is
    // paid in as FenShort text.
    for (const SeedUser& user : kUsers) {
      int64_t missing = user.availableFen - Available(user.name);
      if (missing < 0) {
        error = std::string("the demo left ") + user.name + " more than it promises";
        return false;
      }
      if (missing > 0 && !client_.Money(user.name, 20, FenShort(missing), error)) return false;
    }
    return true;
  }

  Service& service_;
  SeedClient client_;
  // end_ is the moment seeding began and base_ that moment rounded down to the minute. start_ lies
  // 120 days before base_, currentEt_ is the close of the current issue, and clock_ is the last
  // time At moved to.
  std::time_t end_ = 0, base_ = 0, start_ = 0, currentEt_ = 0, clock_ = 0;
  // Plan ids passed between steps: stopPlan_ goes from Plans case 5 to case 4, and onePeriodPlan_
  // from case 1 to Present.
  int64_t stopPlan_ = 0, onePeriodPlan_ = 0;
};

// True only when no user exists yet; otherwise error names the seed that was asked for.
bool EmptyDatabase(Service& service, const char* seed, std::string& error) {
  bool empty = service.WithDb(
      [](Db& db, PasswordChecker&) { return db.ScalarInt("SELECT COUNT(*) FROM users") == 0; });
  if (!empty)
    error =
        std::string("the database already has accounts; --seed ") + seed + " needs a new database";
  return empty;
}

}  // namespace

// Refuses unless the database has no users, then runs the whole demo scenario.
bool SeedDemo(Service& service, std::string& error) {
  if (!EmptyDatabase(service, "demo", error)) return false;
  DemoSeed seed(service);
  return seed.Run(error);
}

// Unlike SeedDemo, this leaves the clock where the service has it: the calendar starts two days
// ahead, and every project is created at the present.
bool SeedHall(Service& service, std::string& error) {
  if (!EmptyDatabase(service, "hall10k", error)) return false;
  SeedClient client(service);
  std::time_t now = ParseTimeText(service.NowText()).value_or(std::time(nullptr));
  service.WithDb([&](Db& db, PasswordChecker&) {
    Transaction tx(db);
    StartCalendar(db, kSuperLotto, TimeText(now + 2 * kDay));
    EnsureUpcoming(db, kSuperLotto, 2);
    tx.Commit();
    return true;
  });
  std::string exp =
      service.WithDb([](Db& db, PasswordChecker&) { return ActiveIssue(db, kSuperLotto); });
  // Nine owners; each is registered and then paid in with "100000".
  std::vector<std::string> owners = {"demo", "alice", "bob"};
  owners.insert(owners.end(), std::begin(kInitiators), std::end(kInitiators));
  for (const std::string& owner : owners) {
    if (!client.Register(owner, "彩民", "", error) || !client.Money(owner, 20, "100000", error))
      return false;
  }
  // Bet files: the hall opens on the page of that play.
  const PlayInfo& singleBets = *FindPlay(kSuperLotto, 3);
  // k % 9 spreads the 10000 projects over the nine owners: 1112 for demo and 1111 for each of the
  // others. Bet counts cycle from 1 to 5 and multiples from 1 to 3, and k goes to BetFile as its
  // third argument.
  for (int k = 0; k < 10000; ++k) {
    Offer offer;
    offer.owner = owners[static_cast<size_t>(k) % owners.size()];
    offer.exp = exp;
    offer.pid = 3;
    offer.code = BetFile(singleBets, 1 + k % 5, k);
    offer.multiple = 1 + k % 3;
    offer.shares = 10;
    offer.title = kTitles[k % 8];
    Created created;
    if (!client.Create(offer, created, error)) return false;
  }
  return true;
}

}  // namespace zer::sandbox
