// TecProtocol: the small protected files of System/Data/LottClient.
#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/common/velSimpleXml.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"

namespace zer {

namespace {

// The three files sit under the application path. Each is read through LoadListText or written
// through SaveListText with its own key from the service settings.
constexpr const char* kAgentFile = "System\\Data\\LottClient\\Agent.dat";
constexpr const char* kVersionFile = "System\\Data\\LottClient\\Version.dat";
constexpr const char* kSysSetFile = "System\\Data\\LottClient\\SysSet.dat";

// The file's tag text; empty when it cannot be read.
std::string LoadTagText(const char* file, std::string_view key) {
  std::string text;
  // Whatever LoadListText put into text is dropped on failure, so callers see either the whole tag
  // text or nothing.
  if (!LoadListText(ExpandAppPath(file), text, key)) text.clear();
  return text;
}

}  // namespace

bool TecProtocol::ReadAgentInfo(std::string& agentElements) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  // These defaults are sent only when Agent.dat is missing. When the file exists each value comes
  // from it, and a value it lacks does not fall back to them.
  std::string id = "0", name = "zenlot", id2 = "0";
  if (FileExists(ExpandAppPath(kAgentFile))) {
    const std::string text = LoadTagText(kAgentFile, settings->agentKey);
    id = Trim(TSimpleXml::ReadValue(text, {"agentID"}));
    name = Trim(TSimpleXml::ReadValue(text, {"agentName"}));
    id2 = Trim(TSimpleXml::ReadValue(text, {"agentID2"}));
  }
  // An empty value writes no element.
  agentElements.clear();
  // Values are XML-escaped first, so an agent name holding '<' or '&' cannot break the request's
  // markup.
  TSimpleXml::WriteValue(agentElements, {"agid"}, XmlEscape(id));
  TSimpleXml::WriteValue(agentElements, {"agname"}, XmlEscape(name));
  TSimpleXml::WriteValue(agentElements, {"agid2"}, XmlEscape(id2));
  return true;
}

bool TecProtocol::ReadVersionFile() {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  // Without Version.dat the version already set stays, and the method still returns true.
  if (FileExists(ExpandAppPath(kVersionFile)))
    SetProtocolVersion(
        TSimpleXml::ReadValue(LoadTagText(kVersionFile, settings->versionKey), {"ver"}));
  return true;
}

void ReadWindowSettings(TWindowSettings& window) {
  // Reset first, so a missing settings object, file or key leaves the defaults of 1000 by 700 and
  // tab indexes 0. Each ReadInt is given the current default as its fallback.
  window = TWindowSettings();
  const ServiceSettings* settings = CurrentSettings();
  if (settings == nullptr) return;
  const std::string text = LoadTagText(kSysSetFile, settings->sysSetKey);
  window.Width = TSimpleXml::ReadInt(text, {"Width"}, window.Width);
  window.Height = TSimpleXml::ReadInt(text, {"Height"}, window.Height);
  window.MyBuyIndex = TSimpleXml::ReadInt(text, {"MyBuyIndex"}, window.MyBuyIndex);
  window.SuperAddIndex = TSimpleXml::ReadInt(text, {"SuperAddIndex"}, window.SuperAddIndex);
  window.WinIndex = TSimpleXml::ReadInt(text, {"WinIndex"}, window.WinIndex);
}

void WriteWindowSettings(const TWindowSettings& window) {
  const ServiceSettings* settings = CurrentSettings();
  if (settings == nullptr) return;
  // The text is rebuilt from nothing, so afterwards the file holds only these five values, stored
  // with the same key ReadWindowSettings reads with.
  std::string text;
  TSimpleXml::WriteInt(text, {"Width"}, window.Width);
  TSimpleXml::WriteInt(text, {"Height"}, window.Height);
  TSimpleXml::WriteInt(text, {"MyBuyIndex"}, window.MyBuyIndex);
  TSimpleXml::WriteInt(text, {"SuperAddIndex"}, window.SuperAddIndex);
  TSimpleXml::WriteInt(text, {"WinIndex"}, window.WinIndex);
  SaveListText(ExpandAppPath(kSysSetFile), text, settings->sysSetKey);
}

}  // namespace zer
