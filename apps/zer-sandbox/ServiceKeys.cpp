/*
 * Keeps the sandbox's salts and file keys in the settings table and writes the client's
 * installation files from them. Each missing key is created once, so later starts read the same
 * values. LoadOrCreateKeys reads or creates all six keys in one transaction. WriteInstallation
 * saves the service settings, then Agent.dat and Version.dat, each with its own key.
 */
#include "ServiceKeys.h"

#include "Db.h"
#include "Secrets.h"
#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/common/velSimpleXml.h"

namespace zer::sandbox {

namespace {

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kFullWidthPunctuation = "，。！？；：（）【】《》＠＃％＊＋－～";
constexpr const char* kWebSaltAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@$*-_+.?~^";

// Draws 20 from the letters and full-width punctuation until the result has at least one byte
// below 0x80 and one at or above it. A draw of only letters or only punctuation is therefore drawn
// again.
std::string NewRequestSalt() {
  std::string alphabet = std::string(kLetters) + kFullWidthPunctuation;
  for (;;) {
    std::string salt = RandomFrom(alphabet, 20);
    bool hasAscii = false, hasWide = false;
    for (char c : salt) (static_cast<unsigned char>(c) < 0x80 ? hasAscii : hasWide) = true;
    if (hasAscii && hasWide) return salt;
  }
}

// Returns the stored value for key. Only when no row exists is make called and its result
// inserted, so an existing value is never replaced.
std::string Setting(Db& db, const char* key, std::string (*make)()) {
  Stmt read(db, "SELECT value FROM settings WHERE key = ?");
  read.Bind(1, key);
  if (read.Step()) return read.Text(0);
  std::string value = make();
  Stmt write(db, "INSERT INTO settings(key, value) VALUES (?, ?)");
  write.Bind(1, key).Bind(2, value).Run();
  return value;
}

}  // namespace

ServiceKeys LoadOrCreateKeys(Db& db) {
  // One transaction, so the keys created on this start are committed together.
  Transaction tx(db);
  ServiceKeys keys;
  keys.requestSalt = Setting(db, "request_salt", NewRequestSalt);
  // A capture-less lambda, so it converts to the plain function pointer that Setting takes.
  keys.webSalt = Setting(db, "web_salt", [] { return RandomFrom(kWebSaltAlphabet, 17); });
  keys.agentKey = Setting(db, "agent_key", RandomGuidText);
  keys.versionKey = Setting(db, "version_key", RandomGuidText);
  keys.sysSetKey = Setting(db, "sysset_key", RandomGuidText);
  keys.userInfoKey = Setting(db, "userinfo_key", RandomGuidText);
  tx.Commit();
  return keys;
}

bool WriteInstallation(const std::string& appDir, const std::string& baseUrl,
                       const ServiceKeys& keys, std::string& error) {
  ServiceSettings settings;
  settings.requestUrl = baseUrl + "/buyserver/RequestCenter.aspx";
  settings.mainHost = baseUrl;
  settings.clientHost = baseUrl;
  settings.requestSalt = keys.requestSalt;
  settings.webSalt = keys.webSalt;
  settings.agentKey = keys.agentKey;
  settings.versionKey = keys.versionKey;
  settings.sysSetKey = keys.sysSetKey;
  settings.userInfoKey = keys.userInfoKey;
  // Returns at the first failure with error filled in; files written before that point are not
  // removed.
  if (!SaveServiceSettings(appDir, settings, error)) return false;

  std::string folder = JoinPath(appDir, "System/Data/LottClient", true);
  if (!MakeDirs(folder)) {
    error = "cannot create " + folder;
    return false;
  }
  std::string agent;
  TSimpleXml::WriteValue(agent, {"agentID"}, "0");
  TSimpleXml::WriteValue(agent, {"agentName"}, "zenlot");
  TSimpleXml::WriteValue(agent, {"agentID2"}, "0");
  std::string agentFile = JoinPath(folder, "Agent.dat", true);
  // Each file is saved with its matching key: agentKey for Agent.dat and versionKey for
  // Version.dat.
  if (!SaveListText(agentFile, agent, keys.agentKey)) {
    error = "cannot write " + agentFile;
    return false;
  }
  std::string version;
  TSimpleXml::WriteValue(version, {"ver"}, "1.60");
  std::string versionFile = JoinPath(folder, "Version.dat", true);
  if (!SaveListText(versionFile, version, keys.versionKey)) {
    error = "cannot write " + versionFile;
    return false;
  }
  return true;
}

}  // namespace zer::sandbox
