#pragma once
// The salts and file keys of one sandbox database, generated on first start and
// kept in the database, and the installation files written from them.

#include <string>

namespace zer::sandbox {

class Db;

struct ServiceKeys {
  std::string requestSalt;  // 20 characters: ASCII letters and full-width punctuation
  std::string webSalt;      // 17 printable ASCII characters
  std::string agentKey;
  std::string versionKey;
  std::string sysSetKey;
  std::string userInfoKey;
};

// Reads the keys of the database, creating the missing ones.
ServiceKeys LoadOrCreateKeys(Db& db);

// Writes System/Data/LottClient/Service.ini, Agent.dat and Version.dat under appDir
// for a service at baseUrl ("http://127.0.0.1:PORT").
bool WriteInstallation(const std::string& appDir, const std::string& baseUrl,
                       const ServiceKeys& keys, std::string& error);

}  // namespace zer::sandbox
