/*
 * Helpers for byte-oriented text handling: trimming, case-insensitive ASCII comparison, splitting
 * and strict number parsing. They also resolve paths against a program folder that is computed
 * once and can be replaced, and convert text to CR LF lines before it is saved as GBK. Escaping
 * covers percent-encoding, XML entities, UTF-8 validation and terminal-safe output, and floats are
 * formatted without regard to locale. Machine identity comes from the first non-loopback hardware
 * address and the CPUID leaf 1 registers. The random generator and the program folder are
 * process-wide state; only the generator is guarded by a lock.
 */
#include "core/common/velFunctions.h"

#include <cpuid.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "core/common/FileUtil.h"
#include "core/common/GbkCodec.h"

namespace zer {
namespace {

// Every byte up to 0x20 counts as blank, so space and all C0 controls do. Bytes of 0x80 and above
// never do, which leaves UTF-8 sequences whole.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Seeded once from random_device and shared; RandomIdStr holds its mutex while drawing from it.
std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

std::string ExecutableFolder() {
  char buffer[4096];
  // readlink writes no terminator, so the path is built from the returned length n.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  // A failed readlink gives "."; an executable directly under the root gives "/". For example,
  // "/opt/app/bin/run" gives "/opt/app/bin".
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string& AppFolderStorage() {
  // Computed on first use; SetAppFolder overwrites this same string.
  static std::string folder = ExecutableFolder();
  return folder;
}

}  // namespace

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string EnsureAffix(std::string_view s, std::string_view affix, bool atEnd) {
  // Adds the affix at most once: EnsureAffix("a/", "/", true) stays "a/".
  if (atEnd) return s.ends_with(affix) ? std::string(s) : std::string(s) + std::string(affix);
  return s.starts_with(affix) ? std::string(s) : std::string(affix) + std::string(s);
}

std::string RemoveAffix(std::string_view s, std::string_view affix, bool atEnd) {
  // Removes a single occurrence only, so "//b" without its leading "/" becomes "/b".
  if (atEnd) return std::string(s.ends_with(affix) ? s.substr(0, s.size() - affix.size()) : s);
  return std::string(s.starts_with(affix) ? s.substr(affix.size()) : s);
}

std::string JoinPath(std::string_view base, std::string_view relative, bool slash) {
  const std::string b = Trim(base), r = Trim(relative);
  // When either part is empty after trimming, the other is returned as it is, with no separator
  // added.
  if (b.empty() || r.empty()) return b + r;
  const std::string_view sep = slash ? "/" : "\\";
  // JoinPath(" /a ", "/b", true) gives "/a/" + "b" = "/a/b".
  return EnsureAffix(b, sep, true) + RemoveAffix(r, sep, false);
}

const std::string& AppFolder() {
  return AppFolderStorage();
}

void SetAppFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  AppFolderStorage() = std::move(folder);
}

std::string NativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string ExpandAppPath(std::string_view path) {
  const std::string p = NativePath(path);
  const std::string folder = EnsureAffix(AppFolder(), "/", true);
  // A path that already begins with the folder plus "/" (ASCII case ignored) is returned
  // unchanged. Otherwise JoinPath drops one leading "/", so with folder "/opt/app", "conf\a.ini"
  // and "/conf/a.ini" both give "/opt/app/conf/a.ini".
  if (p.size() >= folder.size() && SameText(std::string_view(p).substr(0, folder.size()), folder))
    return p;
  return JoinPath(AppFolder(), p, true);
}

int SplitStr(std::string_view s, std::vector<std::string>& list, std::string_view d) {
  // An empty delimiter yields the whole text as one piece.
  if (d.empty()) {
    list.emplace_back(s);
    return 1;
  }
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(d, start);
    if (at == std::string_view::npos) {
      // The last piece is always appended, so "a,,b" gives "a", "", "b" and an empty text gives
      // one empty piece. The list is never cleared, so the return value counts earlier entries
      // too.
      list.emplace_back(s.substr(start));
      break;
    }
    list.emplace_back(s.substr(start, at - start));
    start = at + d.size();
  }
  return static_cast<int>(list.size());
}

bool SplitPair(std::string_view s, std::string_view d, std::string& left, bool trim,
               std::string& right) {
  left.clear();
  right.clear();
  // Splits at the first occurrence only. Without a delimiter the whole text goes to left and the
  // result is false.
  const size_t at = d.empty() ? std::string_view::npos : s.find(d);
  if (at == std::string_view::npos) {
    left = s;
  } else {
    left = s.substr(0, at);
    right = s.substr(at + d.size());
  }
  if (trim) {
    left = Trim(left);
    right = Trim(right);
  }
  // "k = v" split on "=" with trim gives "k" and "v" and returns true. "k =" returns false, though
  // left still holds "k".
  return !left.empty() && !right.empty();
}

std::vector<std::string> SplitToStrs(std::string_view s, std::string_view d) {
  std::vector<std::string> pieces;
  SplitStr(s, pieces, d);
  return pieces;
}

