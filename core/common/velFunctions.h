#pragma once
// Text, path, list and machine helpers shared by every layer.
// Texts are UTF-8; positions are byte positions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zer {

// Removes characters up to and including the blank (control characters) at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // ASCII letters without regard to case
std::string UpperCase(std::string_view s);              // ASCII letters only

std::string EnsureAffix(std::string_view s, std::string_view affix, bool atEnd);
std::string RemoveAffix(std::string_view s, std::string_view affix, bool atEnd);
// Joins with "/" when slash is set, "\" otherwise; one separator between the parts.
std::string JoinPath(std::string_view base, std::string_view relative, bool slash);

// The program folder (the running executable's folder, no trailing separator).
const std::string& AppFolder();
void SetAppFolder(std::string folder);
// A path relative to the program folder ("\" or "/" separated) as a native path.
std::string ExpandAppPath(std::string_view path);
// "\" separators to "/".
std::string NativePath(std::string_view path);

// Appends the pieces of s between occurrences of d to list; returns the list's size.
int SplitStr(std::string_view s, std::vector<std::string>& list, std::string_view d);
bool SplitPair(std::string_view s, std::string_view d, std::string& left, bool trim,
               std::string& right);
std::vector<std::string> SplitToStrs(std::string_view s, std::string_view d);
std::vector<int> SplitToInts(std::string_view s, std::string_view d);

// Integer and decimal readers with the program's rules: the whole text (blanks
// around it allowed) must be the number.
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
bool TryStrToFloat(std::string_view s, double& value);
int StrToIntDef(std::string_view s, int def);
double StrToFloatDef(std::string_view s, double def);

std::string RandomIdStr(int count);
// Percent-encodes the GBK bytes of a UTF-8 text: letters and digits stay.
std::string UrlEncode(std::string_view utf8);

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
// Outside text made safe for a terminal: valid UTF-8, control characters other
// than line feed and tab written as "\xNN", and at most maxBytes of it (cut on
// a whole character, with a note of how much was left out).
std::string TerminalText(std::string_view text, size_t maxBytes);
std::string UrlEncodeBytes(std::string_view bytes);
// The bytes behind "%XX" escapes (a malformed escape stays as it is); with
// plusAsBlank, "+" stands for a blank as in form fields.
std::string PercentDecode(std::string_view text, bool plusAsBlank = false);
// "&", "<", ">" as entities, and '"' too when quotes is set (attribute values).
std::string XmlEscape(std::string_view text, bool quotes = false);
// Shortest general decimal form (up to 15 significant digits, "." separator).
std::string FloatToStr(double value);
std::string FormatMoney(double value);  // "%.2f"

// Sorts the items l..r by index: compare(i, p) answers -1, 0 or 1 for item i against
// the pivot item p; exchange(i, j) swaps two items. The pivot follows its item.
template <typename Compare, typename Exchange>
void QuickSortItems(Compare compare, Exchange exchange, int l, int r) {
  while (l < r) {
    int i = l, j = r;
    int p = static_cast<int>((static_cast<unsigned>(l) + static_cast<unsigned>(r)) / 2);
    do {
      while (compare(i, p) == -1) ++i;
      while (compare(j, p) == 1) --j;
      if (i <= j) {
        exchange(i, j);
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSortItems(compare, exchange, l, j);
    l = i;
  }
}

int IndexOfInt(const std::vector<int>& values, int value, int start = -1, int last = -1);
bool IntInArray(int value, const std::vector<int>& values);

// Lines of a text (a line ends at CR, LF or CR LF), each followed by CR LF.
std::string StreamToText(std::string bytes, bool trim);
// The lines of the trimmed text, each ending with CR LF; empty when it has none.
std::string TextToCrLfLines(std::string_view text);
// Writes TextToCrLfLines(text) as GBK bytes; deletes the file when there is no line.
bool SaveTextToFile(const std::string& fileName, std::string_view text);

std::string GetMacAddress();
std::string GetCpuIdStr();

}  // namespace zer
