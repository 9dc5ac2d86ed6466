/*
 * Carries out everything due up to a given time. NextDue runs four queries for the earliest
 * pending subscription deadline, upload deadline, issue close and chase purchase. AdvanceTimeline
 * runs that one step in its own committed transaction, then asks again until nothing is due at or
 * before now. Asking afresh after each step lets a step see what the previous one changed, such as
 * an issue opened by a close that makes chase periods due.
 */
#include "Timeline.h"

#include <optional>
#include <vector>

#include "Chases.h"
#include "Db.h"
#include "Issues.h"
#include "Projects.h"
#include "Tickets.h"

namespace zer::sandbox {

namespace {

// Issues kept ahead of the one on sale, so initiators and chase plans can pick them.
constexpr int kUpcomingIssues = 2;

// The declaration order decides ties between candidates at the same moment.
enum class Step { CloseSale, UploadDeadline, CloseIssue, BuyPeriod };

struct Due {
  std::string time;
  Step step;
  int64_t id = 0;  // project or chase period
  // lotid and exp are filled only for CloseIssue, and id is then left 0.
  int lotid = 0;
  std::string exp;
};

// The earliest of the candidates; among equal moments the order of Step.
void Consider(std::optional<Due>& best, Stmt& stmt, Step step) {
  // Each query returns at most one row, the earliest of its kind.
  if (!stmt.Step()) return;
  Due due{stmt.Text(0), step, 0, 0, {}};
  if (step == Step::CloseIssue) {
    due.lotid = static_cast<int>(stmt.Int(1));
    due.exp = stmt.Text(2);
  } else {
    due.id = stmt.Int(1);
  }
  // The strict < keeps the earlier-considered candidate on a tie. With the calling order, a sale
  // close at a given moment runs before an upload deadline, an issue close and a chase purchase at
  // the same moment. Times are compared as text, so this holds only while the stored texts sort
  // like the moments they name.
  if (!best || due.time < best->time) best = due;
}

std::optional<Due> NextDue(Db& db, const std::string& now) {
  std::optional<Due> best;
  Stmt sale(db,
            "SELECT r_deadline, id FROM projects WHERE state = 0 AND sale_closed = 0 AND "
            "r_deadline <= ? ORDER BY r_deadline, id LIMIT 1");
  sale.Bind(1, now);
  Consider(best, sale, Step::CloseSale);
  Stmt upload(db,
              "SELECT u_deadline, id FROM projects WHERE state = 0 AND isup = 0 AND "
              "u_deadline <= ? ORDER BY u_deadline, id LIMIT 1");
  upload.Bind(1, now);
  Consider(best, upload, Step::UploadDeadline);
  Stmt issue(db,
             "SELECT et, lotid, exp FROM issues WHERE closed = 0 AND et <= ? ORDER BY et, lotid "
             "LIMIT 1");
  issue.Bind(1, now);
  Consider(best, issue, Step::CloseIssue);
  Stmt period(db,
              "SELECT i.st, c.id FROM chase_periods c JOIN chases h ON h.mid = c.mid JOIN issues i "
              "ON i.lotid = h.lotid AND i.exp = c.exp WHERE c.cstate = 0 AND i.active = 1 AND "
              "i.st <= ? ORDER BY i.st, c.id LIMIT 1");
  period.Bind(1, now);
  Consider(best, period, Step::BuyPeriod);
  return best;
}

void CloseIssue(Db& db, const Due& due, size_t maxCodeBytes, TimelineReport& report) {
  // Projects still open have passed both their deadlines by now.
  std::vector<int64_t> open, bought;
  {
    Stmt stmt(db, "SELECT id, state FROM projects WHERE lotid = ? AND exp = ? AND issuc = 0");
    stmt.BindAll(due.lotid, due.exp);
    // State Open goes to open and any other state to bought; bought projects are checked again
    // below before ticketing.
    while (stmt.Step())
      (stmt.Int(1) == static_cast<int>(ProjectState::Open) ? open : bought).push_back(stmt.Int(0));
  }
  for (int64_t id : open) {
    std::optional<Project> p = LoadProject(db, id);
    // CloseSale returns true when the project failed. A project still Open afterwards is failed
    // for lacking codes.
    bool failed = CloseSale(db, *p, due.time);
    if (!failed && p->state == ProjectState::Open) {
      FailWithoutCodes(db, *p, due.time);
      failed = true;
    }
    if (failed)
      ++report.projectsFailed;
    else
      bought.push_back(id);
  }
  for (int64_t id : bought) {
    std::optional<Project> p = LoadProject(db, id);
    // A project whose codes cannot be read stays unticketed and is not counted.
    if (p->state == ProjectState::Bought && TicketProject(db, *p, maxCodeBytes))
      ++report.projectsTicketed;
  }
  report.chaseFailed += FailUnboughtPeriods(db, due.lotid, due.exp, due.time);
  Stmt close(db, "UPDATE issues SET closed = 1, active = 0 WHERE lotid = ? AND exp = ?");
  close.BindAll(due.lotid, due.exp).Run();
  ++report.issuesClosed;
  // The next issue opens: one more is made so that as many still follow it.
  EnsureUpcoming(db, due.lotid, kUpcomingIssues + 1);
  // ?1 binds lotid in both places; the issue with the earliest et among those not closed becomes
  // active.
  Stmt next(db,
            "UPDATE issues SET active = 1 WHERE lotid = ?1 AND exp = (SELECT exp FROM issues "
            "WHERE lotid = ?1 AND closed = 0 ORDER BY et LIMIT 1)");
  next.Bind(1, due.lotid).Run();
  // Counted only when a row actually changed, that is, when an unclosed issue existed.
  if (db.Changes() > 0) ++report.issuesOpened;
}

}  // namespace

void AdvanceTimeline(Db& db, const std::string& now, size_t maxCodeBytes, TimelineReport& report) {
  // Each pass handles exactly one step; the loop ends when no step is due at or before now.
  while (std::optional<Due> due = NextDue(db, now)) {
    Transaction tx(db);
    switch (due->step) {
      case Step::CloseSale: {
        std::optional<Project> p = LoadProject(db, due->id);
        ++report.salesClosed;
        // projectsBought counts only sales that left the project Bought; a project still Open is
        // counted as neither failed nor bought here.
        if (CloseSale(db, *p, due->time))
          ++report.projectsFailed;
        else if (p->state == ProjectState::Bought)
          ++report.projectsBought;
        break;
      }
      case Step::UploadDeadline: {
        std::optional<Project> p = LoadProject(db, due->id);
        FailWithoutCodes(db, *p, due->time);
        ++report.projectsFailed;
        break;
      }
      case Step::CloseIssue:
        CloseIssue(db, *due, maxCodeBytes, report);
        break;
      case Step::BuyPeriod:
        (BuyPeriod(db, due->id, due->time) ? report.chaseBought : report.chaseFailed)++;
        break;
    }
    tx.Commit();
  }
}

}  // namespace zer::sandbox
