#include "Wire.h"

#include <pugixml.hpp>

#include "core/common/GbkCodec.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Drops a leading XML declaration: the pack declares gb2312 but reaches the
// parser as UTF-8.
std::string_view WithoutDeclaration(std::string_view xml) {
  size_t start = xml.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  xml.remove_prefix(start);
  if (xml.substr(0, 5) == "<?xml") {
    size_t end = xml.find("?>");
    if (end == std::string_view::npos) return {};
    xml.remove_prefix(end + 2);
  }
  return xml;
}

}  // namespace

bool Pack::Has(std::string_view name) const {
  for (const auto& element : elements_)
    if (element.first == name) return true;
  return false;
}

const std::string& Pack::Get(std::string_view name) const {
  static const std::string kEmpty;
  for (const auto& element : elements_)
    if (element.first == name) return element.second;
  return kEmpty;
}

void Pack::Add(std::string name, std::string value) {
  elements_.emplace_back(std::move(name), std::move(value));
}

bool DecodeForm(std::string_view body, WireRequest& request) {
  // The fallback client ends its one form line with CR LF.
  while (!body.empty() && (body.back() == '\r' || body.back() == '\n' || body.back() == ' '))
    body.remove_suffix(1);
  bool havePack = false, haveTp = false;
  for (const std::string& field : SplitToStrs(body, "&")) {
    size_t eq = field.find('=');
    if (eq == std::string::npos) continue;
    std::string name = field.substr(0, eq);
    std::string value = PercentDecode(std::string_view(field).substr(eq + 1), true);
    if (name == "tp") {
      haveTp = true;
      request.tpValid = TryStrToInt(value, request.tp) && request.tp >= 0;
    } else if (name == "RequestPack") {
      havePack = true;
      // Encoded twice by the primary client: one more layer to take off.
      if (StartsWithNoCase(value, "%3C")) value = PercentDecode(value, false);
      request.packGbk = std::move(value);
    }
  }
  return haveTp && havePack;
}

bool ParsePack(std::string_view packGbk, Pack& pack) {
  std::string utf8 = GbkToUtf8(packGbk);
  std::string_view xml = WithoutDeclaration(utf8);
  if (xml.empty()) return false;
  pugi::xml_document doc;
  // Keep line breaks inside values as sent (bet codes are stored as they came).
  unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
  if (!doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8)) return false;
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "xml" || root.first_attribute()) return false;
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_pcdata) {
      // Only the line breaks of the line-form signature may stand between elements.
      if (!Trim(child.value()).empty()) return false;
      continue;
    }
    if (child.type() != pugi::node_element || child.first_attribute()) return false;
    std::string value;
    for (pugi::xml_node part : child.children()) {
      if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata) return false;
      value += part.value();
    }
    if (pack.Has(child.name())) return false;
    pack.Add(child.name(), std::move(value));
  }
  return true;
}

}  // namespace zer::sandbox
