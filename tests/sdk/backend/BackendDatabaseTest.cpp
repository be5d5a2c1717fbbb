// The database file: shared by two service instances, and replaced when it is unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

namespace json = engine::json;

std::string FreshPath(const std::string& name) {
  // Per process: other checkouts may run the same tests on this machine at the same time.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  for (const char* suffix : {"", "-wal", "-shm", ".corrupt", ".corrupt1", ".corrupt-wal", ".corrupt-shm"}) std::filesystem::remove(path + suffix);
  return path;
}

TEST(BackendDatabaseFile, TwoServicesOnOneFileSeeEachOthersWritesAndKeepIdsUnique) {
  const std::string path = FreshPath("backend-shared.db");
  BackendTestWorld first(path);
  BackendTestWorld second(path);
  Player a = first.Signed("device-a", "Alpha");
  Player b = second.Signed("device-b", "Beta");

  // A nickname taken through one service is taken for the other too.
  EXPECT_EQ(b->UpdateNickname("Alpha").statusCode, "409");
  std::set<std::string> ids;
  for (int i = 0; i < 20; ++i) {
    Player& p = i % 2 ? a : b;
    const BackendResult row =
        BackendTestWorld::Await(p, [&](auto done) { p->Insert("Stage", {{"val", std::to_string(i)}}, done); });
    ASSERT_TRUE(row.isSuccess);
    ids.insert(row.inDate);
  }
  EXPECT_EQ(ids.size(), 20u);
  ASSERT_TRUE(first.service.AddCoupon("SHARED", "G_10_x", "G", 10, 1).isSuccess);
  EXPECT_TRUE(b->UseCoupon("SHARED").isSuccess);
  EXPECT_EQ(a->UseCoupon("SHARED").statusCode, "412");
  EXPECT_EQ(first.service.ListAccounts().size(), 2u);
}

// Two processes writing the same file at once: every write lands once, ids never collide.
TEST(BackendDatabaseFile, TwoProcessesWritingAtOnceStayConsistent) {
  const std::string path = FreshPath("backend-processes.db");
  { BackendTestWorld create(path); }
  auto writeRows = [&](const std::string& who) {
    BackendTestWorld world(path);
    Player player = world.Signed(who, who);
    int stored = 0;
    for (int i = 0; i < 40; ++i) {
      const BackendResult row = BackendTestWorld::Await(player, [&](auto done) {
        player->Insert("Stage", {{"val", who + std::to_string(i)}}, done);
      });
      stored += row.isSuccess ? 1 : 0;
    }
    return stored;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(writeRows("child") == 40 ? 0 : 1);
  const int parentStored = writeRows("parent");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(parentStored, 40);

  BackendTestWorld check(path);
  const auto accounts = check.service.ListAccounts();
  ASSERT_EQ(accounts.size(), 2u);
  std::set<std::string> ids;
  for (const auto& account : accounts) {
    const auto rows = check.service.PlayerRows(account["inDate"]);
    for (const auto& row : rows["private"]) ids.insert(row["inDate"]);
  }
  EXPECT_EQ(ids.size(), 80u);
}

TEST(BackendDatabaseFile, AnUnreadableFileIsMovedAsideAndAFreshOneStarted) {
  const std::string path = FreshPath("backend-corrupt.db");
  {
    std::ofstream file(path, std::ios::binary);
    file << std::string(8192, '\x5a');
    std::ofstream journal(path + "-wal", std::ios::binary);
    journal << std::string(64, '\x11');
  }
  std::vector<std::string> lines;
  auto previous = engine::Log::SetSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
  {
    BackendTestWorld world(path);
    EXPECT_TRUE(world.service.IsOpen());
    Player player = world.Signed("device-1");
    EXPECT_TRUE(player->GetMyData("User", 1).isSuccess);
  }
  engine::Log::SetSink(previous);
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
  EXPECT_EQ(std::filesystem::file_size(path + ".corrupt"), 8192u);
  ASSERT_TRUE(std::filesystem::exists(path + ".corrupt-wal"));  // the journal went along, not away
  EXPECT_EQ(std::filesystem::file_size(path + ".corrupt-wal"), 64u);
  EXPECT_FALSE(std::filesystem::exists(path + "-wal.kept"));
  bool logged = false;
  for (const auto& line : lines) logged = logged || line.find("moved to") != std::string::npos;
  EXPECT_TRUE(logged);

  // The fresh file keeps its data across a restart.
  BackendTestWorld again(path);
  EXPECT_EQ(again.service.ListAccounts().size(), 1u);
}

}  // namespace
}  // namespace sdk::testing
