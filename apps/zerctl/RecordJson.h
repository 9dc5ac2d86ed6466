#pragma once
// Wire records as JSON objects with the wire's field names.

#include <string>
#include <variant>
#include <vector>

#include "apps/zerctl/CliIo.h"
#include "core/common/JsonWriter.h"
#include "core/protocol/ecFields.h"

namespace zer::cli {

template <class R>
std::string RecordJson(const R& record) {
  JsonObject json;
  for (const TFieldDef<R>& field : FieldsOf<R>()) {
    std::visit([&](auto member) { json.Add(field.name, record.*member); }, field.member);
  }
  return json.Str();
}

template <class T, class ToJson>
std::string JsonArray(const std::vector<T>& items, ToJson toJson) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += toJson(items[i]);
  }
  return out + "]";
}

// Writes the records to stdout as one JSON array, a record at a time: a long
// list never has to fit in memory as text.
template <class R>
void WriteRecordsJson(const std::vector<R>& records) {
  AppendStdout("[");
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) AppendStdout(",");
    AppendStdout(RecordJson(records[i]));
  }
  AppendStdout("]");
}

}  // namespace zer::cli
