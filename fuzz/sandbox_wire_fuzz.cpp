// The sandbox's request decoding: arbitrary form bodies and packs never crash it,
// and a pack the client writes, in either wire form, reads back with its type,
// its elements in order and every value as the client meant it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Wire.h"
#include "core/common/GbkCodec.h"
#include "core/protocol/RequestPack.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

// What survives the trip through GBK: a character GBK lacks arrives as "?".
std::string ThroughGbk(std::string_view text) {
  return zer::GbkToUtf8(zer::Utf8ToGbk(text));
}

void CheckRoundTrip(int tp, const std::vector<std::string_view>& values) {
  zer::TRequestPack pack("1.60");
  pack.Add("tl", values[0]).AddCode(values[1]).Add("ct", values[2]);
  pack.SignInline("0123456789ABCDEF0123456789ABCDEF");
  const std::string line = pack.FormLine(tp);
  for (const std::string& body : {zer::PrimaryFormBody(line), zer::FallbackFormBody(line)}) {
    zer::sandbox::WireRequest request;
    Check(zer::sandbox::DecodeForm(body, request));
    Check(request.tpValid && request.tp == tp);
    zer::sandbox::Pack read;
    Check(zer::sandbox::ParsePack(request.packGbk, read));
    const auto& elements = read.Elements();
    Check(elements.size() == 5);
    const char* names[] = {"ver", "tl", "code", "ct", "crc"};
    for (size_t i = 0; i < elements.size(); ++i) Check(elements[i].first == names[i]);
    Check(elements[1].second == ThroughGbk(values[0]));
    Check(elements[2].second == ThroughGbk(values[1]));
    Check(elements[3].second == ThroughGbk(values[2]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zer::sandbox::WireRequest request;
  if (zer::sandbox::DecodeForm(bytes, request)) {
    zer::sandbox::Pack pack;
    zer::sandbox::ParsePack(request.packGbk, pack);
  }
  zer::sandbox::Pack pack;
  zer::sandbox::ParsePack(bytes, pack);
  Check(zer::sandbox::PercentDecode(bytes, true).size() <= bytes.size());

  // First byte: the request type; the rest: three values split at NUL bytes (no
  // request value holds one).
  if (size < 1) return 0;
  std::vector<std::string_view> values;
  std::string_view rest = bytes.substr(1);
  for (int i = 0; i < 3; ++i) {
    const size_t cut = rest.find('\0');
    values.push_back(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  CheckRoundTrip(data[0], values);
  return 0;
}
