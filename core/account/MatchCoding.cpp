/*
 * Turns a single-match project into purchase rows and renders them as markup. BuildMatchPurchase
 * parses the project's code and banker text with ParseChosenMatches. It takes each match's title
 * from the game list and its result and odds from the period's results, finding both fields
 * through kPlays. It codes every choice and the result with MatchChoiceCode, so ChoiceHits only
 * compares integers. MatchSummaryLine and MatchGridRow then render the built rows with the
 * project's own fields, and their odds and choice cells depend on IsMatchProjectDrawn and
 * OddsAreZero.
 */
#include "core/account/MatchCoding.h"

#include <cmath>

#include "core/common/velFunctions.h"

namespace zer {
namespace {

// One supported play: its id, its index in the match-file request, and member pointers to a match
// record's result text and odds, so the play selects those fields without a switch.
struct TPlayFields {
  int play;
  int index;
  std::string TBDSearchInfo::*result;
  double TBDSearchInfo::*odds;
};

constexpr TPlayFields kPlays[] = {
    {34, 0, &TBDSearchInfo::sf, &TBDSearchInfo::zcrate},
    {40, 3, &TBDSearchInfo::jq, &TBDSearchInfo::jqrate},
    {41, 1, &TBDSearchInfo::ds, &TBDSearchInfo::dsrate},
    {42, 2, &TBDSearchInfo::bf, &TBDSearchInfo::bfrate},
    {51, 4, &TBDSearchInfo::bq, &TBDSearchInfo::bqrate},
};

// Linear search of kPlays; null for any unlisted play, which makes the public lookups return -1,
// an empty text or 0.
const TPlayFields* FieldsOf(int play) {
  for (const TPlayFields& f : kPlays)
    if (f.play == play) return &f;
  return nullptr;
}

constexpr const char* kWinDrawLose[] = {"负", "平", "胜"};  // codes 0, 1, 2
// These three lists are coded from 1 by IndexIn, so the list order is the code order: "上+单" is 1
// and, in kScores, "1:0" is 2.
constexpr const char* kUpDownOddEven[] = {"上+单", "上+双", "下+单", "下+双"};
constexpr const char* kScores[] = {"胜其他", "1:0",    "2:0", "2:1",    "3:0", "3:1", "3:2",
                                   "4:0",    "4:1",    "4:2", "平其他", "0:0", "1:1", "2:2",
                                   "3:3",    "负其他", "0:1", "0:2",    "1:2", "0:3", "1:3",
                                   "2:3",    "0:4",    "1:4", "2:4"};
constexpr const char* kHalfFull[] = {"胜-胜", "胜-平", "胜-负", "平-胜", "平-平",
                                     "平-负", "负-胜", "负-平", "负-负"};

// The code is the index of the exact match plus first, or nothing when no entry equals the text;
// "平其他" is index 10 of kScores, so with first 1 it codes as 11.
template <size_t N>
std::optional<int> IndexIn(const char* const (&list)[N], std::string_view text, int first) {
  for (size_t i = 0; i < N; ++i)
    if (text == list[i]) return static_cast<int>(i) + first;
  return std::nullopt;
}

std::string Esc(std::string_view text) {
  return XmlEscape(text, true);
}

std::string Red(std::string_view markup) {
  return "<FONT color=\"#FF0000\">" + std::string(markup) + "</FONT>";
}

std::string Score(const std::string& score) {
  return score == "0" ? "-:-" : Esc(score);
}

// Empty for a match missing from the results. Without odds, a drawn project shows "1", in line
// with ChoiceHits counting every choice there, and any other project shows "-". The award frame of
// lottery 9 formats the odds as money.
std::string OddsCell(const TBdMyPurchase& row, const TSingleProjectInfo& p, TMatchFrame frame) {
  if (!row.found) return {};
  if (OddsAreZero(row.odds)) return IsMatchProjectDrawn(p) ? "1" : "-";
  if (frame == TMatchFrame::Award && p.lotid == kSingleMatchLottery) return FormatMoney(row.odds);
  return FloatToStr(row.odds);
}

// Each choice gets its own FONT tag, with the hit colour only for a found match; the trailing
// comma is removed, so a row with no choices gives an empty cell.
std::string ChoicesCell(const TBdMyPurchase& row, bool drawn) {
  std::string cell;
  for (size_t i = 0; i < row.choices.size(); ++i) {
    const char* color = row.found && ChoiceHits(row, i, drawn) ? kHitColor : "black";
    cell += "<FONT color=\"" + std::string(color) + "\">" + Esc(row.choices[i]) + "</FONT>,";
  }
  if (!cell.empty()) cell.pop_back();
  return cell;
}

}  // namespace

int MatchPlayIndex(int play) {
  const TPlayFields* f = FieldsOf(play);
  return f ? f->index : -1;
}

std::optional<int> MatchChoiceCode(int play, std::string_view text) {
  switch (play) {
    case 34:
      return IndexIn(kWinDrawLose, text, 0);
    case 40:
      // "7+" codes as 8 and any other text goes to StrToIntDef with 0 as its default, so this play
      // always yields a code.
      return text == "7+" ? 8 : StrToIntDef(text, 0);
    case 41:
      return IndexIn(kUpDownOddEven, text, 1);
    case 42:
      return IndexIn(kScores, text, 1);
    case 51:
      return IndexIn(kHalfFull, text, 1);
    default:
      return std::nullopt;
  }
}

std::string MatchResultText(const TBDSearchInfo& match, int play) {
  const TPlayFields* f = FieldsOf(play);
  return f ? match.*(f->result) : std::string();
}

double MatchOdds(const TBDSearchInfo& match, int play) {
  const TPlayFields* f = FieldsOf(play);
  return f ? match.*(f->odds) : 0;
}

// Splitting runs while start ≤ size, so an empty code or a trailing '/' yields one empty piece
// that the Trim check drops. A piece without ':' keeps its number and gets no choices. "3:[]"
// gives one empty choice, because the comma loop also runs once on an empty string.
std::vector<TChosenMatch> ParseChosenMatches(std::string_view code) {
  std::vector<TChosenMatch> chosen;
  size_t start = 0;
  while (start <= code.size() && chosen.size() < kMaxChosenMatches) {
    size_t end = code.find('/', start);
    if (end == std::string_view::npos) end = code.size();
    const std::string_view piece = code.substr(start, end - start);
    start = end + 1;
    if (Trim(piece).empty()) continue;
    TChosenMatch match;
    const size_t colon = piece.find(':');
    match.number = StrToIntDef(piece.substr(0, colon), 0);
    if (colon != std::string_view::npos) {
      std::string choices;
      for (char c : piece.substr(colon + 1))
        if (c != '[' && c != ']') choices += c;
      size_t from = 0;
      while (from <= choices.size() && match.choices.size() < kMaxChoicesPerMatch) {
        size_t comma = choices.find(',', from);
        if (comma == std::string::npos) comma = choices.size();
        match.choices.push_back(choices.substr(from, comma - from));
        from = comma + 1;
      }
    }
    chosen.push_back(std::move(match));
  }
  return chosen;
}

TBdPurchase BuildMatchPurchase(const TSingleProjectInfo& p, const TBdSearchInfos& matches,
                               const ArrayGameRecord& games) {
  TBdPurchase purchase;
  purchase.passType = p.gname;
  purchase.noDuplicates = p.rr == 1;
  purchase.multiple = p.bs;
  const std::vector<TChosenMatch> bankers = ParseChosenMatches(p.dm);
  size_t nextBanker = 0;
  for (TChosenMatch& chosen : ParseChosenMatches(p.code)) {
    TBdMyPurchase row;
    row.number = chosen.number;
    row.exp = p.exp;
    // Kept when no game has this number or the first game with it lacks a team name.
    row.title = "对阵取消";
    for (const TGameRecord& game : games) {
      if (game.Num != chosen.number) continue;
      if (!game.Home.empty() && !game.Away.empty()) row.title = game.Home + " VS " + game.Away;
      break;
    }
    for (const TBDSearchInfo& match : matches) {
      if (match.ordernum != chosen.number) continue;
      row.found = true;
      row.rq = match.rq;
      row.half = match.bcresult;
      row.full = match.result;
      // The result is coded by the same rule as the choices, so a hit is an equal integer; if the
      // result text cannot be coded, resultCode stays empty and nothing hits.
      row.resultCode = MatchChoiceCode(p.pid, MatchResultText(match, p.pid));
      row.odds = MatchOdds(match, p.pid);
      break;
    }
    for (const std::string& choice : chosen.choices)
      row.choiceCodes.push_back(MatchChoiceCode(p.pid, choice));
    // The bankers come in the order of the matches; an entry of another match
    // waits for its own.
    if (nextBanker < bankers.size() && bankers[nextBanker].number == chosen.number) {
      // A banker mark needs the entry's choices to equal this code's choices in the same order;
      // either way the entry is consumed.
      row.banker = bankers[nextBanker].choices == chosen.choices;
      ++nextBanker;
    }
    row.choices = std::move(chosen.choices);
    purchase.rows.push_back(std::move(row));
  }
  return purchase;
}

bool IsMatchProjectDrawn(const TSingleProjectInfo& p) {
  return p.state > 0 && (p.sgdcount > 0 || p.gm > 0);
}

bool OddsAreZero(double odds) {
  // Written as a negated ≥ so that a NaN odds value also counts as zero.
  return !(std::fabs(odds) >= 0.0001);
}

bool ChoiceHits(const TBdMyPurchase& row, size_t choice, bool drawn) {
  // Without odds the choice index is not checked: every choice hits exactly when the project is
  // drawn.
  if (OddsAreZero(row.odds)) return drawn;
  if (choice >= row.choiceCodes.size()) return false;
  const std::optional<int>& code = row.choiceCodes[choice];
  return code && row.resultCode && *code == *row.resultCode;
}

std::string MatchSummaryLine(const TSingleProjectInfo& p, TMatchFrame frame) {
  std::string line = "<br> 过关方式:" + Red(Esc(p.gname)) +
                     " 去除重复:" + Red(p.rr == 1 ? "是" : "否") +
                     " 投注倍数:" + Red(std::to_string(p.bs) + "倍") +
                     " 投注金额:" + Red(FormatMoney(p.am) + "元");
  // The bet frame gets only the split link; the award frame also shows the prize amount and a
  // second link with target "2".
  if (frame == TMatchFrame::Bets) return line + " <A href =\"1\">拆分明细</A>";
  return line + " 中奖金额:" + Red(FormatMoney(p.gm) + "元") +
         "<br><br>                <A href =\"1\">拆分明细</A> <A Href=\"2\">奖金明细</A>";
}

TMatchGridRow MatchGridRow(const TBdMyPurchase& row, const TSingleProjectInfo& p,
                           TMatchFrame frame) {
  // Cells: number, title, rq, half-time score, full-time score, odds, choices, banker mark; rq and
  // both scores stay empty for a match absent from the results.
  return {std::to_string(row.number),
          Esc(row.title),
          row.found ? std::to_string(row.rq) : std::string(),
          row.found ? Score(row.half) : std::string(),
          row.found ? Score(row.full) : std::string(),
          OddsCell(row, p, frame),
          ChoicesCell(row, IsMatchProjectDrawn(p)),
          row.banker ? "√" : "×"};
}

}  // namespace zer
