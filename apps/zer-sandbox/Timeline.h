#pragma once
// What the service does as its clock passes each moment: subscription and
// upload deadlines of projects, the close of an issue (tickets out, the next
// issue opens) and the purchase of chase periods for an issue that opened.
// Each step runs in a transaction of its own, in the order of its moment.

#include <cstddef>
#include <string>

namespace zer::sandbox {

class Db;

struct TimelineReport {
  int salesClosed = 0;     // projects at their subscription deadline
  int projectsBought = 0;  // of them bought, with the guarantee or full
  int projectsFailed = 0;  // projects refunded at a deadline
  int issuesClosed = 0;
  int projectsTicketed = 0;
  int issuesOpened = 0;
  int chaseBought = 0;
  int chaseFailed = 0;
};

// Carries out every step due at or before now.
void AdvanceTimeline(Db& db, const std::string& now, size_t maxCodeBytes, TimelineReport& report);

}  // namespace zer::sandbox
