// The window front end's browser hand-off when the desktop has no xdg-open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/BrowserOpener.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

// Points PATH at an empty folder so that xdg-open cannot be found, and expects the failed start to
// be logged.
TEST(BrowserOpener, AMissingXdgOpenIsALogLineAndNothingElse) {
  test::GameHarness harness(test::GameHarness::Options{false, 12345});
  testing_support::TempFolder empty;
  const char* saved = std::getenv("PATH");
  // Copied because the pointer from getenv may not survive the setenv below.
  const std::string path = saved ? saved : "";
  setenv("PATH", empty.Path().c_str(), 1);
  app::OpenInBrowser("https://quillbit.house/terms; rm -rf /");
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(harness.Logged("xdg-open cannot start"));
}

}  // namespace
