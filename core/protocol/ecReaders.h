#pragma once
// The packed row payloads of replies and the filling of records from rows
// (internal to the protocol layer).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/XmlReading.h"
#include "core/protocol/ecFields.h"

namespace zer {

inline constexpr std::string_view kBadPayloadMessage = "服务器返回的数据有误！";

// The payload element ("dt", "exp") of a reply, unpacked and parsed.
class TPayload {
 public:
  // False with error set when the reply, the packing or the unpacked XML is
  // malformed. A missing or empty payload element loads as empty. keepText keeps
  // a copy of the unpacked text for Text().
  bool Load(std::string_view reply, const char* element, std::string& error, bool keepText = false);
  bool Empty() const { return empty_; }
  pugi::xml_node Root() const { return doc_.Root(); }
  // The unpacked text as it was before parsing (UTF-8), when kept.
  const std::string& Text() const { return text_; }
  // Whether that many records of that size stay within a small multiple of the
  // unpacked text: a record costs its full size however little of the text its
  // row took, so a payload of near-empty rows could otherwise fill gigabytes.
  bool Affords(size_t records, size_t recordBytes) const;

 private:
  bool empty_ = true;
  size_t textBytes_ = 0;
  std::string text_;
  TXmlText doc_;
};

// The error of a payload whose rows cost more than it affords.
std::string TooManyRows(size_t rows);

// The texts of the reply's children of those names, in that order; false when
// the reply does not parse or one of them is missing.
bool ReplyValues(std::string_view reply, std::initializer_list<const char*> names,
                 std::vector<std::string>& values);

// Copies each attribute of the row that names a field of the record.
template <class R>
void FillRecord(pugi::xml_node row, R& record) {
  size_t hint = 0;
  for (pugi::xml_attribute attr : row.attributes())
    if (const TFieldDef<R>* field = FindField<R>(attr.name(), hint))
      SetFieldText(record, *field, attr.value());
}

// Appends one zeroed record per child element of parent, in document order;
// false with error set, and nothing appended, when the payload cannot afford them.
template <class R>
bool ReadRows(const TPayload& payload, pugi::xml_node parent, std::vector<R>& rows,
              std::string& error) {
  size_t count = 0;
  for (pugi::xml_node row = parent.first_child(); row; row = row.next_sibling())
    count += row.type() == pugi::node_element ? 1 : 0;
  if (!payload.Affords(count, sizeof(R))) {
    error = TooManyRows(count);
    return false;
  }
  rows.reserve(rows.size() + count);
  for (pugi::xml_node row = parent.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    FillRecord(row, rows.emplace_back());
  }
  return true;
}

// The common row reader: empties rows, then reads the payload's rows.
template <class R>
bool ReadPackedRows(std::string_view reply, const char* element, std::vector<R>& rows,
                    std::string& error) {
  rows.clear();
  TPayload payload;
  if (!payload.Load(reply, element, error)) return false;
  return payload.Empty() || ReadRows(payload, payload.Root(), rows, error);
}

}  // namespace zer
