#pragma once
// Football single-match projects: the project's code read as one purchase row
// per chosen match, each choice coded by the play's rule and compared with the
// match's coded result, and the summary line and grid rows of the bet frame
// (TTzDetial) and the award frame (TfAwardDetial) as markup.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ecDefine.h"
#include "core/protocol/uParseXml.h"

namespace zer {

inline constexpr int kSingleMatchLottery = 9;
// A choice that hits is drawn in this colour.
inline constexpr const char* kHitColor = "#FF0000";

// The play's index in the match-file request (0 to 4); -1 for any other play.
int MatchPlayIndex(int play);
// The code of a choice or result text under the play; nothing for a text the
// play does not know (it never counts as the result).
std::optional<int> MatchChoiceCode(int play, std::string_view text);
// The play's result text and odds of a match.
std::string MatchResultText(const TBDSearchInfo& match, int play);
double MatchOdds(const TBDSearchInfo& match, int play);

// A code holds at most this many matches and choices a match; the rest is
// left out (a period has far fewer matches, a play far fewer choices).
inline constexpr size_t kMaxChosenMatches = 100;
inline constexpr size_t kMaxChoicesPerMatch = 32;

struct TChosenMatch {
  int number = 0;
  std::vector<std::string> choices;
};
// "3:[胜,平]/5:[负]": the matches at "/", the number before the first ":", the
// choices between the brackets at ",". Empty pieces are left out.
std::vector<TChosenMatch> ParseChosenMatches(std::string_view code);

// One chosen match of the project.
struct TBdMyPurchase {
  int number = 0;
  bool found = false;  // the period's results hold the match
  std::string exp;
  std::string title;
  int rq = 0;
  std::string half;  // half-time score
  std::string full;  // full-time score
  std::vector<std::string> choices;
  bool banker = false;
  std::vector<std::optional<int>> choiceCodes;
  std::optional<int> resultCode;
  double odds = 0;
};

struct TBdPurchase {
  std::vector<TBdMyPurchase> rows;
  std::string passType;  // gname: "单关", "3串1", ...
  bool noDuplicates = false;
  int multiple = 0;
};

// The purchase rows of the project from the period's results and match list.
TBdPurchase BuildMatchPurchase(const TSingleProjectInfo& p, const TBdSearchInfos& matches,
                               const ArrayGameRecord& games);

// Settled with a prize or with settled matches.
bool IsMatchProjectDrawn(const TSingleProjectInfo& p);
// Odds below 0.0001 count as none (a match without odds).
bool OddsAreZero(double odds);
// A choice hits when its code is the match's result; without odds every choice
// of a drawn project hits (the match counts at odds 1).
bool ChoiceHits(const TBdMyPurchase& row, size_t choice, bool drawn);

enum class TMatchFrame { Bets, Award };
std::string MatchSummaryLine(const TSingleProjectInfo& p, TMatchFrame frame);
using TMatchGridRow = std::array<std::string, 8>;
TMatchGridRow MatchGridRow(const TBdMyPurchase& row, const TSingleProjectInfo& p,
                           TMatchFrame frame);

}  // namespace zer
