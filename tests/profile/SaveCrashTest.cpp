// A stream of profile saves killed with SIGKILL at random points: the reopened settings must hold a
// profile that passes its check, is no older than the last save the child reported, and whose five
// keys all come from the same save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SeededRandom.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace profile_test {
namespace {

constexpr const char* kChildVariable = "QUILLBIT_SAVE_CRASH_CHILD";

// Save number i: jewels i, 1 + i % 240 stage records, i % 100 skins, a pet named after i.
void Shape(User& user, int i) {
  user.cashCurrency = i;
  user.PlayedStageInfo.clear();
  for (int s = 0; s <= i % 240; ++s) user.PlayedStageInfo.emplace_back(s, 3);
  user.FurnitureSkins.clear();
  for (int s = 0; s < i % 100; ++s) user.FurnitureSkins.emplace_back(static_cast<FurnitureSkinItemType>(1 + s % 36), s);
  if (PetManager::Pets.empty()) PetManager::Create(0, true);
  PetManager::Pets[0]->CustomName = "pet" + std::to_string(i);
}

[[noreturn]] void RunChild(const char* path) {
  engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
  if (!engine::Prefs::Open(path)) _exit(3);
  UserManager::Load();
  PetManager::Load("");
  for (int i = UserManager::user->cashCurrency + 1;; ++i) {
    Shape(*UserManager::user, i);
    UserManager::Save(false);
    testing_support::ReportToParent(i);
  }
}

const bool kChildRan = [] {
  if (const char* path = std::getenv(kChildVariable)) RunChild(path);
  return false;
}();

TEST(SaveCrashTest, TheLastReportedSaveSurvivesSigkill) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
  engine::CheckedPrefs::ReloadSettings();
  engine::SeededRandom random(606);
  int reported = 0;
  std::vector<std::string> problems;
  const engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogType type, const std::string& line) {
    if (type != engine::LogType::Log) problems.push_back(line);
  });
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    engine::Prefs::ResetForTests();
    const int killAfter = round % 10 == 0 ? 0 : random.Range(1, 30);
    const auto run = testing_support::RunChildAndKill(kChildVariable, path, killAfter);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << "status " << run.status;
    reported = std::max(reported, run.lastReported);

    ASSERT_TRUE(engine::Prefs::Open(path));
    UserManager::Load();
    PetManager::Load("");
    ASSERT_TRUE(problems.empty()) << problems.front();
    const User& user = *UserManager::user;
    const int saved = user.cashCurrency;
    ASSERT_GE(saved, reported);
    ASSERT_LE(saved, reported + 1);  // at most the save that was under way
    EXPECT_FALSE(engine::Prefs::HasKey("User1_rejected"));
    EXPECT_EQ(user.PlayedStageInfo.size(), static_cast<std::size_t>(1 + saved % 240));
    EXPECT_EQ(user.FurnitureSkins.size(), static_cast<std::size_t>(saved % 100));
    if (saved > 0) {
      ASSERT_FALSE(PetManager::Pets.empty());
      EXPECT_EQ(PetManager::Pets[0]->CustomName, "pet" + std::to_string(saved));
    }
  }
  EXPECT_GT(reported, 30);
  engine::Log::SetSink(previous);
  UserManager::user.reset();
  PetManager::Pets.clear();
  engine::Prefs::ResetForTests();
}

}  // namespace
}  // namespace profile_test
