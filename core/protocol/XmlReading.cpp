#include "core/protocol/XmlReading.h"

namespace zer {

bool TXmlText::Load(std::string text) {
  buffer_ = std::move(text);
  doc_.reset();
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
