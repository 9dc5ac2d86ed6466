#pragma once
// Small JSON documents written member by member (UTF-8 out; bytes that are not
// UTF-8 are replaced, so a service text cannot break the document).

#include <concepts>
#include <string>
#include <string_view>

namespace zer {

std::string JsonString(std::string_view text);  // quoted and escaped

// Builds one object: {"a":1,"b":"x"} in insertion order.
class JsonObject {
 public:
  JsonObject& Add(std::string_view key, std::string_view text);
  JsonObject& Add(std::string_view key, const char* text) {
    return Add(key, std::string_view(text));
  }
  JsonObject& Add(std::string_view key, const std::string& text) {
    return Add(key, std::string_view(text));
  }
  template <std::integral Number>
  requires(!std::same_as<Number, bool>) JsonObject& Add(std::string_view key, Number number) {
    return AddRaw(key, std::to_string(number));
  }
  JsonObject& Add(std::string_view key, double number);  // null when not finite
  JsonObject& Add(std::string_view key, bool value);
  JsonObject& AddRaw(std::string_view key, std::string_view json);  // an already written value
  std::string Str() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

}  // namespace zer
