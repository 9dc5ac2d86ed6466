/*
 * Reads and writes the service settings file with inih. Both directions are driven by the same key
 * tables, so sections, names and order stay in step. Text keys are required, and integer keys fall
 * back to defaults. A mutex-guarded process-wide Current caches the settings of AppFolder from the
 * first CurrentSettings call on. SetCurrentSettings replaces that cache and ResetCurrentSettings
 * clears it.
 */
#include "core/common/Settings.h"

#include <INIReader.h>

#include <mutex>
#include <optional>

#include "core/common/FileUtil.h"
#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr const char* kRelativePath = "System/Data/LottClient/Service.ini";

struct TextKey {
  const char* section;
  const char* name;
  // The member a value goes to, so loading and saving share one loop over the table.
  std::string ServiceSettings::*field;
};

// Every key the file must have, in the order it is written.
const TextKey kTextKeys[] = {
    {"Service", "RequestUrl", &ServiceSettings::requestUrl},
    {"Service", "MainHost", &ServiceSettings::mainHost},
    {"Service", "ClientHost", &ServiceSettings::clientHost},
    {"Service", "RequestSalt", &ServiceSettings::requestSalt},
    {"Service", "WebSalt", &ServiceSettings::webSalt},
    {"Keys", "Agent", &ServiceSettings::agentKey},
    {"Keys", "Version", &ServiceSettings::versionKey},
    {"Keys", "SysSet", &ServiceSettings::sysSetKey},
    {"Keys", "UserInfo", &ServiceSettings::userInfoKey},
};

struct IntKey {
  const char* name;
  int ServiceSettings::*field;
  int defaultValue;
};

// All three are read from [Service], and the defaults equal the struct's initial values.
const IntKey kIntKeys[] = {
    {"ConnectTimeout", &ServiceSettings::connectTimeout, 10},
    {"Timeout", &ServiceSettings::timeout, 60},
    {"RequestBudget", &ServiceSettings::requestBudget, 120},
};

// Optional, in [Service]: shown where users are told to call the website.
constexpr const char* kServicePhoneKey = "ServicePhone";

struct Current {
  std::mutex mutex;
  std::optional<ServiceSettings> settings;
  std::string error;
  bool loaded = false;
};

Current& TheCurrent() {
  static Current current;
  return current;
}

}  // namespace

std::string ServiceSettingsPath(const std::string& appDir) {
  return JoinPath(appDir, kRelativePath, true);
}

bool LoadServiceSettings(const std::string& appDir, ServiceSettings& settings, std::string& error) {
  const std::string path = ServiceSettingsPath(appDir);
  if (!FileExists(path)) {
    error = "找不到设置文件 " + path + "（缺少服务地址和密钥）";
    return false;
  }
  INIReader reader(path);
  // Any non-zero ParseError is refused, and its value is shown as the line number.
  if (reader.ParseError() != 0) {
    error = "设置文件 " + path + " 格式错误（第 " + std::to_string(reader.ParseError()) + " 行）";
    return false;
  }
  ServiceSettings loaded;
  for (const TextKey& key : kTextKeys) {
    const std::string value = reader.Get(key.section, key.name, "");
    // An empty value counts as missing, so a key with nothing after = fails too. settings stays
    // untouched on every failure, because values are gathered in a local copy first.
    if (value.empty()) {
      error = "设置文件 " + path + " 缺少 [" + key.section + "] " + key.name;
      return false;
    }
    loaded.*key.field = value;
  }
  for (const IntKey& key : kIntKeys) {
    const long value = reader.GetInteger("Service", key.name, key.defaultValue);
    // Values outside 1..3599 fall back to the default, so Timeout=0 and Timeout=3600 both read as
    // 60.
    loaded.*key.field = value > 0 && value < 3600 ? static_cast<int>(value) : key.defaultValue;
  }
  loaded.servicePhone = reader.Get("Service", kServicePhoneKey, "");
  settings = std::move(loaded);
  return true;
}

bool SaveServiceSettings(const std::string& appDir, const ServiceSettings& settings,
                         std::string& error) {
  const std::string path = ServiceSettingsPath(appDir);
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) {
    error = "无法创建目录 " + path.substr(0, slash);
    return false;
  }
  std::string text;
  std::string section;
  auto openSection = [&](const char* name) {
    // Reopening the current section writes nothing, so consecutive keys share one header, and each
    // later header follows a blank line.
    if (section == name) return;
    if (!section.empty()) text += "\n";
    section = name;
    text += "[" + section + "]\n";
  };
  for (const TextKey& key : kTextKeys) {
    openSection(key.section);
    text += std::string(key.name) + "=" + settings.*key.field + "\n";
    // WebSalt is the last [Service] text key, so the integer keys and the phone land in [Service],
    // where loading looks for them, before [Keys] opens.
    if (key.field == &ServiceSettings::webSalt) {
      for (const IntKey& intKey : kIntKeys)
        text += std::string(intKey.name) + "=" + std::to_string(settings.*intKey.field) + "\n";
      if (!settings.servicePhone.empty())
        text += std::string(kServicePhoneKey) + "=" + settings.servicePhone + "\n";
    }
  }
  if (!WriteFileAtomic(path, text)) {
    error = "无法写入设置文件 " + path;
    return false;
  }
  return true;
}

const ServiceSettings* CurrentSettings(std::string* error) {
  Current& current = TheCurrent();
  std::lock_guard lock(current.mutex);
  // A failed load is cached too: loaded turns true either way, so later calls return nullptr with
  // the same error until ResetCurrentSettings.
  if (!current.loaded) {
    ServiceSettings settings;
    if (LoadServiceSettings(AppFolder(), settings, current.error)) current.settings = settings;
    current.loaded = true;
  }
  if (!current.settings && error != nullptr) *error = current.error;
  // The pointer refers to the shared cache, so a later SetCurrentSettings changes what it shows
  // and ResetCurrentSettings ends it.
  return current.settings ? &*current.settings : nullptr;
}

void SetCurrentSettings(const ServiceSettings& settings) {
  Current& current = TheCurrent();
  std::lock_guard lock(current.mutex);
  current.settings = settings;
  current.error.clear();
  current.loaded = true;
}

void ResetCurrentSettings() {
  Current& current = TheCurrent();
  std::lock_guard lock(current.mutex);
  current.settings.reset();
  current.error.clear();
  current.loaded = false;
}

}  // namespace zer
