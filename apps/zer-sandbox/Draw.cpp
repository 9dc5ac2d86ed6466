/*
 * Draws an issue and settles its projects. DrawIssue refuses unknown, unclosed or already drawn
 * issues before opening a Transaction, publishes the numbers, then settles every ticketed project
 * of the issue. Super lotto projects are scored ticket by ticket, priced by PrizeFen and handed to
 * PayPrize. Football periods go to SettleMatchProjects, which also ends in PayPrize. PayPrize
 * records the result, splits the prize over uncancelled subscriptions by shares, credits each user
 * once through ApplyMove and updates the initiator's badges through CountWin. A DbError anywhere
 * in this leaves the Transaction uncommitted, so the whole draw is rolled back.
 */
#include "Draw.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Chases.h"
#include "CodeRules.h"
#include "Db.h"
#include "Football.h"
#include "FootballData.h"
#include "Plays.h"
#include "Prizes.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

// Compared with >=, so a prize of exactly 100000 fen counts one big win and 99999 fen does not.
constexpr int64_t kBigWinFen = 100000;  // 1000 yuan: a win that earns the better badge

// One uncancelled subscription. All of them are read before any update, so the split sees every
// holding at once.
struct Holding {
  int64_t subscriptionId, userId, shares;
};

// The initiator's record as the hall draws it: a silver badge a win, five silver
// make a gold; likewise for the big wins.
void CountWin(Db& db, int64_t userId, int64_t prizeFen) {
  // RETURNING yields the new totals in the same step, so the badges below are worked from counts
  // that already include this win.
  Stmt stmt(db,
            "UPDATE users SET wins = wins + 1, big_wins = big_wins + ?1 WHERE id = ?2 "
            "RETURNING wins, big_wins");
  stmt.BindAll(static_cast<int64_t>(prizeFen >= kBigWinFen ? 1 : 0), userId);
  // No row comes back when the user id is unknown, and then no badge changes.
  if (!stmt.Step()) return;
  int64_t wins = stmt.Int(0), big = stmt.Int(1);
  stmt.Run();
  Stmt badges(db,
              "UPDATE users SET badge_ag = ?, badge_au = ?, badge_agd = ?, badge_aud = ? "
              "WHERE id = ?");
  // Badges are the counts in base five, e.g. 13 wins give 3 silver and 2 gold. Gold is capped at 5
  // and big-win gold at 3, while the silver parts are always the remainder.
  badges.BindAll(wins % 5, std::min<int64_t>(wins / 5, 5), big % 5, std::min<int64_t>(big / 5, 3),
                 userId);
  badges.Run();
}

// Every code of every ticket of the project, in seq order, is scored against the drawn numbers
// into one WinCount, so a multi-ticket project is priced as a whole.
WinCount SuperLottoWins(Db& db, const Project& project, const PlayInfo& play,
                        const DrawnNumbers& drawn) {
  WinCount wins;
  Stmt tickets(db, "SELECT codes FROM tickets WHERE project_id = ? ORDER BY seq");
  tickets.Bind(1, project.id);
  while (tickets.Step()) {
    std::string codes = tickets.Text(0);
    ForEachCode(codes, [&](std::string_view code) {
      CountWins(play, code, drawn, wins);
      return true;
    });
  }
  return wins;
}

// Bought, succeeded and not yet settled projects of the issue, in id order. The ispj = 0 filter is
// what keeps an already paid project from being paid twice.
std::vector<int64_t> TicketedProjects(Db& db, int lotid, const std::string& exp) {
  std::vector<int64_t> ids;
  Stmt stmt(db,
            "SELECT id FROM projects WHERE lotid = ? AND exp = ? AND state = ? AND issuc = 1 AND "
            "ispj = 0 ORDER BY id");
  stmt.BindAll(lotid, exp, static_cast<int>(ProjectState::Bought));
  while (stmt.Step()) ids.push_back(stmt.Int(0));
  return ids;
}

}  // namespace

