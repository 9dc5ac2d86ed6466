/*
 * Expands a purchase into the combinations its pass type stands for and prices the ones that win.
 * ParsePassType turns "m串n" into group sizes through GroupSizes. SplitMatchPurchase gives those
 * sizes to Splitter, which enumerates tickets of m rows (every banker plus each choice of free
 * rows) and every group of each size inside a ticket. Splitter appends these to the shared
 * TMatchSplit until the limit stops it. MatchPrize then checks only the combinations the split
 * listed.
 */
#include "core/account/MatchSplit.h"

#include <algorithm>
#include <set>

namespace zer {
namespace {

// Groups tried at most (duplicates included) before a split gives up listing.
constexpr size_t kStepsPerListed = 64;

// Multiplicative binomial; each division is exact because r is C(n-k+i-1, i-1) before the step.
// Choose(4, 2): 3, then 3 × 4 / 2 = 6.
long long Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  long long r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits at pos; false when there is none or it is too long to matter.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
  const size_t start = pos;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // At most six digits; a seventh fails the whole parse.
    if (pos - start >= 6) return false;
    value = value * 10 + (text[pos++] - '0');
  }
  return pos > start;
}

// 3串4: C(3, 2) = 3 is not 4, so the running sum from C(3, 3) is used, and 1 + 3 = 4 gives sizes
// {2, 3}. 2串3 skips the first loop, and 1 + 2 = 3 gives {1, 2}.
std::vector<int> GroupSizes(int m, int n) {
  if (n == 1) return {m};
  for (int k = 2; k < m; ++k)
    if (Choose(m, k) == n) return {k};
  long long sum = 1;  // C(m, m)
  for (int a = m - 1; a >= 1; --a) {
    sum += Choose(m, a);
    if (sum == n) {
      std::vector<int> sizes;
      for (int k = a; k <= m; ++k) sizes.push_back(k);
      return sizes;
    }
    // The sum only grows as a falls, so once it passes n no smaller a can match.
    if (sum > n) break;
  }
  return {};
}

class Splitter {
 public:
  Splitter(const TBdPurchase& purchase, const TPassType& pass, size_t limit, TMatchSplit& out)
      : purchase_(purchase), pass_(pass), limit_(limit), out_(out) {
    for (size_t i = 0; i < purchase.rows.size(); ++i)
      (purchase.rows[i].banker ? bankers_ : free_).push_back(i);
  }

  void Run() {
    // More bankers than m would fit no ticket, so nothing is listed.
    if (bankers_.size() > static_cast<size_t>(pass_.m)) return;
    std::vector<size_t> picked;
    PickTicket(0, pass_.m - static_cast<int>(bankers_.size()), picked);
  }

 private:
  // The tickets: the bankers and every choice of need more matches.
  void PickTicket(size_t from, int need, std::vector<size_t>& picked) {
    if (static_cast<int>(picked.size()) == need) {
      std::vector<size_t> ticket = bankers_;
      ticket.insert(ticket.end(), picked.begin(), picked.end());
      // Sorting keeps each group ascending, so equal groups from different tickets compare equal
      // in seen_.
      std::sort(ticket.begin(), ticket.end());
      for (int size : pass_.sizes) {
        std::vector<size_t> group;
        PickGroup(ticket, 0, size, group);
      }
      return;
    }
    for (size_t i = from; i < free_.size() && !out_.truncated; ++i) {
      // Prune when fewer free rows remain than still need picking.
      if (free_.size() - i < static_cast<size_t>(need) - picked.size()) break;
      picked.push_back(free_[i]);
      PickTicket(i + 1, need, picked);
      picked.pop_back();
    }
  }

  void PickGroup(const std::vector<size_t>& ticket, size_t from, int size,
                 std::vector<size_t>& group) {
    if (static_cast<int>(group.size()) == size) {
      Add(group);
      return;
    }
    for (size_t i = from; i < ticket.size() && !out_.truncated; ++i) {
      if (ticket.size() - i < static_cast<size_t>(size) - group.size()) break;
      group.push_back(ticket[i]);
      PickGroup(ticket, i + 1, size, group);
      group.pop_back();
    }
  }

