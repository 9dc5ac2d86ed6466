#pragma once
// The installation's settings file System/Data/LottClient/Service.ini: service
// addresses, salts, time-outs and the keys of the protected files.

#include <string>

namespace zer {

struct ServiceSettings {
  std::string requestUrl;  // the POST endpoint
  std::string mainHost;    // web pages
  std::string clientHost;  // static XML pages
  std::string requestSalt;
  std::string webSalt;
  int connectTimeout = 10;  // seconds
  int timeout = 60;         // seconds, one exchange
  int requestBudget = 120;  // seconds, a whole operation with its retries
  std::string agentKey;
  std::string versionKey;
  std::string sysSetKey;
  std::string userInfoKey;
  std::string servicePhone;  // optional: the website's customer-service telephone
};

// Path of the settings file under a program folder.
std::string ServiceSettingsPath(const std::string& appDir);

// False with a message naming the file (and the key) when the file or a key is missing.
bool LoadServiceSettings(const std::string& appDir, ServiceSettings& settings, std::string& error);
bool SaveServiceSettings(const std::string& appDir, const ServiceSettings& settings,
                         std::string& error);

// The settings of the program folder (AppFolder), loaded once; the last error is kept.
const ServiceSettings* CurrentSettings(std::string* error = nullptr);
// Tests and tools point the process at another program folder or settings.
void SetCurrentSettings(const ServiceSettings& settings);
void ResetCurrentSettings();

}  // namespace zer
