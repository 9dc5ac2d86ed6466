/*
 * Spells an amount in Chinese capital numerals. The formatted digits are laid into fifteen fixed
 * places and walked left to right, writing each digit's numeral with its place's unit. Doubled 零
 * is then cleaned up by string replacement.
 */
#include "core/common/MoneyWords.h"

#include <string_view>

#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr int kPlaces = 15;  // 12 integer places, the point, 角 and 分
constexpr const char* kNumerals[] = {"", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};

// The unit word of a place, numbered 1 to 15 as the algorithm counts them.
const char* UnitOf(int place) {
  static constexpr const char* kUnits[kPlaces + 1] = {
      "", "仟", "佰", "拾", "亿", "仟", "佰", "拾", "万", "仟", "佰", "拾", "元", "", "角", "分"};
  return kUnits[place];
}

// Every occurrence of from, left to right, without looking again at what was put in.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace

std::string MoneyInCapitals(double amount) {
  if (amount == 0) return "零元整";
  if (!(amount > 0) || amount >= 1e12) return {};
  const std::string digits = FormatMoney(amount);
  if (digits.size() > kPlaces) return {};
  // places[1..15], right-aligned; blanks in front.
  std::string places(kPlaces + 1 - digits.size(), ' ');
  places += digits;
  const auto digitAt = [&](int place) { return places[static_cast<size_t>(place)]; };

  int start = 1;
  while (start <= kPlaces && !(digitAt(start) >= '1' && digitAt(start) <= '9')) ++start;

  std::string out;
  int emitted = 0;
  const auto emit = [&](std::string_view piece) {
    out += piece;
    ++emitted;
  };
  // Tracing 100005: 壹拾, then 万零 at place 8, and 零 at place 11 because place 12 is non-zero. Next
  // comes 伍元, then 整 at place 13, giving 壹拾万零零伍元整 before cleanup.
  for (int place = start; place <= kPlaces; ++place) {
    const char d = digitAt(place);
    if ((place == 4 || place == 8) && d == '0') {
      emit(std::string(UnitOf(place)) + "零");
      continue;
    }
    // A zero yuan digit still writes 元 after integer digits, but is skipped when nothing came
    // before, so 0.5 gives just 伍角.
    if (place == 12 && d == '0') {
      if (emitted > 0) emit("元");
      continue;
    }
    if (place == 13) {
      if (digitAt(14) == '0' && digitAt(15) == '0') {
        emit("整");
        break;
      }
      continue;
    }
    if (place == 15 && d == '0') break;
    if (d >= '1' && d <= '9') {
      emit(std::string(kNumerals[d - '0']) + UnitOf(place));
    } else if (d == '0' && emitted > 0 && place < kPlaces && digitAt(place + 1) != '0') {
      emit("零");
    }
  }
  if (out.find("整") == std::string::npos && out.find("角") == std::string::npos &&
      out.find("分") == std::string::npos)
    out += "整";
  // 零零 collapses first, then 零元 loses its 零: 1000000 builds 壹佰万零元整 and ends as 壹佰万元整.
  return Trim(ReplaceAll(ReplaceAll(out, "零零", "零"), "零元", "元"));
}

}  // namespace zer
