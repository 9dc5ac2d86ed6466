/*
 * Checks string escaping and object building of the JSON writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/common/JsonWriter.h"

using namespace zer;

// Quotes, backslashes and control characters, including an embedded NUL, are escaped, while valid
// multibyte text and markup pass unchanged. Each invalid byte becomes one three-byte replacement
// sequence.
TEST(JsonString, EscapesWhatWouldEndOrBreakTheString) {
  struct Case {
    std::string text, json;
  } cases[] = {
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\r\t", "\"\\n\\r\\t\""},
      {std::string("\x01\x1f", 2) + std::string(1, '\0'), "\"\\u0001\\u001f\\u0000\""},
      {"大乐透 </x>", "\"大乐透 </x>\""},
      {"\xB4\xF3", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // GBK bytes are not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Members keep insertion order. A 64-bit id beyond double precision is written exactly, and
// infinity becomes null.
TEST(JsonObject, MembersInOrderWithTheirTypes) {
  const int64_t id = 9007199254740993;
  const std::string name = "n\"1";
  EXPECT_EQ(JsonObject()
                .Add("id", id)
                .Add("count", 3u)
                .Add("name", name)
                .Add("ok", true)
                .Add("ratio", 0.5)
                .Add("inf", INFINITY)
                .AddRaw("rows", "[1]")
                .Str(),
            "{\"id\":9007199254740993,\"count\":3,\"name\":\"n\\\"1\",\"ok\":true,"
            "\"ratio\":0.5,\"inf\":null,\"rows\":[1]}");
  EXPECT_EQ(JsonObject().Str(), "{}");
}
