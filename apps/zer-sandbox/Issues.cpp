/*
 * Creates the issue rows and per-play deadline rows of calendar lotteries and numbers each issue.
 * StartCalendar seeds an empty calendar with one active issue. EnsureUpcoming then chains inactive
 * issues, each opening when the previous one closes, until enough wait ahead.
 */
#include "Issues.h"

#include <cstdio>

#include "Clock.h"
#include "Db.h"
#include "Plays.h"

namespace zer::sandbox {

namespace {

// Initiation closes three hours before the issue (four for bet files, which
// take longer to check), subscription two, upload one.
void AddIssue(Db& db, int lotid, const std::string& exp, const std::string& st,
              const std::string& et, bool active) {
  Stmt issue(db, "INSERT INTO issues(lotid, exp, st, et, active) VALUES (?, ?, ?, ?, ?)");
  issue.BindAll(lotid, exp, st, et, active ? 1 : 0).Run();
  for (const PlayInfo* play : PlaysOf(lotid)) {
    // With et at 20:00, r and d fall at 18:00, u at 19:00 and f at 17:00, or at 16:00 for
    // SingleBets plays.
    long initiation = play->kind == PlayKind::SingleBets ? 4 * kHour : 3 * kHour;
    std::string subscription = ShiftTime(et, -2 * kHour);
    Stmt times(db, "INSERT INTO issue_times(lotid, exp, pid, r, d, f, u) VALUES (?,?,?,?,?,?,?)");
    times.BindAll(lotid, exp, play->pid, subscription, subscription, ShiftTime(et, -initiation),
                  ShiftTime(et, -kHour));
    times.Run();
  }
}

}  // namespace

std::string IssueNumberAfter(const std::string& previous, const std::string& et) {
  int year = std::stoi(et.substr(0, 4));
  // A 7-digit previous number from the same year counts on by one, so ...061 becomes ...062; a new
  // year restarts at 001. et must start with a four-digit year, or std::stoi throws.
  if (previous.size() == 7 && std::stoi(previous.substr(0, 4)) == year)
    return std::to_string(std::stol(previous) + 1);
  std::optional<std::time_t> t = ParseTimeText(et);
  std::tm parts{};
  if (t) localtime_r(&*t, &parts);
  char buffer[16];
  // A first issue gets the number three draws a week would have reached.
  int ordinal = previous.empty() ? parts.tm_yday * 3 / 7 + 1 : 1;
  std::snprintf(buffer, sizeof buffer, "%04d%03d", year, ordinal);
  return buffer;
}

void StartCalendar(Db& db, int lotid, const std::string& et) {
  AddIssue(db, lotid, IssueNumberAfter("", et), ShiftTime(et, -kIssueSpacing), et, true);
}

int EnsureUpcoming(Db& db, int lotid, int count) {
  int added = 0;
  for (;;) {
    Stmt last(db,
              "SELECT exp, et, (SELECT COUNT(*) FROM issues WHERE lotid = ?1 AND closed = 0 AND "
              "active = 0) FROM issues WHERE lotid = ?1 ORDER BY et DESC LIMIT 1");
    last.Bind(1, lotid);
    // Returns when the lottery has no issue yet (so 0 before StartCalendar) or when enough
    // inactive, unclosed issues exist. The count is read again after each insert.
    if (!last.Step() || last.Int(2) >= count) return added;
    std::string previous = last.Text(0), st = last.Text(1);
    std::string et = ShiftTime(st, kIssueSpacing);
    AddIssue(db, lotid, IssueNumberAfter(previous, et), st, et, false);
    ++added;
  }
}

std::string ActiveIssue(Db& db, int lotid) {
  Stmt stmt(db, "SELECT exp FROM issues WHERE lotid = ? AND active = 1");
  stmt.Bind(1, lotid);
  return stmt.Step() ? stmt.Text(0) : std::string();
}

}  // namespace zer::sandbox
