// The database file: shared by two service instances, and replaced when it is unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "sdk/backend/BackendDatabase.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

namespace json = engine::json;

std::string FreshPath(const std::string& name) {
  // Per process: other checkouts may run the same tests on this machine at the same time.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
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

// Unreadable bytes and an emptied file beside its -wal alike: the file goes aside with its -wal
// under a dated name, a second damage under another name, and a fresh file starts.
// Commits do not copy the -wal back themselves; the background checkpoint must, while the file is
// still open, or the -wal grows without end.
TEST(BackendDatabaseFile, TheWalIsCopiedIntoTheFileWhileItStaysOpen) {
  const std::string path = FreshPath("backend-checkpoint.db");
  BackendDatabase database;
  ASSERT_TRUE(database.Open(path));
  ASSERT_TRUE(database.Exec("CREATE TABLE saves(n INTEGER PRIMARY KEY, data TEXT)"));
  const std::string data(100 * 1024, 'q');
  constexpr int kRows = 100;  // about 10 MB: more than two checkpoints' worth of pages
  for (int n = 0; n < kRows; ++n) {
    auto& insert = database.Query("INSERT INTO saves(n, data) VALUES(?1, ?2)", n, data);
    insert.Run();
    ASSERT_TRUE(insert.Ok());
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::filesystem::file_size(path) < 3u * 1024 * 1024 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(std::filesystem::file_size(path), 3u * 1024 * 1024);

  // Reopened, every row is there.
  ASSERT_TRUE(database.Open(path));
  auto& count = database.Query("SELECT count(*), sum(length(data)) FROM saves");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int(0), kRows);
  EXPECT_EQ(count.Int(1), static_cast<std::int64_t>(kRows) * 100 * 1024);
}

TEST(BackendDatabaseFile, ADamagedOrEmptiedFileIsMovedAsideAndAFreshOneStarted) {
  const std::string path = FreshPath("backend-corrupt.db");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  auto asides = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().string();
      if (name.rfind(path + ".bad-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        names.insert(name);
    }
    return names;
  };
  struct Damage {
    std::size_t size;
    bool journal;  // a -wal beside it
  };
  // Random bytes, and an emptied file with and without its -wal: every account would be gone.
  for (const Damage damage : {Damage{8192, true}, Damage{0, true}, Damage{0, false}}) {
    const std::size_t size = damage.size;
    SCOPED_TRACE(std::to_string(size) + (damage.journal ? " with a -wal" : " alone"));
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    {
      std::ofstream file(path, std::ios::binary);
      file << std::string(size, '\x5a');
      if (damage.journal) {
        std::ofstream journal(path + "-wal", std::ios::binary);
        journal << std::string(64, '\x11');
      }
    }
    const std::set<std::string> before = asides();
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
    {
      BackendTestWorld world(path);
      EXPECT_TRUE(world.service.IsOpen());
      Player player = world.Signed("device-1");
      EXPECT_TRUE(player->GetMyData("User", 1).isSuccess);
    }
    engine::Log::SetSink(previous);
    std::set<std::string> added = asides();
    for (const auto& name : before) added.erase(name);
    ASSERT_EQ(added.size(), 1u);  // a new name, the earlier copy left as it was
    const std::string aside = *added.begin();
    EXPECT_EQ(std::filesystem::file_size(aside), size);
    if (damage.journal) {
      ASSERT_TRUE(std::filesystem::exists(aside + "-wal"));  // the journal went along, not away
      EXPECT_EQ(std::filesystem::file_size(aside + "-wal"), 64u);
    }
    int logged = 0;
    for (const auto& line : lines) logged += line.find("moved to " + aside) != std::string::npos;
    EXPECT_EQ(logged, 1);

    // The fresh file keeps its data across a restart.
    BackendTestWorld again(path);
    EXPECT_EQ(again.service.ListAccounts().size(), 1u);
  }
  // The operator starts a new service on purpose by removing the file: nothing is kept aside.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  const std::set<std::string> before = asides();
  {
    BackendTestWorld fresh(path);
    EXPECT_TRUE(fresh.service.IsOpen());
  }
  EXPECT_EQ(asides(), before);
  for (const auto& name : asides())
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(name + suffix);
}

}  // namespace
}  // namespace sdk::testing
