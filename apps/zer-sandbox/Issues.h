#pragma once
// The issues (draw periods) of the lotteries that run on the service's calendar:
// three draws a week, one every 56 hours from the first issue on. Each issue
// opens when the one before it closes; its plays' deadlines lie a few hours
// before its close.

#include <string>

namespace zer::sandbox {

class Db;

constexpr long kIssueSpacing = 56 * 3600;

// Starts a lottery's calendar with an active issue closing at et (empty calendar only).
void StartCalendar(Db& db, int lotid, const std::string& et);

// Adds issues after the last one until `count` issues follow the active one;
// the number added.
int EnsureUpcoming(Db& db, int lotid, int count);

// The issue on sale now, or "".
std::string ActiveIssue(Db& db, int lotid);

// The issue number for an issue closing at et, given the number before it
// ("" for the first): "yyyy" and the draw's number in that year.
std::string IssueNumberAfter(const std::string& previous, const std::string& et);

}  // namespace zer::sandbox
