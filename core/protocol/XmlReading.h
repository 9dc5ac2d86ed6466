#pragma once
// pugixml helpers shared by the reply readers (internal to the protocol layer).

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace zer {

// A document parsed in place from its own copy of a UTF-8 text.
class TXmlText {
 public:
  // False when the text is not a well-formed document with a document element,
  // or when its markup could cost far more memory than the text (see the .cpp).
  bool Load(std::string text);
  pugi::xml_node Root() const { return doc_.document_element(); }

 private:
  std::string buffer_;
  pugi::xml_document doc_;
};

// The first child element (a null node when there is none).
pugi::xml_node FirstElement(pugi::xml_node node);

// The text of the first child element of that name; found tells whether it exists.
std::string ChildText(pugi::xml_node node, const char* name, bool* found = nullptr);

// The attribute's value, or else the text of the child element of that name.
std::string_view AttrOrChild(pugi::xml_node node, const char* name, bool* found = nullptr);

}  // namespace zer
