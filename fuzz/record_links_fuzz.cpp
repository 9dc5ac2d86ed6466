// Link targets and code texts of the record windows on arbitrary text: no
// crash, no read past a piece, and answers within what they can mean.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/account/ChaseRules.h"
#include "core/account/StatementRules.h"
#include "core/account/TradeRules.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

size_t Count(std::string_view text, std::string_view piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size()))
    ++n;
  return n;
}

std::string RecordTarget(const zer::TRecordLink& l) {
  return std::to_string(l.lottery) + "|" + std::to_string(l.play) + "|" + std::to_string(l.sort) +
         "|" + std::to_string(l.record) + "|" + std::to_string(l.item);
}

// What the markup holds once the links the rules write are taken out: no tag.
void CheckDetailMarkup(std::string_view con) {
  std::string markup = zer::DetailMarkup(con);
  for (size_t open = markup.find("<A href=\""); open != std::string::npos;
       open = markup.find("<A href=\"")) {
    const size_t quote = markup.find('"', open + 9);
    Check(quote != std::string::npos);
    Check(zer::ParseRecordLink(std::string_view(markup).substr(open + 9, quote - open - 9))
              .has_value());
    Check(markup.compare(quote, 2, "\">") == 0);
    markup.erase(open, quote + 2 - open);
  }
  for (size_t close = markup.find("</A>"); close != std::string::npos; close = markup.find("</A>"))
    markup.erase(close, 4);
  Check(markup.find_first_of("<>") == std::string::npos);
  Check(zer::DetailPlainText(con).size() <= con.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto link = zer::ParseRecordLink(text)) {
    const auto again = zer::ParseRecordLink(RecordTarget(*link));
    Check(again && again->lottery == link->lottery && again->item == link->item);
    Check(Count(text, "|") == 4);
  }
  if (zer::ParseProjectLink(text)) Check(Count(text, "|") == 2);
  if (zer::ParsePlanLink(text)) Check(Count(text, "|") == 0);
  if (const auto period = zer::ParsePeriodLink(text))
    Check(Count(text, "|") == (std::holds_alternative<zer::TCancelPeriod>(*period) ? 1U : 3U));
  CheckDetailMarkup(text);

  // One line an entry; a position writes at most its number, "(胆)", a comma
  // and its value, so the text grows by a bounded factor.
  const std::string lines = zer::FormatBankerCode(text);
  if (text.find_first_of("\r\n") == std::string_view::npos)
    Check(text.empty() ? lines.empty() : Count(lines, "\r\n") == Count(text, "$"));
  Check(lines.size() <= 16 * text.size() + 2 * (Count(text, "$") + 1) + 8);
  const std::string tags = zer::FormatPlayTags(text);
  Check(Count(tags, "$") == Count(text, "$"));
  return 0;
}
