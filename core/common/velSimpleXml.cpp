/*
 * Finds and edits elements of a small tag text in place, working with 1-based character positions.
 * SearchName scans one range for an element at the top depth of that range. FindPath narrows the
 * range level by level down a path, and the readers, the writers and DeleteNode all start from the
 * positions it returns. WriteValue replaces a found element's content or fills an empty element.
 * Otherwise it builds the missing levels as indented CR LF lines, placed inside the deepest level
 * that matched, or at the end of the text when no level matched.
 */
#include "core/common/velSimpleXml.h"

#include "core/common/velFunctions.h"

namespace zer {
namespace {

// One element found at depth 0 of a range; positions are 1-based.
struct ElementSpan {
  int contentStart = 0;
  int contentEnd = 0;
  int openLength = 0;
  int closeLength = 0;
};

// Character at 1-based position p.
char At(std::string_view s, int p) {
  return s[static_cast<size_t>(p - 1)];
}

// Text outside tags is skipped, and every tag moves a nesting depth, so only an element opened at
// depth 0 of the range can match. A tag's name is the characters after "<" or "</" up to ">", and
// "</>" takes the name of the last opened tag. Example: for "<a><b>x</b></a>", searching b over
// positions 4..11 gives contentStart 7, contentEnd 7, openLength 3 and closeLength 4.
bool SearchName(std::string_view s, std::string_view name, int from, int to, ElementSpan& span) {
  enum class State { Outside, Opening, Closing } state = State::Outside;
  int depth = 0;
  int tagStart = 0;
  std::string buffer, lastOpen;
  ElementSpan found;
  for (int i = from; i <= to; ++i) {
    const char c = At(s, i);
    if (c == '<') {
      buffer.clear();
      tagStart = i;
      state = State::Opening;
    } else if (c == '/' && state == State::Opening && i == tagStart + 1) {
      state = State::Closing;
    } else if (c == '>' && state != State::Outside) {
      const int length = i - tagStart + 1;
      if (state == State::Opening) {
        if (depth == 0 && SameText(buffer, name)) {
          found.contentStart = i + 1;
          found.openLength = length;
        }
        lastOpen = buffer;
        ++depth;
      } else {
        const std::string& closing = buffer.empty() ? lastOpen : buffer;
        if (depth == 1 && SameText(closing, name)) {
          found.contentEnd = tagStart - 1;
          found.closeLength = length;
          span = found;
          return true;
        }
        --depth;
      }
      state = State::Outside;
    } else if (state != State::Outside) {
      buffer += c;
    }
  }
  return false;
}

bool IsLayoutBlank(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

// Each level searches only the previous match's content, so the path a, b finds b only directly
// inside a. deepest stays -1 when the first level fails. When a later level fails, the positions
// still describe the deepest level that matched.
TXmlFind TSimpleXml::FindPath(std::string_view s, const TXmlPath& path) {
  TXmlFind result;
  if (path.empty()) return result;
  int from = 1, to = static_cast<int>(s.size());
  for (size_t level = 0; level < path.size(); ++level) {
    ElementSpan span;
    if (!SearchName(s, path[level], from, to, span)) return result;
    result.deepest = static_cast<int>(level);
    result.openLength = span.openLength;
    result.closeLength = span.closeLength;
    result.contentStart = span.contentStart;
    result.contentEnd = span.contentEnd;
    // A closing tag whose opening tag never matched has no content to search.
    if (span.contentStart == 0) return result;
    from = span.contentStart;
    to = span.contentEnd;
  }
  // An empty element such as "<a></a>" has contentEnd one below contentStart, so it counts as not
  // found while its positions stay filled in.
  result.found = result.contentStart > 0 && result.contentStart <= result.contentEnd;
  return result;
}

std::string TSimpleXml::ReadValue(std::string_view s, const TXmlPath& path) {
  const TXmlFind f = FindPath(s, path);
  if (!f.found) return {};
  return std::string(s.substr(f.contentStart - 1, f.contentEnd - f.contentStart + 1));
}

std::string TSimpleXml::ReadValueDef(std::string_view s, const TXmlPath& path,
                                     std::string_view def) {
  std::string value = ReadValue(s, path);
  return value.empty() ? std::string(def) : value;
}

int TSimpleXml::ReadInt(std::string_view s, const TXmlPath& path, int def) {
  return StrToIntDef(Trim(ReadValue(s, path)), def);
}

void TSimpleXml::WriteValue(std::string& s, const TXmlPath& path, std::string_view value) {
  if (value.empty()) {
    DeleteNode(s, path);
    return;
  }
  if (path.empty()) return;
  const TXmlFind f = FindPath(s, path);
  const int h = static_cast<int>(path.size()) - 1;
  if (f.found) {
    s.replace(f.contentStart - 1, f.contentEnd - f.contentStart + 1, value);
    return;
  }
  if (f.deepest == h && f.contentStart > 0) {
    // The element is there but empty: fill it rather than nest a copy inside it.
    s.insert(static_cast<size_t>(f.contentStart - 1), value);
    return;
  }
  const int d = f.deepest;
  // insertAt is 1-based. It is one past the end of the text, or the position of the deepest
  // match's closing "<", so the new levels go at the end of that element's content.
  int insertAt = d == -1 ? static_cast<int>(s.size()) + 1 : f.contentEnd + 1;

  std::string t;
  auto addLine = [&t](const std::string& line) {
    if (!t.empty()) t += "\r\n";
    t += line;
  };
  // Level k is indented by 2*k spaces. Example: for path a, b, c with only a matched and value 1,
  // the lines are "  <b>", "    <c>1</c>" and "  </b>".
  for (int k = d + 1; k <= h - 1; ++k) addLine(std::string(2 * k, ' ') + "<" + path[k] + ">");
  addLine(std::string(2 * h, ' ') + "<" + path[h] + ">" + std::string(value) + "</" + path[h] +
          ">");
  for (int k = h - 1; k >= d + 1; --k) addLine(std::string(2 * k, ' ') + "</" + path[k] + ">");

  if (s.empty()) {
    s = t;
    return;
  }
  // Drop the line break (and what follows it) between the previous text and the
  // insertion point, so repeated writes keep one element per line.
  int p = insertAt - 1;
  int lastBreak = 0;
  while (p >= 1 && IsLayoutBlank(At(s, p))) {
    if (lastBreak == 0 && (At(s, p) == '\r' || At(s, p) == '\n')) lastBreak = p;
    --p;
  }
  int removed = 0;
  if (lastBreak > 0) {
    removed = lastBreak - p;
    s.erase(static_cast<size_t>(p), static_cast<size_t>(removed));
  }
  insertAt -= removed;
  s.insert(static_cast<size_t>(insertAt - 1), "\r\n" + t + "\r\n");
}

void TSimpleXml::WriteInt(std::string& s, const TXmlPath& path, int value) {
  WriteValue(s, path, std::to_string(value));
}

// Erases from the opening "<" to the closing ">" together with the spaces and line breaks before
// it. An element with empty content counts as not found, so it stays in place and false is
// returned.
bool TSimpleXml::DeleteNode(std::string& s, const TXmlPath& path) {
  const TXmlFind f = FindPath(s, path);
  if (!f.found) return false;
  const int openStart = f.contentStart - f.openLength;
  const int closeEnd = f.contentEnd + f.closeLength;
  int from = openStart;
  while (from - 1 >= 1 && IsLayoutBlank(At(s, from - 1))) --from;
  s.erase(static_cast<size_t>(from - 1), static_cast<size_t>(closeEnd - from + 1));
  return true;
}

}  // namespace zer
