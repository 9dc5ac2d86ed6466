/*
 * Parses, counts, creates and settles football single-match projects. ParseMatchPicks turns a code
 * text into picks checked against the play's choice list, and PassSize reads the pass.
 * CountMatchBets enumerates every pass-sized combination that holds all bankers to count the bets
 * and, given results, the winning bets and their prize at multiple 1. CreateMatchProject runs
 * these checks before pricing, inserting the project and freezing the initiator's own shares.
 * SettleMatchProjects reruns them against the period's generated results and pays each ticketed
 * project through PayPrize.
 */
#include "Football.h"

#include <algorithm>
#include <functional>
#include <set>

#include "CodeRules.h"
#include "Db.h"
#include "Draw.h"
#include "FootballData.h"
#include "Money.h"
#include "Plays.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

// The share of each winning bet's odds payout that is paid, applied in CountMatchBets.
constexpr int64_t kPayoutPercent = 65;

// The valid choice texts per play id. Any pid not listed falls back to win/draw/lose, so parsing
// and results must use the same mapping.
const std::vector<std::string>& ChoicesOf(int pid) {
  static const std::vector<std::string> kWinDrawLose = {"胜", "平", "负"};
  static const std::vector<std::string> kGoals = {"0", "1", "2", "3", "4", "5", "6", "7+"};
  static const std::vector<std::string> kUpDown = {"上+单", "上+双", "下+单", "下+双"};
  static const std::vector<std::string> kScores = {
      "胜其他", "1:0",    "2:0", "2:1", "3:0", "3:1", "3:2",    "4:0", "4:1",
      "4:2",    "平其他", "0:0", "1:1", "2:2", "3:3", "负其他", "0:1", "0:2",
      "1:2",    "0:3",    "1:3", "2:3", "0:4", "1:4", "2:4"};
  static const std::vector<std::string> kHalfFull = {"胜-胜", "胜-平", "胜-负", "平-胜", "平-平",
                                                     "平-负", "负-胜", "负-平", "负-负"};
  switch (pid) {
    case 40:
      return kGoals;
    case 41:
      return kUpDown;
    case 42:
      return kScores;
    case 51:
      return kHalfFull;
    default:
      return kWinDrawLose;
  }
}

// Keeps empty pieces: "a,,b" gives three pieces, and "" gives one empty piece. Looping while start
// <= size makes a trailing separator yield a final empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Linear search by match order. It returns null when the period has no result for that order,
// which makes the bet lose.
const MatchResult* ResultFor(const std::vector<MatchResult>& results, int order) {
  for (const MatchResult& r : results)
    if (r.order == order) return &r;
  return nullptr;
}

}  // namespace

bool ParseMatchPicks(int pid, std::string_view text, std::vector<MatchPick>& picks,
                     std::string& error) {
  picks.clear();
  // An empty text is no picks, which is how a project without bankers parses its dm.
  if (text.empty()) return true;
  const std::vector<std::string>& allowed = ChoicesOf(pid);
  std::set<int> seen;
  for (std::string_view entry : Split(text, '/')) {
    size_t colon = entry.find(':');
    MatchPick pick;
    // Without a colon the number is empty, and the entry is refused just below.
    std::string number(entry.substr(0, colon == std::string_view::npos ? 0 : colon));
    bool numeric =
        !number.empty() && number.size() <= 3 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Needs at least "N:[" and a closing "]": "3:[负]" passes, while "3:[" and "3负" do not. "3:[]"
    // passes here but fails below, because its one empty choice is not allowed.
    if (!numeric || entry.size() < colon + 3 || entry[colon + 1] != '[' || entry.back() != ']') {
      error = "场次选择格式不正确：" + std::string(entry);
      return false;
    }
    // At most three digits, so stoi cannot overflow here.
    pick.order = std::stoi(number);
    // Orders outside 1..kSingleMatches and a match picked twice are both refused through the seen
    // set.
    if (pick.order < 1 || pick.order > kSingleMatches || !seen.insert(pick.order).second) {
      error = "场次不正确：" + number;
      return false;
    }
    std::set<std::string> chosen;
    for (std::string_view choice : Split(entry.substr(colon + 2, entry.size() - colon - 3), ',')) {
      std::string text(choice);
      if (std::find(allowed.begin(), allowed.end(), text) == allowed.end() ||
          !chosen.insert(text).second) {
        error = "第" + number + "场的选项不正确：" + text;
        return false;
      }
      pick.choices.push_back(text);
    }
    picks.push_back(pick);
  }
  return true;
}

