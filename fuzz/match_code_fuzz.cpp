// Football single-match code texts from outside: the code, the bankers and the
// pass type of a project never crash the frames' rules, stay within their
// bounds, and never carry their markup into the grid unescaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "core/account/MatchCoding.h"
#include "core/account/MatchSplit.h"

namespace {

constexpr size_t kListed = 200;

void Check(bool ok) {
  if (!ok) abort();
}

// Bytes as a text of match codes: most bytes write a piece the code is made of.
std::string Tokens(std::string_view raw) {
  static constexpr std::string_view kPieces[] = {
      "/",   ":",      "[",     "]",     ",",     "胜",    "平",  "负",          "7+", "1:0",
      "2:1", "胜其他", "上+单", "下+双", "胜-胜", "负-平", "<b>", "\"",          "&",  "0",
      "1",   "2",      "3",     "12",    "",      "单关",  "串",  "99999999999", " ",  "-1"};
  std::string out;
  for (const char c : raw) out += kPieces[static_cast<unsigned char>(c) % std::size(kPieces)];
  return out;
}

// Markup outside the frames' own tags.
bool HasForeignMarkup(std::string cell) {
  for (const std::string_view tag :
       {std::string_view("<FONT color=\"#FF0000\">"), std::string_view("<FONT color=\"black\">"),
        std::string_view("</FONT>")}) {
    for (size_t at = cell.find(tag); at != std::string::npos; at = cell.find(tag, at))
      cell.erase(at, tag.size());
  }
  return cell.find_first_of("<>\"") != std::string::npos;
}

void Probe(int play, std::string_view code, std::string_view bankers, std::string_view pass) {
  using namespace zer;
  const auto chosen = ParseChosenMatches(code);
  Check(chosen.size() <= kMaxChosenMatches);
  for (const TChosenMatch& m : chosen) Check(m.choices.size() <= kMaxChoicesPerMatch);

  TSingleProjectInfo p;
  p.lotid = kSingleMatchLottery;
  p.pid = play;
  p.code = std::string(code);
  p.dm = std::string(bankers);
  p.gname = std::string(pass);
  p.bs = 1 + static_cast<int>(code.size() % 3);
  p.state = static_cast<int>(bankers.size() % 2);
  p.sgdcount = 1;
  // Results and names for the first matches, made of the texts themselves.
  TBdSearchInfos matches;
  ArrayGameRecord games;
  for (int n = 0; n < 8; ++n) {
    TBDSearchInfo m;
    m.ordernum = n;
    m.sf = m.jq = m.ds = m.bf = m.bq = chosen.empty() || chosen[0].choices.empty()
                                           ? std::string(pass)
                                           : chosen[0].choices[n % chosen[0].choices.size()];
    m.bcresult = m.result = std::string(bankers.substr(0, 8));
    m.zcrate = m.jqrate = m.dsrate = m.bfrate = m.bqrate = n % 3 == 0 ? 0 : 1.5 * n;
    matches.push_back(m);
    games.push_back({n, std::string(code.substr(0, 6)), std::string(pass)});
  }

  const TBdPurchase purchase = BuildMatchPurchase(p, matches, games);
  Check(purchase.rows.size() == chosen.size());
  for (const TBdMyPurchase& row : purchase.rows) {
    Check(row.choiceCodes.size() == row.choices.size());
    const TMatchGridRow cells = MatchGridRow(row, p, TMatchFrame::Award);
    for (const size_t col : {size_t{1}, size_t{3}, size_t{4}}) Check(!HasForeignMarkup(cells[col]));
    Check(!HasForeignMarkup(cells[6]));
  }

  const std::optional<TPassType> type = ParsePassType(pass);
  if (type) {
    Check(type->m >= 1 && type->m <= kMaxPassMatches && !type->sizes.empty());
    for (int k : type->sizes) Check(k >= 1 && k <= type->m);
  }
  const TMatchSplit split = SplitMatchPurchase(purchase, kListed);
  Check(split.combinations.size() <= kListed);
  for (const TMatchCombination& c : split.combinations) {
    Check(!c.rows.empty());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      Check(c.rows[i] < purchase.rows.size());
      Check(i == 0 || c.rows[i - 1] < c.rows[i]);
    }
    CombinationText(purchase, c);
  }
  const TMatchPrize prize = MatchPrize(purchase, split, IsMatchProjectDrawn(p));
  Check(prize.wins.size() <= split.combinations.size());
  for (const TWinningCombination& w : prize.wins) {
    Check(w.hits.size() == w.combination.rows.size() && w.winningBets >= 1);
    WinningText(purchase, w);
  }
}

// The input's parts: play selector, then code, bankers and pass type at NUL bytes.
void Split(std::string_view text, int play) {
  const size_t a = text.find('\0');
  const std::string_view code = text.substr(0, a);
  const std::string_view rest =
      a == std::string_view::npos ? std::string_view() : text.substr(a + 1);
  const size_t b = rest.find('\0');
  const std::string_view bankers = rest.substr(0, b);
  const std::string_view pass =
      b == std::string_view::npos ? std::string_view("2串1") : rest.substr(b + 1);
  Probe(play, code, bankers, pass);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr int kPlays[] = {34, 40, 41, 42, 51, 35};
  const int play = kPlays[data[0] % std::size(kPlays)];
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  Split(raw, play);
  const std::string tokens = Tokens(raw);
  // The token text keeps the parts apart where the raw bytes had NULs.
  std::string parts;
  for (const char c : raw)
    parts += c == '\0' ? std::string(1, '\0') : Tokens(std::string_view(&c, 1));
  Probe(play, tokens, tokens.substr(0, tokens.size() / 2), "3串4");
  Split(parts, play);
  return 0;
}
