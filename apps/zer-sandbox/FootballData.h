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

// The matches of a single-match period.
constexpr int kSingleMatches = 10;

// A match's result as the period's draw publishes it: scores, the home side's
// handicap, the result of each play in the texts its choices use, and the odds
// of each play in hundredths.
struct MatchResult {
  int order = 0;
  int halfHome = 0, halfGuest = 0, home = 0, guest = 0;
  int handicap = 0;
  std::string sf, jq, ds, bf, bq;
  int zcrate = 0, jqrate = 0, dsrate = 0, bfrate = 0, bqrate = 0;

  // The result text and the odds of a play (34, 40, 41, 42, 51).
  const std::string& ResultOf(int pid) const;
  int OddsOf(int pid) const;
};

std::vector<MatchResult> ResultsOf(std::string_view period);

// A single-match period's matches as GetMatchInfo rows; results and odds only
// once the period is drawn, scores "0" and odds 0 before.
void AddSingleMatchResults(Rows& rows, std::string_view period, bool drawn);

}  // namespace zer::sandbox
