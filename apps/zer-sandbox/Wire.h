#pragma once
// Decoding of a posted request: the form line, the percent-encoded pack (once or
// twice), the GBK XML document, and its value elements.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zer::sandbox {

// The value elements of a request pack in document order, as UTF-8 text.
class Pack {
 public:
  const std::vector<std::pair<std::string, std::string>>& Elements() const { return elements_; }
  bool Has(std::string_view name) const;
  // The element's text; empty when absent.
  const std::string& Get(std::string_view name) const;
  void Add(std::string name, std::string value);

 private:
  std::vector<std::pair<std::string, std::string>> elements_;
};

struct WireRequest {
  bool tpValid = false;  // the form's tp field is a decimal number
  int tp = 0;
  std::string packGbk;  // the pack after percent-decoding, still GBK bytes
};

// Reads "tp=N&RequestPack=..." in either wire form; false when a field is missing.
bool DecodeForm(std::string_view body, WireRequest& request);

// Parses the pack: an "xml" document element whose children hold plain text (CDATA
// sections and escaped characters read as text). False on anything else.
bool ParsePack(std::string_view packGbk, Pack& pack);

}  // namespace zer::sandbox
