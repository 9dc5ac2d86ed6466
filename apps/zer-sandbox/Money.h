#pragma once
// Money on the wire is text in yuan; inside the service it is whole fen, and
// share prices (which may have a third decimal) are whole li (1/1000 yuan).

#include <cstdint>
#include <string>
#include <string_view>

namespace zer::sandbox {

constexpr int64_t kLiPerFen = 10;
constexpr int64_t kLiPerYuan = 1000;

// A plain non-negative decimal in yuan ("12", "12.5", "0.125") to li, rounded to
// the nearest li. False for anything else (signs, exponents, letters, overflow).
bool ParseYuanLi(std::string_view text, int64_t& li);

// "1000.00": balances, exactly two decimals.
std::string FenText(int64_t fen);
// Shortest form: "12", "12.5", "3.125".
std::string LiText(int64_t li);
inline std::string FenShort(int64_t fen) {
  return LiText(fen * kLiPerFen);
}

// Money per share for a whole-yuan total: exact when it fits in li, otherwise
// rounded up to the next fen (the rule the client applies before it signs pm).
int64_t ShareMoneyLi(int64_t totalYuan, int64_t shares);
// What a number of shares costs, rounded up to whole fen.
int64_t SharesCostFen(int64_t shares, int64_t shareLi);

}  // namespace zer::sandbox
