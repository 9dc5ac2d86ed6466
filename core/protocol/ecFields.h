#pragma once
// The attribute name of every wire record field, in record order: the readers
// fill records by these names and tools print records with them.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/protocol/ecDefine.h"

namespace zer {

template <class R>
struct TFieldDef {
  std::string_view name;
  std::variant<int R::*, double R::*, std::string R::*> member;
};

template <class R>
std::span<const TFieldDef<R>> FieldsOf();

template <>
std::span<const TFieldDef<TProjectInfo>> FieldsOf<TProjectInfo>();
template <>
std::span<const TFieldDef<TSingleProjectInfo>> FieldsOf<TSingleProjectInfo>();
template <>
std::span<const TFieldDef<TMyBuyInfo>> FieldsOf<TMyBuyInfo>();
template <>
std::span<const TFieldDef<TNewProjectInfo>> FieldsOf<TNewProjectInfo>();
template <>
std::span<const TFieldDef<TUserRegist>> FieldsOf<TUserRegist>();
template <>
std::span<const TFieldDef<TUserDetail>> FieldsOf<TUserDetail>();
template <>
std::span<const TFieldDef<TUserTradeInfo>> FieldsOf<TUserTradeInfo>();
template <>
std::span<const TFieldDef<TSearchBuyRecord>> FieldsOf<TSearchBuyRecord>();
template <>
std::span<const TFieldDef<TSuperAddRec>> FieldsOf<TSuperAddRec>();
template <>
std::span<const TFieldDef<TSuperAddDetail>> FieldsOf<TSuperAddDetail>();
template <>
std::span<const TFieldDef<TBDSearchInfo>> FieldsOf<TBDSearchInfo>();

// Field conversion of the wire: an integer or a number that does not read
// gives 0; texts are taken as they are.
int WireInt(std::string_view text);
double WireFloat(std::string_view text);

template <class R>
void SetFieldText(R& record, const TFieldDef<R>& field, std::string_view text) {
  if (auto* i = std::get_if<int R::*>(&field.member)) {
    record.*(*i) = WireInt(text);
  } else if (auto* f = std::get_if<double R::*>(&field.member)) {
    record.*(*f) = WireFloat(text);
  } else {
    record.*std::get<std::string R::*>(field.member) = text;
  }
}

// The field of that name, or nullptr. hint is where the search starts and is
// moved past the field found, so rows in record order are matched at once.
template <class R>
const TFieldDef<R>* FindField(std::string_view name, size_t& hint) {
  const auto fields = FieldsOf<R>();
  for (size_t n = 0; n < fields.size(); ++n) {
    size_t i = (hint + n) % fields.size();
    if (name == fields[i].name) {
      hint = i + 1;
      return &fields[i];
    }
  }
  return nullptr;
}

}  // namespace zer
