#pragma once
// The request pack of a POST: elements in the operation's order, the signature,
// the XML wrapper and the form line.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zer {

inline constexpr std::string_view kXmlDeclaration = "<?xml version='1.0' encoding='gb2312'?>";

// One CDATA section holding text; a "]]>" inside is split across two sections.
std::string CDataSection(std::string_view text);

// MD5 (32 upper-case hex digits) of the GBK bytes of the salt followed by the inputs.
// Inputs are the raw values: the service reads them back unescaped.
std::string SignatureOf(std::string_view salt, std::initializer_list<std::string_view> inputs);

class TRequestPack {
 public:
  explicit TRequestPack(std::string_view version);

  TRequestPack& Add(std::string_view name, std::string_view value);
  TRequestPack& AddInt(std::string_view name, long long value);
  // Money and rates in the shortest general decimal form.
  TRequestPack& AddFloat(std::string_view name, double value);
  // The bet codes: "<code> <![CDATA[" codes "]]></code>".
  TRequestPack& AddCode(std::string_view code);
  // Elements already written as tag text (escaped by their writer).
  TRequestPack& AddTagText(std::string_view tagText);

  // "<crc>" digest "</crc>" right after the last element.
  void SignInline(std::string_view digest);
  // The digest on a line of its own, as the tag text writer puts it.
  void SignLine(std::string_view digest);

  const std::string& Body() const { return body_; }
  // The declaration followed by the body inside one "xml" element (UTF-8).
  std::string Document() const;
  // "tp=<type>&RequestPack=" and the percent-encoded GBK document.
  std::string FormLine(int requestType) const;

 private:
  void Element(std::string_view name, std::string_view escapedValue);
  std::string body_;
};

// What the primary client sends: the form line with every "%" of the pack sent
// as "%25" (the pack is encoded twice), no line break.
std::string PrimaryFormBody(std::string_view formLine);
// What the fallback client sends: the form line encoded once, then CR LF.
std::string FallbackFormBody(std::string_view formLine);

}  // namespace zer