void PayPrize(Db& db, int64_t projectId, int64_t prizeFen, int64_t winBets, const std::string& zjqk,
              const std::string& now) {
  std::optional<Project> project = LoadProject(db, projectId);
  if (!project) return;
  // Saved even for a zero prize, so the project leaves the ispj = 0 set and no later pass settles
  // it again.
  Stmt save(db, "UPDATE projects SET ispj = 1, prize = ?, win_bets = ?, zjqk = ? WHERE id = ?");
  save.BindAll(prizeFen, winBets, zjqk, projectId).Run();
  // No prize means nothing to split, pay or count as a win.
  if (prizeFen <= 0) return;

  std::vector<Holding> holdings;
  {
    Stmt stmt(db,
              "SELECT id, user_id, shares FROM subscriptions WHERE project_id = ? AND "
              "cancelled = 0 ORDER BY id");
    stmt.Bind(1, projectId);
    while (stmt.Step()) holdings.push_back({stmt.Int(0), stmt.Int(1), stmt.Int(2)});
  }
  std::vector<int64_t> parts;
  int64_t paid = 0;
  // Stays at holdings.size() until the initiator's first subscription is found. Only that one
  // holding takes the remainder.
  size_t initiatorIndex = holdings.size();
  for (size_t i = 0; i < holdings.size(); ++i) {
    // The product can pass 64 bits for a first prize at a high multiple.
    auto part =
        static_cast<int64_t>(static_cast<__int128>(prizeFen) * holdings[i].shares / project->an);
    // Each part is cut toward zero. E.g. 1000 fen over an = 3 with three single shares gives 333
    // each and paid = 999.
    parts.push_back(part);
    paid += part;
    if (initiatorIndex == holdings.size() && holdings[i].userId == project->userId)
      initiatorIndex = i;
  }
  // In that example the initiator's part becomes 334, so the parts add up to prizeFen exactly.
  if (initiatorIndex < parts.size()) parts[initiatorIndex] += prizeFen - paid;

  // Summed per user, so a user with several subscriptions gets one ApplyMove for their total, in
  // user-id order.
  std::map<int64_t, int64_t> byUser;
  for (size_t i = 0; i < holdings.size(); ++i) {
    Stmt share(db, "UPDATE subscriptions SET prize = ? WHERE id = ?");
    share.BindAll(parts[i], holdings[i].subscriptionId).Run();
    byUser[holdings[i].userId] += parts[i];
  }
  StatementRef ref = ProjectRef(*project, "方案中奖奖金");
  // A failed move throws instead of returning, so the enclosing transaction rolls back the whole
  // draw rather than leave a prize half paid.
  for (const auto& [userId, amount] : byUser)
    if (!ApplyMove(db, userId, Move::Prize, amount, ref, now))
      throw DbError("prize of project " + std::to_string(projectId) + " could not be paid");
  // Counted once per winning project, for the initiator only, whatever their share.
  CountWin(db, project->userId, prizeFen);
}

std::optional<std::string> DrawIssue(Db& db, int lotid, const std::string& exp,
                                     const std::string& numbers, const std::string& now,
                                     DrawReport& report) {
  Stmt issue(db, "SELECT closed, oc, et FROM issues WHERE lotid = ? AND exp = ?");
  issue.BindAll(lotid, exp);
  // Refusals are returned before any Transaction exists, so nothing is written for them.
  if (!issue.Step()) return "no issue " + exp + " of lottery " + std::to_string(lotid);
  // closed = 0 means still on sale, and et is quoted to the caller as the sale end.
  if (issue.Int(0) == 0)
    return "issue " + exp + " is still on sale until " + issue.Text(2) + "; it cannot be drawn yet";
  // A non-empty oc holds the published numbers, so a second draw of the same issue is refused.
  if (!issue.Text(1).empty()) return "issue " + exp + " was drawn already: " + issue.Text(1);
  // Football periods take no numbers: the published text is the full-time scores joined by spaces,
  // e.g. "2:1 0:0 1:3".
  if (lotid == kSingleMatchLottery) {
    if (!numbers.empty()) return "a football period is drawn by its match results: no numbers";
    Transaction tx(db);
    // The full-time scores stand for the drawn numbers.
    for (const MatchResult& r : ResultsOf(exp))
      report.numbers += (report.numbers.empty() ? "" : " ") + std::to_string(r.home) + ":" +
                        std::to_string(r.guest);
    Stmt publish(db, "UPDATE issues SET oc = ?, drawn_at = ? WHERE lotid = ? AND exp = ?");
    publish.BindAll(report.numbers, now, lotid, exp).Run();
    SettleMatchProjects(db, exp, now, report.projects, report.winning, report.prizeFen);
    tx.Commit();
    return std::nullopt;
  }
  // Only the super lotto and the football period can be drawn; any other lotid is refused here.
  if (lotid != kSuperLotto) return "lottery " + std::to_string(lotid) + " has no draw";
  std::optional<DrawnNumbers> drawn = ParseDrawnNumbers(numbers);
  if (!drawn)
    return "numbers must be five different front numbers of 01-35 and two different back "
           "numbers of 01-12, as 01,02,03,04,05|06,07";

  // Opened only after the numbers parse, so a malformed text changes nothing.
  Transaction tx(db);
  report.numbers = DrawnText(*drawn);
  Stmt publish(db, "UPDATE issues SET oc = ?, drawn_at = ? WHERE lotid = ? AND exp = ?");
  publish.BindAll(report.numbers, now, lotid, exp).Run();
  for (int64_t id : TicketedProjects(db, lotid, exp)) {
    std::optional<Project> project = LoadProject(db, id);
    const PlayInfo* play = project ? FindPlay(project->lotid, project->pid) : nullptr;
    // A project that fails to load or has an unknown play is skipped. It is neither settled nor
    // counted in the report.
    if (!play) continue;
    WinCount wins = SuperLottoWins(db, *project, *play, *drawn);
    // The prize already includes the project's multiple bs, so PayPrize splits the final amount.
    int64_t prize = PrizeFen(*play, wins, project->bs);
    PayPrize(db, id, prize, wins.Bets(), AwardText(*play, wins), now);
    ++report.projects;
    if (prize > 0) ++report.winning;
    report.prizeFen += prize;
  }
  // Chase periods are settled inside the same transaction, after the projects, with the published
  // text of the numbers.
  report.chasePeriods = SettleChasePeriods(db, lotid, exp, report.numbers, now);
  tx.Commit();
  return std::nullopt;
}

}  // namespace zer::sandbox
