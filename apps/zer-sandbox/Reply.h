#pragma once
// Replies: a document element with the reply type, state, des and value
// elements; row lists travel packed (Base64 of gzip of GBK XML).

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zer::sandbox {

class Reply {
 public:
  static Reply Ok(int requestTp);
  // A refusal: state 0 unless another state is given.
  static Reply Fail(int requestTp, std::string des, int state = 0);

  bool Succeeded() const { return state_ == 1; }
  Reply& Set(std::string name, std::string value);
  Reply& Set(std::string name, int64_t value) {
    return Set(std::move(name), std::to_string(value));
  }
  // UTF-8 XML with declaration.
  std::string ToXml() const;

 private:
  int replyTp_ = 0;
  int state_ = 0;
  std::string des_;
  std::vector<std::pair<std::string, std::string>> values_;
};

// A row list under construction: a root element whose children are the rows.
class Rows {
 public:
  explicit Rows(const char* rootName = "xml");
  pugi::xml_node Root() { return doc_.document_element(); }
  pugi::xml_node Add(const char* rowName = "row") { return Root().append_child(rowName); }
  // Base64 (CR LF every 76) of the gzip of the GBK text, without declaration.
  std::string Packed() const;

 private:
  pugi::xml_document doc_;
};

// Attribute setters that keep the row code short.
void Attr(pugi::xml_node row, const char* name, std::string_view value);
void Attr(pugi::xml_node row, const char* name, int64_t value);

}  // namespace zer::sandbox
