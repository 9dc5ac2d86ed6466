#pragma once
// Plain XML pages fetched with GET: the password questions, the paying-in
// instructions, and the football match files.

#include <string>
#include <string_view>

namespace zer::sandbox {

std::string QuestionsXml();
std::string BanksXml();

// The body of a missing file: the client stops retrying when it reads it.
constexpr const char* kNotFoundText = "系统找不到指定的文件。";

}  // namespace zer::sandbox