std::vector<int> SplitToInts(std::string_view s, std::string_view d) {
  std::vector<int> numbers;
  for (const std::string& piece : SplitToStrs(s, d)) {
    double ignored;
    // Pieces that are not decimal numbers are dropped. Decimals that are not integers become 0, so
    // "1,x,2.5" gives {1, 0}.
    if (!TryStrToFloat(piece, ignored)) continue;
    int value;
    numbers.push_back(TryStrToInt(piece, value) ? value : 0);
  }
  return numbers;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  s.remove_prefix(b);
  // Only one "+" is dropped; from_chars itself takes a leading "-".
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int64_t v;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Fails unless from_chars consumed everything after the skipped prefix. On failure value is left
  // untouched.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  value = v;
  return true;
}

bool TryStrToInt(std::string_view s, int& value) {
  int64_t v;
  // "3000000000" parses as int64 but lies outside the int range, so the result is false and value
  // is unchanged.
  if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool TryStrToFloat(std::string_view s, double& value) {
  const std::string t = Trim(s);
  std::string_view v = t;
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  // Decimal forms only: digits, one ".", an optional exponent; no inf/nan/hex.
  for (char c : v)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  double d;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  value = d;
  return true;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

double StrToFloatDef(std::string_view s, double def) {
  double v;
  return TryStrToFloat(s, v) ? v : def;
}

std::string RandomIdStr(int count) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  // Draws count numbers from 0 to 99999 joined by "_", such as "4821_90007" for count 2. A count
  // of 0 or less gives an empty string.
  std::uniform_int_distribution<int> draw(0, 99999);
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += '_';
    out += std::to_string(draw(Random()));
  }
  return out;
}

std::string UrlEncodeBytes(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Only ASCII letters and digits pass through. Every other byte, "-", "." and blank included,
    // becomes %XX with upper-case digits, so "a b" gives "a%20b".
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusAsBlank) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The high digit is looked at only when two characters follow, so a trailing "%4" is copied as
    // is while "%41" decodes to "A".
    const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (c == '%' && low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c == '+' && plusAsBlank ? ' ' : c;
    }
  }
  return out;
}

namespace {

// The length of the valid UTF-8 sequence at text[i], 0 when there is none.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // The lead byte fixes the length and the second byte's range. C0, C1 and leads from F5 up are
  // rejected. E0 and F0 require a second byte high enough to rule out overlong forms; ED stops
  // below the surrogates and F4 stops at U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as invalid.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

// U+FFFD in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceAt(text, i);
    // Each invalid byte gets its own replacement and the scan resumes at the next byte, so a
    // truncated "\xE4\xB8" becomes two replacement characters.
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string TerminalText(std::string_view text, size_t maxBytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = Utf8SequenceAt(text, i);
    std::string piece;
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 0)
      piece = kReplacement;
    else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
      piece = std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      piece = std::string("\\u00") + hex[static_cast<unsigned char>(text[i + 1]) >> 4] +
              hex[text[i + 1] & 15];  // C1 controls steer terminals too
    else
      piece = std::string(text.substr(i, n));
    // maxBytes counts output bytes, escapes included. The loop stops before a piece that would not
    // fit, so no character or escape is ever split.
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    i += n == 0 ? 1 : n;
  }
  // The note comes after the limit is checked, so the result can exceed maxBytes. The count it
  // gives is of input bytes not shown.
  if (i < text.size()) out += "…（另有 " + std::to_string(text.size() - i) + " 字节未显示）";
  return out;
}

std::string UrlEncode(std::string_view utf8) {
  // Letters and digits are encoded identically in GBK and UTF-8; every other character is escaped
  // as its GBK bytes.
  return UrlEncodeBytes(Utf8ToGbk(utf8));
}

std::string XmlEscape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The ampersand case comes first so entities produced by the later cases are not escaped
    // again. Single quotes are never escaped.
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && quotes)
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Both formats ignore the process locale: a Qt host sets the user's, and amounts
// on the wire and in signatures always use ".".
std::string FloatToStr(double value) {
  char buffer[64];
  // to_chars never consults the locale. With precision 15, general format drops trailing zeros, so
  // 0.1 gives "0.1".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string out(buffer, result.ptr);
  // Exponent as "E-5" / "E+20" rather than "e-05".
  const size_t e = out.find('e');
  if (e != std::string::npos) {
    std::string mantissa = out.substr(0, e);
    const char sign = out[e + 1];
    std::string digits = out.substr(e + 2);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    out = mantissa + "E" + (sign == '-' ? "-" : "+") + digits;
  }
  return out;
}

std::string FormatMoney(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

int IndexOfInt(const std::vector<int>& values, int value, int start, int last) {
  const int count = static_cast<int>(values.size());
  if (start < 0) start = 0;
  // A negative start becomes 0, and a negative or out-of-range last becomes the final index. An
  // empty vector gives last = -1, so the loop never runs and the result is -1.
  if (last < 0 || last >= count) last = count - 1;
  for (int i = start; i <= last; ++i)
    if (values[i] == value) return i;
  return -1;
}

bool IntInArray(int value, const std::vector<int>& values) {
  return IndexOfInt(values, value) >= 0;
}

namespace {

// Lines of a text as a string list reads them: CR, LF or CR LF end a line; a
// final line break adds no empty line.
template <typename Sink>
void ForEachLine(std::string_view text, Sink sink) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    sink(text.substr(start, end - start));
    // A CR followed by LF counts as one break. "a\r\n\r\nb" gives "a", "", "b", and a final break
    // adds nothing because the loop ends once start reaches the size.
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    start = end;
  }
}

