/*
 * Converts yuan text to whole li, formats fen and li back as yuan text, and prices shares, all
 * with whole int64 counts.
 */
#include "Money.h"

#include <cstdio>

namespace zer::sandbox {

namespace {
constexpr int64_t kMaxYuan = 1'000'000'000'000;  // far above anything a bet can cost
}

bool ParseYuanLi(std::string_view text, int64_t& li) {
  if (text.empty()) return false;
  int64_t whole = 0;
  size_t i = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kMaxYuan) return false;
    digits = true;
  }
  // Digits after the fourth decimal meet a scale of 0 and are ignored; "12." and ".5" are both
  // accepted.
  int64_t fraction = 0;  // in 1/10000 yuan, for rounding to li
  if (i < text.size() && text[i] == '.') {
    ++i;
    int64_t scale = 1000;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
      digits = true;
    }
  }
  if (!digits || i != text.size()) return false;
  // Rounds half up: "0.1255" gives a fraction of 1255, and (1255 + 5) / 10 = 126 li.
  li = whole * kLiPerYuan + (fraction + 5) / 10;
  return true;
}

std::string FenText(int64_t fen) {
  char buffer[32];
  const char* sign = fen < 0 ? "-" : "";
  int64_t magnitude = fen < 0 ? -fen : fen;
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", sign,
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return buffer;
}

std::string LiText(int64_t li) {
  const char* sign = li < 0 ? "-" : "";
  int64_t magnitude = li < 0 ? -li : li;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%03lld", sign,
                static_cast<long long>(magnitude / kLiPerYuan),
                static_cast<long long>(magnitude % kLiPerYuan));
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

int64_t ShareMoneyLi(int64_t totalYuan, int64_t shares) {
  if (shares <= 0) return 0;
  // 10 yuan over 8 shares is exact at 1250 li. Over 3 shares it becomes (1000 / 3 + 1) * 10 = 3340
  // li, or 3.34 yuan.
  if ((totalYuan * kLiPerYuan) % shares == 0) return totalYuan * kLiPerYuan / shares;
  return (totalYuan * 100 / shares + 1) * kLiPerFen;
}

int64_t SharesCostFen(int64_t shares, int64_t shareLi) {
  // Rounds up to whole fen: 3 shares at 3340 li cost 10020 li, which is 1002 fen.
  return (shares * shareLi + kLiPerFen - 1) / kLiPerFen;
}

}  // namespace zer::sandbox
