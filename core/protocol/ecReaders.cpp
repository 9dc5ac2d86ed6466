#include "core/protocol/ecReaders.h"

#include "core/common/velGzip.h"

namespace zer {

namespace {

// Records may cost this many bytes per byte of unpacked text: real rows name
// most fields of their record and cost about 1 to 2 (100,000 project rows: 34
// MB of text, 32 MB of records). Small payloads always pass.
constexpr size_t kMaxRecordBytesPerTextByte = 4;
constexpr size_t kSmallPayloadBytes = 1u << 20;

std::string BadPayload(std::string_view detail) {
  std::string error(kBadPayloadMessage);
  if (!detail.empty()) {
    error += '\n';
    error += detail;
  }
  return error;
}

}  // namespace

bool TPayload::Load(std::string_view reply, const char* element, std::string& error,
                    bool keepText) {
  empty_ = true;
  textBytes_ = 0;
  text_.clear();
  std::string text, unpackError;
  {
    TXmlText envelope;
    if (!envelope.Load(std::string(reply))) {
      error = BadPayload("");
      return false;
    }
    // Unpacked straight from the envelope's buffer: the packed text is not copied.
    const std::string_view packed = envelope.Root().child(element).text().get();
    if (packed.empty()) return true;
    if (!TGZip::UnpackPayload(packed, text, unpackError)) {
      error = BadPayload(unpackError);
      return false;
    }
  }
  textBytes_ = text.size();
  if (keepText) text_ = text;
  if (!doc_.Load(std::move(text))) {
    error = BadPayload("");
    return false;
  }
  empty_ = false;
  return true;
}

bool TPayload::Affords(size_t records, size_t recordBytes) const {
  return records <= (kMaxRecordBytesPerTextByte * textBytes_ + kSmallPayloadBytes) / recordBytes;
}

std::string TooManyRows(size_t rows) {
  return BadPayload("数据包有 " + std::to_string(rows) + " 行，远多于其内容所能填写的记录");
}

bool ReplyValues(std::string_view reply, std::initializer_list<const char*> names,
                 std::vector<std::string>& values) {
  values.clear();
  TXmlText doc;
  if (!doc.Load(std::string(reply))) return false;
  for (const char* name : names) {
    bool found = false;
    values.push_back(ChildText(doc.Root(), name, &found));
    if (!found) return false;
  }
  return true;
}

}  // namespace zer
