#pragma once
// Minimal JSON writing for zerctl's output (UTF-8 in, UTF-8 out).

#include <string>
#include <string_view>

namespace zer::cli {

std::string JsonString(std::string_view utf8);  // quoted and escaped

// Builds one object: {"a":1,"b":"x"} in insertion order.
class JsonObject {
 public:
  JsonObject& Add(std::string_view key, std::string_view text);
  JsonObject& Add(std::string_view key, const char* text) {
    return Add(key, std::string_view(text));
  }
  JsonObject& Add(std::string_view key, long long number);
  JsonObject& Add(std::string_view key, int number) {
    return Add(key, static_cast<long long>(number));
  }
  JsonObject& Add(std::string_view key, double number);
  JsonObject& Add(std::string_view key, bool value);
  JsonObject& AddRaw(std::string_view key, std::string_view json);  // an already written value
  std::string Str() const { return "{" + body_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string body_;
};

}  // namespace zer::cli
