#pragma once
// The match files of football issues: "w1", "w2", ... children with the home
// ("h") and away ("a") team of each match.

#include <memory>
#include <string>
#include <vector>

#include "core/common/velAllObjParent.h"

namespace zer {

struct TGameRecord {
  int Num = 0;
  std::string Home;
  std::string Away;
};
using ArrayGameRecord = std::vector<TGameRecord>;

class TParseXml : public TAllObjParent {
 public:
  TParseXml();
  ~TParseXml() override;

  // Loading a file or a text that does not parse leaves the document inactive.
  void SetFileName(const std::string& fileName);
  void SetXmlText(const std::string& text);
  bool Active() const;

  // Child nodes of the document element.
  int Count() const;
  // Count when active, 0 otherwise.
  int ItemCount() const;
  // The "h" and "a" attributes of child "w<number>"; false when there is none.
  bool ReadItem(int number, std::string& home, std::string& away) const;
  // The largest n of the "w<n>" children; 0 when there is none.
  int LargestItemNumber() const;
  // Loads the match file of the issue for a play kind (0..4) from the client host;
  // a failed fetch or a "not found" page leaves the document as it was.
  void LoadJustFile(const std::string& issue, int kind);

 private:
  struct TDoc;
  std::unique_ptr<TDoc> doc_;
};

// The match rows of an issue: numbers 1, 2, ... read in turn, gaps skipped,
// at most ItemCount rows, stopping after the largest "w" number present.
void BuildGameRecords(TParseXml& parser, const std::string& issue, int kind, ArrayGameRecord& rows);

}  // namespace zer
