// What reaches the console: a quiet console (a player's program) drops the plain lines and keeps
// warnings, errors and exceptions; every line is still raised for the listeners (the crash report).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

TEST(LogConsole, AQuietConsoleKeepsWarningsAndErrorsAndListenersStillHearEverything) {
  struct Case {
    bool verbose;
    std::vector<std::string> written;  // the lines stderr gets, in order
  };
  const Case cases[] = {
      {true, {"[Log] version check fine", "[Warning] mailing is off", "[Error] save failed", "[Exception] boom"}},
      {false, {"[Warning] mailing is off", "[Error] save failed", "[Exception] boom"}},
  };
  const engine::Log::Sink previous = engine::Log::SetSink({});
  const bool wasVerbose = engine::Log::ConsoleVerbose();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "quiet");
    std::vector<std::string> heard;
    const int id = engine::Log::AddListener(
        [&heard](const std::string& message, const std::string&, engine::LogType) { heard.push_back(message); });
    engine::Log::SetConsoleVerbose(c.verbose);
    testing::internal::CaptureStderr();
    engine::Log::Info("version check fine");
    engine::Log::Warning("mailing is off");
    engine::Log::Error("save failed");
    engine::Log::Exception("boom");
    const std::string console = testing::internal::GetCapturedStderr();
    engine::Log::RemoveListener(id);

    std::string expected;
    for (const std::string& line : c.written) expected += line + "\n";
    EXPECT_EQ(console, expected);
    EXPECT_EQ(heard, (std::vector<std::string>{"version check fine", "mailing is off", "save failed", "boom"}));
  }
  engine::Log::SetConsoleVerbose(wasVerbose);
  engine::Log::SetSink(previous);
}

}  // namespace
