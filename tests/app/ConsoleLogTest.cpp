// What reaches the program's console: a quiet console (a player's program) drops the plain lines and
// keeps warnings, errors and exceptions; every line is still raised for the listeners (the crash report).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConsoleLog.h"
#include "engine/Log.h"

namespace {

TEST(ConsoleLog, AQuietConsoleKeepsWarningsAndErrorsAndListenersStillHearEverything) {
  struct Case {
    bool verbose;
    std::string written;  // what stderr gets
  };
  const Case cases[] = {
      {true, "[Log] version check fine\n[Warning] mailing is off\n[Error] save failed\n[Exception] boom\n"},
      {false, "[Warning] mailing is off\n[Error] save failed\n[Exception] boom\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "quiet");
    std::vector<std::string> heard;
    const int id = engine::Log::AddListener(
        [&heard](const std::string& message, const std::string&, engine::LogType) { heard.push_back(message); });
    app::ConsoleLog::Install(c.verbose);
    testing::internal::CaptureStderr();
    engine::Log::Info("version check fine");
    engine::Log::Warning("mailing is off");
    engine::Log::Error("save failed");
    engine::Log::Exception("boom");
    const std::string console = testing::internal::GetCapturedStderr();
    engine::Log::SetSink({});
    engine::Log::RemoveListener(id);
    EXPECT_EQ(console, c.written);
    EXPECT_EQ(heard, (std::vector<std::string>{"version check fine", "mailing is off", "save failed", "boom"}));
  }
}

}  // namespace