  void Add(const std::vector<size_t>& group) {
    // Every group tried counts, duplicates included, so a split with many repeats stops after
    // limit × 64 tries.
    if (++steps_ > limit_ * kStepsPerListed) {
      out_.truncated = true;
      return;
    }
    // Small groups recur across tickets: under 2串3 with three free rows, row 0 alone comes from
    // tickets {0,1} and {0,2} and is listed once.
    if (purchase_.noDuplicates && !seen_.insert(group).second) return;
    if (out_.combinations.size() >= limit_) {
      out_.truncated = true;
      return;
    }
    TMatchCombination combination{group, 1};
    // A row with 2 choices and one with 3 make 6 bets.
    for (size_t row : group)
      combination.bets *= static_cast<double>(purchase_.rows[row].choices.size());
    out_.bets += combination.bets;
    out_.combinations.push_back(std::move(combination));
  }

  const TBdPurchase& purchase_;
  const TPassType& pass_;
  size_t limit_;
  TMatchSplit& out_;
  std::vector<size_t> bankers_, free_;
  std::set<std::vector<size_t>> seen_;
  size_t steps_ = 0;
};

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : ",") + t;
  return out;
}

}  // namespace

// "4串6": the digits 4, then the bytes of "串" skipped as non-digits, then the digits 6, with
// nothing after.
std::optional<TPassType> ParsePassType(std::string_view gname) {
  TPassType pass;
  if (gname == "单关") {
    pass = {1, 1, {1}};
    return pass;
  }
  size_t pos = 0;
  if (!ReadNumber(gname, pos, pass.m)) return std::nullopt;
  const size_t gap = pos;
  while (pos < gname.size() && !IsDigit(gname[pos])) ++pos;
  if (pos == gap || !ReadNumber(gname, pos, pass.n) || pos != gname.size()) return std::nullopt;
  if (pass.m < 1 || pass.m > kMaxPassMatches || pass.n < 1) return std::nullopt;
  pass.sizes = GroupSizes(pass.m, pass.n);
  if (pass.sizes.empty()) return std::nullopt;
  return pass;
}

TMatchSplit SplitMatchPurchase(const TBdPurchase& purchase, size_t limit) {
  TMatchSplit split;
  split.pass = ParsePassType(purchase.passType);
  // An unparsed pass type or a zero limit leaves the split with no combinations and not truncated.
  if (split.pass && limit > 0) Splitter(purchase, *split.pass, limit, split).Run();
  return split;
}

std::string CombinationText(const TBdPurchase& purchase, const TMatchCombination& combination) {
  std::string text;
  for (size_t row : combination.rows) {
    const TBdMyPurchase& r = purchase.rows[row];
    text += (text.empty() ? "" : " × ") + std::to_string(r.number) + ":[" + Joined(r.choices) + "]";
  }
  return text;
}

TMatchPrize MatchPrize(const TBdPurchase& purchase, const TMatchSplit& split, bool drawn) {
  TMatchPrize prize;
  if (!drawn) return prize;
  for (const TMatchCombination& combination : split.combinations) {
    TWinningCombination win{combination, {}, 1, 1, 0};
    for (size_t row : combination.rows) {
      const TBdMyPurchase& r = purchase.rows[row];
      std::vector<size_t> hits;
      // A row missing from the results has no hits, so the combination's winning bets become 0 and
      // the combination is skipped.
      for (size_t c = 0; r.found && c < r.choices.size(); ++c)
        if (ChoiceHits(r, c, drawn)) hits.push_back(c);
      win.winningBets *= static_cast<double>(hits.size());
      win.odds *= OddsAreZero(r.odds) ? 1 : r.odds;
      win.hits.push_back(std::move(hits));
    }
    if (win.winningBets <= 0) continue;
    // Rows with one hit each at odds 3 and 2, multiple 1: 1 × 2 × 6 × 0.65 × 1 = 7.8.
    win.prize = win.winningBets * kBetPrice * win.odds * kSingleMatchReturnRate * purchase.multiple;
    prize.total += win.prize;
    prize.wins.push_back(std::move(win));
  }
  return prize;
}

std::string WinningText(const TBdPurchase& purchase, const TWinningCombination& win) {
  std::string text;
  // Bounded by both lists, so a combination with fewer hit lists than rows stops early.
  for (size_t i = 0; i < win.combination.rows.size() && i < win.hits.size(); ++i) {
    const TBdMyPurchase& r = purchase.rows[win.combination.rows[i]];
    std::vector<std::string> hit;
    for (size_t c : win.hits[i]) hit.push_back(r.choices[c]);
    text += (text.empty() ? "" : " × ") + std::to_string(r.number) + ":[" + Joined(hit) + "]";
  }
  return text;
}

}  // namespace zer
