#pragma once
// Wire records as JSON objects with the wire's field names.

#include <string>
#include <variant>
#include <vector>

#include "apps/zerctl/Json.h"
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

template <class R>
std::string RecordsJson(const std::vector<R>& records) {
  return JsonArray(records, [](const R& r) { return RecordJson(r); });
}

}  // namespace zer::cli
