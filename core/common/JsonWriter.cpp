/*
 * Writes JSON by hand. JsonString turns any bytes into a quoted, escaped JSON string. JsonObject
 * keeps its members as finished text in body_, which Str wraps in braces. Every Add overload ends
 * in AddRaw, so keys are always escaped and values only when they are texts.
 */
#include "core/common/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "core/common/velFunctions.h"

namespace zer {

std::string JsonString(std::string_view text) {
  const std::string utf8 = ValidUtf8(text);
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) {
  return AddRaw(key, JsonString(text));
}

JsonObject& JsonObject::Add(std::string_view key, double number) {
  return AddRaw(key, std::isfinite(number) ? FloatToStr(number) : "null");
}

JsonObject& JsonObject::Add(std::string_view key, bool value) {
  return AddRaw(key, value ? "true" : "false");
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
  // A comma goes before every member but the first, and a repeated key is written again, not
  // merged.
  if (!body_.empty()) body_ += ',';
  body_ += JsonString(key);
  body_ += ':';
  body_ += json;
  return *this;
}

}  // namespace zer
