/*
 * Builds request packs as text. TRequestPack appends escaped elements to body_ in call order.
 * Document wraps them in the declaration and one xml element. FormLine percent-encodes that
 * document into a tp form line, which PrimaryFormBody or FallbackFormBody then shape for the
 * client that sends it.
 */
#include "core/protocol/RequestPack.h"

#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velSimpleXml.h"

namespace zer {

std::string CDataSection(std::string_view text) {
  static constexpr std::string_view kEnd = "]]>";
  std::string out = "<![CDATA[";
  size_t from = 0;
  // Example: "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
  for (size_t at = text.find(kEnd); at != std::string_view::npos; at = text.find(kEnd, from)) {
    // "]]" ends this section, ">" starts the next one.
    out.append(text.substr(from, at + 2 - from));
    out += "]]><![CDATA[";
    from = at + 2;
  }
  out.append(text.substr(from));
  out += "]]>";
  return out;
}

std::string SignatureOf(std::string_view salt, std::initializer_list<std::string_view> inputs) {
  std::string text(salt);
  for (std::string_view input : inputs) text.append(input);
  // Md5Str turns text into its digest in place, so the digest is returned rather than the joined
  // inputs.
  TMd5Encrypt::Md5Str(text);
  return text;
}

TRequestPack::TRequestPack(std::string_view version) {
  // The version element is therefore always the first element of the body.
  Add("ver", version);
}

void TRequestPack::Element(std::string_view name, std::string_view escapedValue) {
  body_ += '<';
  body_ += name;
  body_ += '>';
  body_ += escapedValue;
  body_ += "</";
  body_ += name;
  body_ += '>';
}

TRequestPack& TRequestPack::Add(std::string_view name, std::string_view value) {
  Element(name, XmlEscape(value));
  return *this;
}

TRequestPack& TRequestPack::AddInt(std::string_view name, long long value) {
  Element(name, std::to_string(value));
  return *this;
}

TRequestPack& TRequestPack::AddFloat(std::string_view name, double value) {
  Element(name, FloatToStr(value));
  return *this;
}

TRequestPack& TRequestPack::AddCode(std::string_view code) {
  // The codes go into a CDATA section rather than through XmlEscape.
  body_ += "<code> ";
  body_ += CDataSection(code);
  body_ += "</code>";
  return *this;
}

TRequestPack& TRequestPack::AddTagText(std::string_view tagText) {
  body_ += tagText;
  return *this;
}

void TRequestPack::SignInline(std::string_view digest) {
  Element("crc", digest);
}

void TRequestPack::SignLine(std::string_view digest) {
  TSimpleXml::WriteValue(body_, {"crc"}, digest);
}

std::string TRequestPack::Document() const {
  std::string doc(kXmlDeclaration);
  doc += "<xml>";
  doc += body_;
  doc += "</xml>";
  return doc;
}

std::string TRequestPack::FormLine(int requestType) const {
  // The type travels outside the encoded document, as a plain decimal number.
  return "tp=" + std::to_string(requestType) + "&RequestPack=" + UrlEncode(Document());
}

std::string PrimaryFormBody(std::string_view formLine) {
  std::string out;
  // Each % grows the line by two bytes, so this reserve covers a line in which at most a quarter
  // of the characters are percent signs; more only causes a reallocation.
  out.reserve(formLine.size() + formLine.size() / 2);
  for (char c : formLine) {
    out += c;
    // For example, "a%3Cb" becomes "a%253Cb".
    if (c == '%') out += "25";
  }
  return out;
}

std::string FallbackFormBody(std::string_view formLine) {
  std::string out(formLine);
  out += "\r\n";
  return out;
}

}  // namespace zer
