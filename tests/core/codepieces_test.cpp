/*
 * Checks the splitting of a code text at $, CR and LF: JoinCodes drops empty pieces and joins the
 * rest with the given separator, and ForEachCode hands each piece to a callback in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lotto/CodePieces.h"

namespace zer {
namespace {

TEST(CodePieces, DollarCrAndLfSeparateAndEmptyPiecesGo) {
  const struct {
    const char* text;
    const char* joined;
  } cases[] = {
      {"", ""},
      {"$\r\n$", ""},
      {"a", "a"},
      {"a$b", "a;b"},
      {"a\r\nb\nc\rd", "a;b;c;d"},
      {"$$a$$b$$", "a;b"},
      {"\r\na,b|c\r\n", "a,b|c"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCodes(c.text, ";"), c.joined) << c.text;

  std::vector<std::string> seen;
  ForEachCode("01$02\r\n03", [&](std::string_view code) { seen.emplace_back(code); });
  EXPECT_EQ(seen, (std::vector<std::string>{"01", "02", "03"}));
}

}  // namespace
}  // namespace zer
