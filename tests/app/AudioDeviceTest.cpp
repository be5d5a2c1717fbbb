// The window's sound device opened through SDL without a window: the disk driver opens, a driver that
// is not there or a folder without sounds is one log line and a silent game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "tests/app/DiskAudio.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AudioDevice, OpensOnAWorkingDriverAndOtherwiseSaysSoOnceAndStaysSilent) {
  struct Case {
    const char* driver;
    bool soundsThere;
    bool opens;
    const char* logged;
  };
  const Case cases[] = {
      {"disk", true, true, nullptr},
      {"disk", false, false, "audio: no sounds in"},
      {"no-such-driver", true, false, "audio: no sound device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
    testing_support::TempFolder folder;
    apptest::DiskAudio disk(folder.Path() / "device.raw");
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    app::AudioDevice device;
    EXPECT_EQ(device.Open(c.soundsThere ? app::AudioDevice::SoundFolder() : folder.Path()), c.opens);
    EXPECT_EQ(device.open(), c.opens);
    EXPECT_EQ(engine::AudioSystem::Current().playback() != nullptr, c.opens);
    if (c.logged) {
      EXPECT_TRUE(harness.Logged(c.logged));
    }
  }
}

}  // namespace
