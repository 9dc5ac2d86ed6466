#pragma once
// Reads and edits the tiny tag language of configuration texts and request
// packs directly on the text: opening tag, content, closing tag; no attributes.

#include <string>
#include <string_view>
#include <vector>

namespace zer {

using TXmlPath = std::vector<std::string>;

struct TXmlFind {
  bool found = false;
  int deepest = -1;      // index of the deepest path level that matched
  int openLength = 0;    // of the found element's opening tag
  int closeLength = 0;   // of its closing tag
  int contentStart = 0;  // 1-based, first content character
  int contentEnd = 0;    // 1-based, last content character
};

class TSimpleXml {
 public:
  static TXmlFind FindPath(std::string_view s, const TXmlPath& path);
  static std::string ReadValue(std::string_view s, const TXmlPath& path);
  static std::string ReadValueDef(std::string_view s, const TXmlPath& path, std::string_view def);
  static int ReadInt(std::string_view s, const TXmlPath& path, int def);
  static void WriteValue(std::string& s, const TXmlPath& path, std::string_view value);
  static void WriteInt(std::string& s, const TXmlPath& path, int value);
  static bool DeleteNode(std::string& s, const TXmlPath& path);
};

}  // namespace zer
