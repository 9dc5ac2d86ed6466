/*
 * Converts between the program's UTF-8 records and the interface's length-prefixed UTF-16 texts,
 * and implements the exported allocator those texts need. Each conversion passes through QString:
 * NewPlugStr encodes and hands the code units to PlugStrAlloc, and reading takes the length from
 * the prefix through PlugStrLen. ToPlugUserInfo creates new texts that the receiver must free with
 * PlugUserInfoClear, while FromPlugUserInfo only copies, so the source record stays owned by its
 * caller.
 */
#include "gui/plugin/PlugStrings.h"

#include <cstdlib>
#include <cstring>

namespace zer {

// An empty string gives zero units, so PlugStrAlloc returns NULL, which is the interface's empty
// text.
PlugStr NewPlugStr(const std::string& utf8) {
  const std::u16string units = QString::fromStdString(utf8).toStdU16String();
  return PlugStrAlloc(reinterpret_cast<const PlugChar*>(units.data()),
                      static_cast<uint32_t>(units.size()));
}

QString PlugStrToQString(const PlugChar* text) {
  if (!text) return {};
  // The length comes from the prefix, not from a search for the 0 unit, so embedded 0 units are
  // kept.
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), PlugStrLen(text));
}

std::string PlugStrToUtf8(const PlugChar* text) {
  return PlugStrToQString(text).toStdString();
}

::TUserInfo ToPlugUserInfo(const TUserInfo& info) {
  ::TUserInfo r{};
  r.UserName = NewPlugStr(info.UserName);
  r.PassWord = NewPlugStr(info.PassWord);
  r.PassWordMd5 = NewPlugStr(info.PassWordMd5);
  r.Money = info.Money;
  r.DMoney = info.DMoney;
  r.UserType = info.UserType;
  r.Spare = NewPlugStr(info.Spare);
  r.Vf = NewPlugStr(info.Vf);
  r.Guid = NewPlugStr(info.Guid);
  r.Sid = NewPlugStr(info.Sid);
  r.IsLogin = info.IsLogin ? 1 : 0;
  r.ShowMoney = info.ShowMoney ? 1 : 0;
  r.ClientCode = info.ClientCode;
  return r;
}

TUserInfo FromPlugUserInfo(const ::TUserInfo& info) {
  TUserInfo r;
  r.UserName = PlugStrToUtf8(info.UserName);
  r.PassWord = PlugStrToUtf8(info.PassWord);
  r.PassWordMd5 = PlugStrToUtf8(info.PassWordMd5);
  r.Money = info.Money;
  r.DMoney = info.DMoney;
  r.UserType = info.UserType;
  r.Spare = PlugStrToUtf8(info.Spare);
  r.Vf = PlugStrToUtf8(info.Vf);
  r.Guid = PlugStrToUtf8(info.Guid);
  r.Sid = PlugStrToUtf8(info.Sid);
  r.IsLogin = info.IsLogin != 0;
  r.ShowMoney = info.ShowMoney != 0;
  r.ClientCode = info.ClientCode;
  return r;
}

std::vector<LotteryEntry> FromPlugLottArys(const TLottArys& list) {
  std::vector<LotteryEntry> result;
  // A NULL Items or a non-positive Count yields an empty vector.
  if (!list.Items || list.Count <= 0) return result;
  result.reserve(static_cast<size_t>(list.Count));
  for (int32_t i = 0; i < list.Count; ++i) {
    const TLottAry& a = list.Items[i];
    // Only the id, name and group are kept; the four Reserved texts are dropped.
    result.push_back({a.LotId, PlugStrToUtf8(a.LotName), a.LotGroup});
  }
  return result;
}

}  // namespace zer

// The one allocator of interface texts and lists. A text is a block holding the
// byte length, the code units and a terminating 0; the pointer addresses the units.
extern "C" {

// Length 3, for example, allocates 4 + 6 + 2 = 12 bytes; the prefix holds 6 and the returned
// pointer is the block plus 4.
PlugStr PlugStrAlloc(const PlugChar* chars, uint32_t length) {
  if (length == 0) return nullptr;
  const size_t bytes = size_t{length} * sizeof(PlugChar);
  auto* block =
      static_cast<unsigned char*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(PlugChar)));
  // A failed allocation returns NULL, which reads as the empty text.
  if (!block) return nullptr;
  const uint32_t byteLength = static_cast<uint32_t>(bytes);
  std::memcpy(block, &byteLength, sizeof byteLength);
  auto* units = reinterpret_cast<PlugChar*>(block + sizeof(uint32_t));
  // With NULL chars the requested length is kept but the units are zeroed.
  if (chars)
    std::memcpy(units, chars, bytes);
  else
    std::memset(units, 0, bytes);
  units[length] = 0;
  return units;
}

void PlugStrFree(PlugStr text) {
  // Steps back over the 4-byte prefix to reach the block that malloc returned.
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - sizeof(uint32_t));
}

uint32_t PlugStrLen(const PlugChar* text) {
  if (!text) return 0;
  uint32_t byteLength = 0;
  std::memcpy(&byteLength, reinterpret_cast<const unsigned char*>(text) - sizeof(uint32_t),
              sizeof byteLength);
  // Converts the stored byte length to code units: 6 bytes give 3.
  return byteLength / sizeof(PlugChar);
}

void PlugUserInfoClear(TUserInfo* info) {
  if (!info) return;
  for (PlugStr* field : {&info->UserName, &info->PassWord, &info->PassWordMd5, &info->Spare,
                         &info->Vf, &info->Guid, &info->Sid}) {
    // Setting each field to NULL makes a second clear free nothing; the numbers and flags stay as
    // they were.
    PlugStrFree(*field);
    *field = nullptr;
  }
}

TLottArys PlugLottArysAlloc(int32_t count) {
  TLottArys list{nullptr, 0};
  if (count <= 0) return list;
  // Zeroing leaves every text NULL, so PlugLottArysFree on a partly filled list frees only the
  // texts that were set.
  list.Items = static_cast<TLottAry*>(std::calloc(static_cast<size_t>(count), sizeof(TLottAry)));
  // If calloc fails, Count stays 0 and the result matches the empty list.
  if (list.Items) list.Count = count;
  return list;
}

void PlugLottArysFree(TLottArys* list) {
  if (!list || !list->Items) return;
  for (int32_t i = 0; i < list->Count; ++i) {
    TLottAry& a = list->Items[i];
    for (PlugStr s : {a.LotName, a.Reserved1, a.Reserved2, a.Reserved3, a.Reserved4})
      PlugStrFree(s);
  }
  // Resetting to the empty list makes a second free stop at the NULL check.
  std::free(list->Items);
  list->Items = nullptr;
  list->Count = 0;
}

}  // extern "C"
