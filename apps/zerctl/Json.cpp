/*
 * Writes JSON text for zerctl's output. JsonString runs text through ValidUtf8, then quotes it and
 * escapes it. JsonObject appends key-value pairs to a body that Str wraps in braces. Each Add
 * writes its key through Key, which puts a comma before every pair but the first, so pairs appear
 * in call order.
 */
#include "apps/zerctl/Json.h"

#include <cmath>
#include <cstdio>

#include "core/common/velFunctions.h"

namespace zer::cli {

std::string JsonString(std::string_view text) {
  // Text from the service may hold anything; JSON must be UTF-8.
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

void JsonObject::Key(std::string_view key) {
  if (!body_.empty()) body_ += ',';
  body_ += JsonString(key);
  body_ += ':';
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) {
  Key(key);
  body_ += JsonString(text);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, long long number) {
  Key(key);
  body_ += std::to_string(number);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, double number) {
  Key(key);
  // JSON has no literal for NaN or infinity, so these values are written as null.
  if (!std::isfinite(number)) {
    body_ += "null";
  } else {
    body_ += FloatToStr(number);
  }
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, bool value) {
  Key(key);
  body_ += value ? "true" : "false";
  return *this;
}

// The value is inserted unchecked, so the caller must pass well-formed JSON.
JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
  Key(key);
  body_ += json;
  return *this;
}

}  // namespace zer::cli