std::string JoinCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  // Whole payloads pass through here: take the text a line feed at a time and copy
  // each piece whole when its only CR is the one before the line feed.
  size_t start = 0;
  while (start < text.size()) {
    const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
    const size_t end =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1 : text.size();
    const std::string_view piece = text.substr(start, end - start);
    size_t lineEnd = piece.size();
    // Each piece runs up to and including its LF, or to the end of the text. Its line content
    // excludes a trailing LF and one CR before it.
    if (lineEnd > 0 && piece[lineEnd - 1] == '\n') --lineEnd;
    if (lineEnd > 0 && piece[lineEnd - 1] == '\r') --lineEnd;
    // Only a CR inside the line content forces the slow split: "a\rb\n" becomes "a\r\nb\r\n".
    // "\r\n" alone gives one empty line "\r\n". Every line, the last one included, ends with CR
    // LF.
    if (std::memchr(piece.data(), '\r', lineEnd) == nullptr) {
      out.append(piece.substr(0, lineEnd));
      out += "\r\n";
    } else {
      ForEachLine(piece, [&](std::string_view line) {
        out.append(line);
        out += "\r\n";
      });
    }
    start = end;
  }
  return out;
}

// Returns a view into the same buffer with no copy; StreamToText relies on this to compute offsets
// back into its string.
std::string_view TrimmedView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// True when every line break of the text is CR LF.
bool OnlyCrLfBreaks(std::string_view text) {
  size_t start = 0;
  for (;;) {
    const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
    const size_t end =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    // A CR is excluded only when it sits directly before the LF; a lone LF returns false on the
    // next line.
    const size_t beforeCr = lf && end > start && text[end - 1] == '\r' ? end - 1 : end;
    if (lf && beforeCr == end) return false;  // a lone LF
    if (std::memchr(text.data() + start, '\r', beforeCr - start) != nullptr) return false;
    // An empty text, or one whose last line has no break, ends here with true.
    if (!lf) return true;
    start = end + 1;
  }
}

}  // namespace

std::string StreamToText(std::string bytes, bool trim) {
  // Payloads nearly always arrive with CR LF breaks already: keep their buffer.
  if (!trim) {
    // An unchanged return needs a final LF as well, so "a\r\nb" goes through JoinCrLf and becomes
    // "a\r\nb\r\n".
    if (OnlyCrLfBreaks(bytes) && (bytes.empty() || bytes.back() == '\n')) return bytes;
    return JoinCrLf(bytes);
  }
  const std::string_view trimmed = TrimmedView(bytes);
  if (OnlyCrLfBreaks(trimmed)) {
    const size_t start = static_cast<size_t>(trimmed.data() - bytes.data());
    // The tail is erased first so that start, measured from the front, stays valid for the second
    // erase.
    bytes.erase(start + trimmed.size());
    bytes.erase(0, start);
    return bytes;
  }
  // Line breaks are blanks: after trimming only the line break JoinCrLf adds last remains.
  std::string text = JoinCrLf(trimmed);
  // Takes the result from "  a\nb \n" through the trimmed "a\nb" and the joined "a\r\nb\r\n" to
  // "a\r\nb". Both trim paths thus end without a final break; text is empty only when the trimmed
  // text was.
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

std::string TextToCrLfLines(std::string_view text) {
  // An all-blank text gives an empty string.
  return JoinCrLf(TrimmedView(text));
}

bool SaveTextToFile(const std::string& fileName, std::string_view text) {
  const std::string lines = TextToCrLfLines(text);
  // When the text has no line at all, the file is removed rather than written.
  if (lines.empty()) return RemoveFile(fileName);
  return WriteFileAtomic(fileName, Utf8ToGbk(lines));
}

std::string GetMacAddress() {
  std::string result = "00-00-00-00-00-00";
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return result;
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // Takes the first interface in getifaddrs order that is a packet-family, non-loopback
    // interface with a 6-byte address. All zeros is returned when none qualifies or the call
    // fails.
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_PACKET) continue;
    if ((it->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
    if (ll->sll_halen != 6) continue;
    char buffer[18];
    std::snprintf(buffer, sizeof buffer, "%02X-%02X-%02X-%02X-%02X-%02X", ll->sll_addr[0],
                  ll->sll_addr[1], ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4],
                  ll->sll_addr[5]);
    result = buffer;
    break;
  }
  // Reached after the break as well, so the list is freed on every path that allocated it.
  freeifaddrs(list);
  return result;
}

std::string GetCpuIdStr() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Leaf 1 registers in order EAX, EBX, ECX, EDX, each as 8 hex digits. If the leaf is unavailable
  // the zero initial values are printed.
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08X-%08X-%08X-%08X", eax, ebx, ecx, edx);
  return buffer;
}

}  // namespace zer
