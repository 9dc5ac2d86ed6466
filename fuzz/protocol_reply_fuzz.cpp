// Protocol texts from outside: reply envelopes and payload rows never crash a
// reader, and no value written into a request pack changes the pack's shape.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/Settings.h"
#include "core/common/velGzip.h"
#include "core/protocol/ReplyEnvelope.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"

namespace {

// The value must come back from the parsed pack exactly, as the only text of its element.
void CheckPack(const std::string& value) {
  zer::TRequestPack pack("1.60");
  pack.Add("tl", value).AddCode(value);
  pack.SignInline("00");
  const std::string doc = pack.Document();
  pugi::xml_document parsed;
  // Blanks and line breaks are values too: keep them as they are.
  const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
  if (!parsed.load_buffer(doc.data(), doc.size(), flags, pugi::encoding_utf8)) abort();
  pugi::xml_node root = parsed.child("xml");
  std::string names;
  for (pugi::xml_node n : root.children()) names += std::string(n.name()) + ",";
  if (names != "ver,tl,code,crc,") abort();
  if (root.child("tl").text().get() != value) abort();
  std::string code;
  for (pugi::xml_node n : root.child("code").children())
    if (n.type() == pugi::node_cdata) code += n.value();
  if (code != value) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zer::ServiceSettings settings;
  settings.requestUrl = settings.mainHost = settings.clientHost = "http://127.0.0.1:9";
  settings.requestSalt = "AbCdEfGhIjKlMnOp，。！？";
  zer::SetCurrentSettings(settings);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string lastError;
  int state = 0;
  zer::CheckReplyEnvelope(text, 107, lastError, state);

  zer::TecProtocol protocol;
  zer::TProjectInfos projects;
  protocol.ReadProjectListReply(text, projects);
  const std::string packed = "<xml><dt>" + zer::TGZip::PackText(text) + "</dt></xml>";
  protocol.ReadProjectListReply(packed, projects);
  zer::TSingleProjectInfo project;
  zer::TMyBuyInfos buyers;
  protocol.ReadProjectDetailReply(packed, project, buyers);
  zer::TSuperAddRec plan;
  zer::TSuperAddDetails periods;
  protocol.ReadChaseDetailReply(packed, plan, periods);
  protocol.ReadLoginReply(text);
  protocol.ReadBalanceReply(text);

  // A text stops at a NUL byte; no request value holds one.
  if (text.find('\0') == std::string::npos) CheckPack(text);
  return 0;
}
