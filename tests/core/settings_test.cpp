#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileUtil.h"
#include "core/common/Settings.h"

using namespace zer;

namespace {

std::string TempDir() {
  std::string dir = std::filesystem::temp_directory_path() / "zer_settings_XXXXXX";
  return mkdtemp(dir.data());
}

ServiceSettings Sample() {
  ServiceSettings s;
  s.requestUrl = "http://127.0.0.1:9/buyserver/RequestCenter.aspx";
  s.mainHost = s.clientHost = "http://127.0.0.1:9";
  s.requestSalt = "abcDEF，。！abcdefghijk";
  s.webSalt = "webSALT；：abcdefgh";
  s.connectTimeout = 3;
  s.timeout = 7;
  s.agentKey = s.versionKey = s.sysSetKey = s.userInfoKey = "01234567-89AB-CDEF-0123-456789ABCDEF";
  return s;
}

}  // namespace

TEST(Settings, SavedFileLoadsBackWithEveryValue) {
  const std::string dir = TempDir();
  std::string error;
  ASSERT_TRUE(SaveServiceSettings(dir, Sample(), error)) << error;
  ServiceSettings loaded;
  ASSERT_TRUE(LoadServiceSettings(dir, loaded, error)) << error;
  EXPECT_EQ(loaded.requestSalt, Sample().requestSalt);
  EXPECT_EQ(loaded.webSalt, Sample().webSalt);
  EXPECT_EQ(loaded.requestUrl, Sample().requestUrl);
  EXPECT_EQ(loaded.timeout, 7);
  EXPECT_EQ(loaded.userInfoKey, Sample().userInfoKey);
  EXPECT_EQ(loaded.servicePhone, "");

  // The service telephone is optional and kept when given.
  ServiceSettings withPhone = Sample();
  withPhone.servicePhone = "400-000-0000";
  ASSERT_TRUE(SaveServiceSettings(dir, withPhone, error)) << error;
  ASSERT_TRUE(LoadServiceSettings(dir, loaded, error)) << error;
  EXPECT_EQ(loaded.servicePhone, "400-000-0000");
  std::filesystem::remove_all(dir);
}

TEST(Settings, MissingFileOrKeyNamesIt) {
  const std::string dir = TempDir();
  ServiceSettings loaded;
  std::string error;
  EXPECT_FALSE(LoadServiceSettings(dir, loaded, error));
  EXPECT_NE(error.find("Service.ini"), std::string::npos);

  ASSERT_TRUE(SaveServiceSettings(dir, Sample(), error));
  std::string text;
  ASSERT_TRUE(ReadFileBytes(ServiceSettingsPath(dir), text));
  const size_t at = text.find("WebSalt=");
  text.erase(at, text.find('\n', at) - at + 1);
  ASSERT_TRUE(WriteFileAtomic(ServiceSettingsPath(dir), text));
  EXPECT_FALSE(LoadServiceSettings(dir, loaded, error));
  EXPECT_NE(error.find("WebSalt"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Settings, CurrentSettingsCanBeReplaced) {
  SetCurrentSettings(Sample());
  ASSERT_NE(CurrentSettings(), nullptr);
  EXPECT_EQ(CurrentSettings()->timeout, 7);
  ResetCurrentSettings();
}
