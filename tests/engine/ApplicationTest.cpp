/*
 * Checks the static application, screen and device settings that the rest of the engine reads. The
 * reset tests share one pattern: change values away from their defaults, call ResetForTests, and
 * expect the defaults back. These settings live for the whole process, so without a working reset
 * one test's changes would reach the next. The locale test stands apart and needs no shared state.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/SystemInfo.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The language code is compared as a whole, with "_" or "-" before the region and any ".UTF-8" or
// "@euro" ending ignored. Chinese also depends on what follows: CN and Hans give simplified, TW,
// HK and Hant give traditional, and a bare "zh" stays general.
TEST(ApplicationTest, LanguageFromLocale) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  const std::vector<Case> cases = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"ko", SystemLanguage::Korean},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"en_US.UTF-8", SystemLanguage::English},
      {"ja_JP", SystemLanguage::Japanese},
      {"pt_BR@euro", SystemLanguage::Portuguese},
      {"fi_FI", SystemLanguage::Unknown},
      {"kok_IN", SystemLanguage::Unknown},  // not Korean because it starts with "ko"
  };
  for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(ApplicationTest, ResetGivesEmptyFoldersAndForgetsWhatTheLastTestDid) {
  // Starts from a known state, since an earlier test in the same process may have changed these
  // values.
  Application::ResetForTests();
  ASSERT_TRUE(fs::is_directory(Application::persistentDataPath));
  ASSERT_TRUE(fs::is_directory(Application::temporaryCachePath));
  EXPECT_NE(Application::persistentDataPath, Application::temporaryCachePath);
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the second reset has to remove it.
  std::ofstream(fs::path(Application::persistentDataPath) / "left.txt") << "x";
  Application::OpenURL("https://example.com/store?id=1");
  Application::OpenURL("market://details");
  // Opened addresses are recorded in call order.
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/store?id=1", "market://details"}));
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::targetFrameRate = 30;
  Application::platform = RuntimePlatform::IPhonePlayer;

  Application::ResetForTests();
  EXPECT_TRUE(fs::is_empty(Application::persistentDataPath));
  EXPECT_TRUE(Application::OpenedUrls().empty());
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_EQ(Application::targetFrameRate, 60);
  EXPECT_EQ(Application::platform, RuntimePlatform::Android);
  EXPECT_FALSE(Application::IsAppleSignInSupported());
}

// Width and sleep timeout are changed first so that the reset has something to undo; height is
// checked as a plain default.
TEST(ApplicationTest, ScreenAndDeviceResets) {
  Screen::width = 2400;
  Screen::sleepTimeout = SleepTimeout::NeverSleep;
  Screen::ResetForTests();
  EXPECT_EQ(Screen::width, 1280);
  EXPECT_EQ(Screen::height, 720);
  EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);

  // The machine's id is 40 lower-case hex digits and must be the same on each call. After a reset
  // the device id is the fixed TestDeviceId, so tests do not depend on the machine they run on.
  const std::string machine = SystemInfo::MachineDeviceId();
  EXPECT_EQ(machine.size(), 40u);
  EXPECT_EQ(machine.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(SystemInfo::MachineDeviceId(), machine);  // stable
  SystemInfo::deviceUniqueIdentifier = "other";
  SystemInfo::ResetForTests();
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier, SystemInfo::TestDeviceId);
}

}  // namespace
}  // namespace engine
