// TSimpleXml on arbitrary texts and paths: every read and edit stays inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/velSimpleXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: path depth and name choice; second: value length; rest: the text.
  const std::string names[] = {"a", "b", "crc", "xml", "A"};
  zer::TXmlPath path;
  for (int i = 0; i <= data[0] % 3; ++i) path.push_back(names[(data[0] >> (2 + i)) % 5]);
  const size_t valueLength = data[1] % 8;
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string value = text.substr(0, std::min(valueLength, text.size()));

  const zer::TXmlFind f = zer::TSimpleXml::FindPath(text, path);
  if (f.found && (f.contentStart < 1 || f.contentEnd > static_cast<int>(text.size()))) abort();
  zer::TSimpleXml::ReadValue(text, path);

  std::string edited = text;
  zer::TSimpleXml::WriteValue(edited, path, value);
  std::string deleted = text;
  zer::TSimpleXml::DeleteNode(deleted, path);
  return 0;
}