// Accepts only "单关" or one digit 2 to 8 followed by "串1". E.g. "3串1" gives 3, while "9串1", "3串2"
// and "13串1" give 0.
int PassSize(std::string_view gname) {
  if (gname == "单关") return 1;
  size_t mark = gname.find("串1");
  if (mark == 1 && gname.size() == 1 + std::string_view("串1").size() && gname[0] >= '2' &&
      gname[0] <= '8')
    return gname[0] - '0';
  return 0;
}

bool CountMatchBets(int pid, const std::vector<MatchPick>& picks,
                    const std::vector<MatchPick>& bankers, int pass,
                    const std::vector<MatchResult>* results, MatchBets& out, std::string& error) {
  out = {};
  // A pass of 0 from an unrecognised gname is refused here, as are fewer picks than the pass
  // needs.
  if (pass < 1 || static_cast<int>(picks.size()) < pass) {
    error = "所选场次不够过关方式的要求！";
    return false;
  }
  // A banker repeats a pick exactly.
  std::vector<bool> isBanker(picks.size(), false);
  for (const MatchPick& banker : bankers) {
    auto it = std::find_if(picks.begin(), picks.end(), [&](const MatchPick& p) {
      return p.order == banker.order && p.choices == banker.choices;
    });
    // Bankers are refused outright for a single pass, since every bet there is one match.
    if (it == picks.end() || pass == 1) {
      error = "胆码必须是所选场次之一，且单关不设胆！";
      return false;
    }
    isBanker[static_cast<size_t>(it - picks.begin())] = true;
  }
  // At least one slot must be left for non-bankers: pass 3 allows at most 2 bankers.
  if (static_cast<int>(bankers.size()) >= pass && pass > 1) {
    error = "胆码场次必须少于过关场次！";
    return false;
  }
  // Every combination of `pass` picks that holds all bankers; in each, every
  // way of taking one choice per match is a bet, and the one that takes each
  // match's result (when there is one) wins.
  std::vector<size_t> chosen;
  // Builds index combinations in increasing order. E.g. picks with 2, 1 and 3 choices at pass 2
  // give 2 + 6 + 3 = 11 bets.
  std::function<void(size_t)> combine = [&](size_t start) {
    if (static_cast<int>(chosen.size()) < pass) {
      for (size_t i = start; i < picks.size(); ++i) {
        chosen.push_back(i);
        combine(i + 1);
        chosen.pop_back();
      }
      return;
    }
    // A combination missing any banker adds no bets.
    for (size_t i = 0; i < picks.size(); ++i)
      if (isBanker[i] && std::find(chosen.begin(), chosen.end(), i) == chosen.end()) return;
    int64_t bets = 1;
    // Without results won starts false, so creation only counts bets and never prices them.
    bool won = results != nullptr;
    // Odds are hundredths multiplied over up to eight matches, which can pass 64 bits, so the
    // product and its scale are kept in 128 bits.
    __int128 odds = 1, scale = 1;
    for (size_t index : chosen) {
      const MatchPick& pick = picks[index];
      bets *= static_cast<int64_t>(pick.choices.size());
      const MatchResult* result = results ? ResultFor(*results, pick.order) : nullptr;
      won = won && result &&
            std::find(pick.choices.begin(), pick.choices.end(), result->ResultOf(pid)) !=
                pick.choices.end();
      if (won) odds *= result->OddsOf(pid);
      scale *= 100;
    }
    out.bets += bets;
    if (won) {
      // 2 yuan times the odds (in hundredths) times 65%, in fen, cut to the fen.
      ++out.winning;
      // E.g. odds 2.00 and 3.50: 200 × 350 × 2 × 65 / 10000 gives 910 fen, which is 2 yuan × 7 ×
      // 65%.
      out.prizeFen += static_cast<int64_t>(odds * 2 * kPayoutPercent / scale);
    }
  };
  combine(0);
  // Checked after the full enumeration, on the total over all combinations.
  if (out.bets > kMaxBetsPerCode) {
    error = "投注超过10000注！";
    return false;
  }
  return true;
}

