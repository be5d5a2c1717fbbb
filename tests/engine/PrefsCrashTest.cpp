// Stored settings must survive the process being killed at any moment: a child process writes a
// numbered stream of values and reports each number once its writes have returned; it is killed
// with SIGKILL at a random point, and the reopened store must hold everything reported.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SeededRandom.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr const char* kChildVariable = "QUILLBIT_PREFS_CRASH_CHILD";
constexpr int kSlots = 8;

// Mostly small values, every fifth one 20 KB, so commits span one page or several.
std::string Payload(int i) {
  const std::size_t size = i % 5 == 0 ? 20000 : 50 + static_cast<std::size_t>(i * 37 % 400);
  std::string text = std::to_string(i) + ":";
  text.append(size, static_cast<char>('a' + i % 26));
  return text;
}

int PayloadNumber(const std::string& text) { return std::atoi(text.c_str()); }

// The child: this same test program started with the variable set runs this before main and
// never returns. Each number is written as a value, into a rotating slot, then as the counter;
// only then is it reported.
[[noreturn]] void RunChild(const char* path) {
  if (!Prefs::Open(path)) _exit(3);
  for (int i = Prefs::GetInt("counter") + 1;; ++i) {
    Prefs::SetString("value" + std::to_string(i), Payload(i));
    Prefs::SetString("slot" + std::to_string(i % kSlots), Payload(i));
    Prefs::SetInt("counter", i);
    testing_support::ReportToParent(i);
  }
}

const bool kChildRan = [] {
  if (const char* path = std::getenv(kChildVariable)) RunChild(path);
  return false;
}();

TEST(PrefsCrashTest, EveryReportedWriteSurvivesSigkill) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  const int rounds = 60;
  SeededRandom random(2026);
  int reported = 0;   // the highest number any child reported
  std::vector<int> slotFloor(kSlots, 0);
  std::vector<std::string> errors;
  const Log::Sink previous = Log::SetSink([&](LogType type, const std::string& line) {
    if (type == LogType::Error) errors.push_back(line);
  });

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Prefs::ResetForTests();  // the child is the only writer while it runs
    const int killAfter = round % 10 == 0 ? 0 : random.Range(1, 40);
    const testing_support::ChildRun run = testing_support::RunChildAndKill(kChildVariable, path, killAfter);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "child ended otherwise, status " << run.status;
    ASSERT_GE(run.lastReported, killAfter == 0 ? 0 : killAfter);
    if (run.lastReported > 0) {
      reported = run.lastReported;
      for (int i = std::max(1, reported - kSlots + 1); i <= reported; ++i) slotFloor[i % kSlots] = i;
    }

    ASSERT_TRUE(Prefs::Open(path));
    ASSERT_TRUE(errors.empty()) << errors.front();
    const int counter = Prefs::GetInt("counter");
    ASSERT_GE(counter, reported);
    // Every value up to the stored counter is there: commits land in order.
    for (int i = 1; i <= counter; ++i) {
      ASSERT_EQ(Prefs::GetString("value" + std::to_string(i)), Payload(i)) << "value " << i;
    }
    for (int s = 0; s < kSlots; ++s) {
      if (slotFloor[s] == 0) continue;
      const std::string slot = Prefs::GetString("slot" + std::to_string(s));
      const int number = PayloadNumber(slot);
      ASSERT_GE(number, slotFloor[s]) << "slot " << s;
      ASSERT_LE(number, counter + 1) << "slot " << s;
      ASSERT_EQ(slot, Payload(number)) << "slot " << s;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
  EXPECT_GT(reported, rounds);  // the children did real work
  Log::SetSink(previous);
  Prefs::ResetForTests();
}

}  // namespace
}  // namespace engine
