/*
 * Holds one parsed match file for a football issue behind TDoc, with a flag that is true only
 * after a file or text loaded and parsed. The readers return 0, false or empty strings while that
 * flag is false, except Count, which does not check it. LoadJustFile fetches an issue's file over
 * HTTP and feeds it to SetXmlText. BuildGameRecords chains LoadJustFile, ItemCount,
 * LargestItemNumber and ReadItem to turn the "w<n>" children into numbered rows.
 */
#include "core/protocol/uParseXml.h"

#include "core/common/FileUtil.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/XmlReading.h"
#include "core/protocol/ecProtocol.h"

namespace zer {

struct TParseXml::TDoc {
  TXmlText xml;
  bool active = false;
};

TParseXml::TParseXml() : doc_(std::make_unique<TDoc>()) {}

TParseXml::~TParseXml() = default;

void TParseXml::SetFileName(const std::string& fileName) {
  std::string bytes;
  // The flag is false when either reading the file or parsing fails.
  doc_->active = ReadFileBytes(fileName, bytes) && doc_->xml.Load(std::move(bytes));
}

void TParseXml::SetXmlText(const std::string& text) {
  doc_->active = doc_->xml.Load(text);
}

bool TParseXml::Active() const {
  return doc_->active;
}

// Counts every child node, not only elements, and ignores the active flag.
int TParseXml::Count() const {
  int count = 0;
  for (pugi::xml_node child = doc_->xml.Root().first_child(); child; child = child.next_sibling())
    ++count;
  return count;
}

int TParseXml::ItemCount() const {
  return doc_->active ? Count() : 0;
}

bool TParseXml::ReadItem(int number, std::string& home, std::string& away) const {
  home.clear();
  away.clear();
  if (!doc_->active) return false;
  pugi::xml_node item = doc_->xml.Root().child(("w" + std::to_string(number)).c_str());
  if (!item) return false;
  home = item.attribute("h").value();
  away = item.attribute("a").value();
  return true;
}

int TParseXml::LargestItemNumber() const {
  int largest = 0;
  if (!doc_->active) return largest;
  for (pugi::xml_node child = doc_->xml.Root().first_child(); child; child = child.next_sibling()) {
    const char* name = child.name();
    int number = 0;
    // Names like "w" alone or "wx" fail the number parse and are ignored.
    if (name[0] == 'w' && TryStrToInt(name + 1, number) && number > largest) largest = number;
  }
  return largest;
}

void TParseXml::LoadJustFile(const std::string& issue, int kind) {
  static constexpr int kLotteries[] = {34, 41, 42, 40, 51};
  // A kind outside 0..4 puts 0 in the URL.
  const int lottery = kind >= 0 && kind < 5 ? kLotteries[kind] : 0;
  const ServiceSettings* settings = CurrentSettings();
  if (settings == nullptr) return;
  // The issue goes into a path: encoded, so it can name no other file.
  const std::string url = settings->clientHost + "/b_trade/gd/public/just_" + UrlEncode(issue) +
                          "_" + std::to_string(lottery) + ".xml";
  TecProtocol protocol;
  std::string text;
  if (!protocol.HttpGet(url, text)) return;
  // A page containing either text is taken as a not-found page, and the earlier document stays
  // loaded.
  if (text.find("无法找到") != std::string::npos ||
      text.find("系统找不到指定") != std::string::npos)
    return;
  SetXmlText(text);
}

void BuildGameRecords(TParseXml& parser, const std::string& issue, int kind,
                      ArrayGameRecord& rows) {
  parser.LoadJustFile(issue, kind);
  const int count = parser.ItemCount();
  rows.clear();
  const int largest = parser.LargestItemNumber();
  // Stops after the largest number or once count rows are gathered. Example: children w1, w3, w4
  // with count 3 give rows 1, 3 and 4, with 2 skipped. Since count includes non-element nodes it
  // can exceed the rows found, and the largest number still bounds the loop.
  for (int n = 1; n <= largest && static_cast<int>(rows.size()) < count; ++n) {
    TGameRecord row;
    row.Num = n;
    if (parser.ReadItem(n, row.Home, row.Away)) rows.push_back(std::move(row));
  }
}

}  // namespace zer