std::optional<std::string> CreateMatchProject(Db& db, const NewMatchProject& order,
                                              const std::string& now, int64_t& id) {
  const PlayInfo* play = FindPlay(kSingleMatchLottery, order.pid);
  if (!play) return "不支持该玩法！";
  Stmt times(db, "SELECT f, r, u FROM issue_times WHERE lotid = ? AND exp = ? AND pid = ?");
  times.BindAll(kSingleMatchLottery, order.exp, order.pid);
  if (!times.Step()) return "该期号不存在！";
  // A plain text comparison of now with the f deadline. At or past it, creation is closed.
  if (now >= times.Text(0)) return "本期方案发起已截止！";
  std::vector<MatchPick> picks, bankers;
  std::string error;
  if (!ParseMatchPicks(order.pid, order.code, picks, error) ||
      !ParseMatchPicks(order.pid, order.dm, bankers, error))
    return error;
  MatchBets bets;
  if (!CountMatchBets(order.pid, picks, bankers, PassSize(order.gname), nullptr, bets, error))
    return error;
  if (order.multiple < 1 || order.multiple > kMaxMultiple) return "投注倍数不正确！";
  // The price per bet is in yuan, hence × 100 to get fen. E.g. 11 bets at 2 yuan, multiple 3, give
  // 6600 fen.
  int64_t amountFen = bets.bets * play->priceYuan * order.multiple * 100;
  // Shares of 0 mean one share per bet.
  int64_t shares = order.shares == 0 ? bets.bets : order.shares;
  if (shares < 1 || shares > kMaxShares || order.self < 1 || order.self > shares)
    return "份数不正确！";
  // Each share must cost a whole number of fen: 600 fen splits into 4 shares of 150, but 7 shares
  // are refused.
  if (amountFen % shares != 0) return "方案金额不能按份数均分到分，请调整份数！";
  int64_t shareFen = amountFen / shares;
  ProjectRow row;
  row.lotid = kSingleMatchLottery;
  row.pid = order.pid;
  row.exp = order.exp;
  row.userId = order.userId;
  row.ftime = now;
  row.tl = order.title;
  row.ct = "北京单场精选";
  row.myuser = "all";
  row.amFen = amountFen;
  row.an = shares;
  // The stored share price is in li, converted from fen by kLiPerFen.
  row.pmLi = shareFen * kLiPerFen;
  row.bs = order.multiple;
  row.hn = order.self;
  row.isup = 1;
  row.code = order.code;
  row.gname = order.gname;
  row.dm = order.dm;
  row.bets = bets.bets;
  row.rDeadline = times.Text(1);
  row.uDeadline = times.Text(2);
  // Only the initiator's own shares are frozen. The freeze comes after the insert because its
  // reference is built from the loaded project.
  int64_t cost = order.self * shareFen;
  id = InsertProject(db, row, cost);
  Project project = *LoadProject(db, id);
  if (!ApplyMove(db, order.userId, Move::Freeze, cost, ProjectRef(project, "发起方案"), now))
    return "您的账户余额不足！";
  CompleteIfFull(db, project, now);
  return std::nullopt;
}

void SettleMatchProjects(Db& db, const std::string& exp, const std::string& now, int& projects,
                         int& winning, int64_t& prizeFen) {
  std::vector<MatchResult> results = ResultsOf(exp);
  std::vector<int64_t> ids;
  {
    Stmt stmt(db,
              "SELECT id FROM projects WHERE lotid = ? AND exp = ? AND state = ? AND issuc = 1 "
              "AND ispj = 0 ORDER BY id");
    stmt.BindAll(kSingleMatchLottery, exp, static_cast<int>(ProjectState::Bought));
    while (stmt.Step()) ids.push_back(stmt.Int(0));
  }
  for (int64_t id : ids) {
    std::optional<Project> p = LoadProject(db, id);
    std::vector<MatchPick> picks, bankers;
    MatchBets bets;
    // A code that no longer parses leaves bets at zero, so the project is still settled, with no
    // prize.
    std::string error;
    if (ParseMatchPicks(p->pid, p->code, picks, error) &&
        ParseMatchPicks(p->pid, p->dm, bankers, error))
      CountMatchBets(p->pid, picks, bankers, PassSize(p->gname), &results, bets, error);
    // The prize from CountMatchBets is at multiple 1 and is scaled by the project's multiple here.
    int64_t prize = bets.prizeFen * p->bs;
    PayPrize(db, id, prize, bets.winning, "中奖:" + std::to_string(bets.winning) + ";", now);
    ++projects;
    if (prize > 0) ++winning;
    prizeFen += prize;
  }
}

}  // namespace zer::sandbox
