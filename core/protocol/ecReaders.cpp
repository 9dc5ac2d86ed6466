#include "core/protocol/ecReaders.h"

#include "core/common/velGzip.h"

namespace zer {

namespace {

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
  text_.clear();
  std::string packed;
  {
    TXmlText envelope;
    if (!envelope.Load(std::string(reply))) {
      error = BadPayload("");
      return false;
    }
    packed = envelope.Root().child(element).text().get();
  }
  if (packed.empty()) return true;
  std::string text, unpackError;
  if (!TGZip::UnpackPayload(packed, text, unpackError)) {
    error = BadPayload(unpackError);
    return false;
  }
  if (keepText) text_ = text;
  if (!doc_.Load(std::move(text))) {
    error = BadPayload("");
    return false;
  }
  empty_ = false;
  return true;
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
