#pragma once
// Match lists and results of the football lotteries. The sandbox has no feed,
// so every period gets a fixed, repeatable set of matches made from its number.

#include <string>
#include <string_view>
#include <vector>

#include "Plays.h"

namespace zer::sandbox {

class Rows;

struct Match {
  int order;
  std::string home;
  std::string guest;
};

std::vector<Match> MatchesOf(std::string_view period, int count);

// Periods are numbers; anything else has no file.
bool IsPeriodText(std::string_view period);

// The period file of lottery 1, 15 or 17 (UTF-8 XML); empty for other lotteries.
std::string PeriodFileXml(int lotid, std::string_view period);
// The match file of a single-match kind ("w1", "w2", ... with h and a).
std::string JustFileXml(std::string_view period);

// The basketball process file: teams with their two rows of four figures.
std::string ProcessFileXml();

// Results of a single-match period as GetMatchInfo rows.
void AddSingleMatchResults(Rows& rows, std::string_view period);

}  // namespace zer::sandbox
