#include "core/protocol/XmlReading.h"

namespace zer {

namespace {

// pugixml spends 64 bytes on a node and 40 on an attribute, so a text of tiny
// elements ("<a/>" over and over) would cost 16 to 32 times its size. Rows of
// real replies cost about 3 times their text (7 when every value is one
// character); a document that could cost more than this is refused before
// parsing, unless it is small anyway.
constexpr size_t kNodeBytes = 64;
constexpr size_t kAttributeBytes = 40;
constexpr size_t kMaxMarkupBytesPerTextByte = 8;
constexpr size_t kSmallDocumentBytes = 4u << 20;

// What parsing the text can cost at most: each "<" may open an element and
// close a text node, each "=" may start an attribute.
size_t MarkupCostBound(std::string_view text) {
  size_t tags = 0, attributes = 0;
  for (char c : text) {
    tags += c == '<';
    attributes += c == '=';
  }
  return 2 * kNodeBytes * tags + kAttributeBytes * attributes;
}

}  // namespace

bool TXmlText::Load(std::string text) {
  doc_.reset();
  buffer_.clear();
  if (MarkupCostBound(text) > kMaxMarkupBytesPerTextByte * text.size() + kSmallDocumentBytes)
    return false;
  buffer_ = std::move(text);
  pugi::xml_parse_result result =
      doc_.load_buffer_inplace(buffer_.data(), buffer_.size(),
                               pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  return result && doc_.document_element();
}

pugi::xml_node FirstElement(pugi::xml_node node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) return child;
  return {};
}

std::string ChildText(pugi::xml_node node, const char* name, bool* found) {
  pugi::xml_node child = node.child(name);
  if (found != nullptr) *found = static_cast<bool>(child);
  return child.text().get();
}

std::string_view AttrOrChild(pugi::xml_node node, const char* name, bool* found) {
  if (pugi::xml_attribute attr = node.attribute(name)) {
    if (found != nullptr) *found = true;
    return attr.value();
  }
  pugi::xml_node child = node.child(name);
  if (found != nullptr) *found = static_cast<bool>(child);
  return child.text().get();
}

}  // namespace zer
