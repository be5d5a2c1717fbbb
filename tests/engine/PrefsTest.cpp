#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Captures log lines for the fixture's lifetime.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::SetSink([this](LogType type, const std::string& line) {
      if (type == LogType::Error) errors.push_back(line);
    });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  std::vector<std::string> errors;

 private:
  Log::Sink previous_;
};

// The same rules hold in memory and on a file.
class PrefsSemanticsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(Prefs::Open(folder_.File("prefs.db")));
    } else {
      Prefs::ResetForTests();
    }
  }
  void TearDown() override { Prefs::ResetForTests(); }
  // On a file, closing and opening again must give the same answers.
  void Reopen() {
    if (GetParam()) {
      ASSERT_TRUE(Prefs::Open(folder_.File("prefs.db")));
    }
  }
  TempFolder folder_;
};

TEST_P(PrefsSemanticsTest, WrittenKeysAreToldApartFromNeverWritten) {
  EXPECT_FALSE(Prefs::HasKey("Zero"));
  EXPECT_EQ(Prefs::GetInt("Zero", 7), 7);
  EXPECT_EQ(Prefs::GetString("Empty", "none"), "none");

  Prefs::SetInt("Zero", 0);
  Prefs::SetString("Empty", "");
  Prefs::SetInt("Min", INT_MIN);
  Prefs::SetInt("Max", INT_MAX);
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("Zero"));
  EXPECT_EQ(Prefs::GetInt("Zero", 7), 0);
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  EXPECT_EQ(Prefs::GetString("Empty", "none"), "");
  EXPECT_EQ(Prefs::GetInt("Min"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("Max"), INT_MAX);
}

TEST_P(PrefsSemanticsTest, TheOtherKindGivesTheFallbackButTheKeyExists) {
  Prefs::SetString("Language", "Korean");
  Prefs::SetInt("BGM", 1);
  Prefs::SetString("Number", "12");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Language", -1), -1);
  EXPECT_TRUE(Prefs::HasKey("Language"));
  EXPECT_EQ(Prefs::GetString("BGM", "x"), "x");
  EXPECT_EQ(Prefs::GetInt("Number", -1), -1);  // no conversion of text to numbers

  // A write replaces the kind as well as the value.
  Prefs::SetInt("Language", 3);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Language", -1), 3);
  EXPECT_EQ(Prefs::GetString("Language", "gone"), "gone");
}

TEST_P(PrefsSemanticsTest, DeleteKeyAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetString("b", "two");
  Prefs::SetString("c", "three");
  Prefs::DeleteKey("a");
  Prefs::DeleteKey("never-written");
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", 9), 9);
  EXPECT_EQ(Prefs::GetString("b"), "two");

  Prefs::DeleteAll();
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  Prefs::SetInt("a", 5);  // usable after a wipe
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_P(PrefsSemanticsTest, KeysAndValuesKeepEveryByte) {
  const std::string nul("a\0b", 3);
  const std::string big(1 << 20, 'x');
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"User1", R"({"gold":100,"name":"\ud55c"})"},
      {"이름", "한국어 텍스트"},
      {nul, std::string("v\0w", 3)},
      {"", "empty key"},
      {"Big", big},
      {"quote'\"", "line\nbreak"},
  };
  for (const auto& [key, value] : rows) Prefs::SetString(key, value);
  Reopen();
  for (const auto& [key, value] : rows) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetString(key), value) << key;
  }
  EXPECT_FALSE(Prefs::HasKey("a"));  // the NUL key does not collapse to its prefix
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsSemanticsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefsStoreTest, MemoryStoresArePrivateAndFilesAreNotTouchedByThem) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_TRUE(Prefs::IsFileBacked());
  EXPECT_EQ(Prefs::Path(), path);
  Prefs::SetInt("kept", 1);

  Prefs::ResetForTests();
  EXPECT_FALSE(Prefs::IsFileBacked());
  EXPECT_FALSE(Prefs::HasKey("kept"));
  Prefs::SetInt("memory-only", 2);
  Prefs::ResetForTests();
  EXPECT_FALSE(Prefs::HasKey("memory-only"));

  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
  EXPECT_FALSE(Prefs::HasKey("memory-only"));
  Prefs::ResetForTests();
}

TEST(PrefsStoreTest, OpensInAFolderItCreates) {
  TempFolder folder;
  const std::string path = folder.File("a/b/prefs.db");
  ASSERT_TRUE(Prefs::Open(path));
  Prefs::SetString("k", "v");
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetString("k"), "v");
  Prefs::ResetForTests();
}

TEST(PrefsStoreTest, AnUnopenablePathFallsBackToMemoryWithALogLine) {
  TempFolder folder;
  WriteBytes(folder.File("plain-file"), "x");
  LogCapture log;
  const std::string path = folder.File("plain-file/prefs.db");  // a folder that cannot exist
  EXPECT_FALSE(Prefs::Open(path));
  EXPECT_FALSE(Prefs::IsFileBacked());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find(path), std::string::npos);
  Prefs::SetInt("still", 1);
  EXPECT_EQ(Prefs::GetInt("still"), 1);
  EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string>{"plain-file"}));
  Prefs::ResetForTests();
}

// The crash reporter keeps error lines in stored settings, so a Prefs error line reaches a listener
// that writes to Prefs again: that must neither deadlock nor, when that write fails too, recurse.
void KeepErrorsInPrefs(Event<const std::string&, const std::string&, LogType>::Id& id) {
  id = Log::MessageReceived().Add([](const std::string& message, const std::string&, LogType type) {
    if (type == LogType::Error) Prefs::SetString("savelog", Prefs::GetString("savelog") + message + "\n");
  });
}

TEST(PrefsStoreTest, ErrorLinesMayBeStoredByTheirListener) {
  TempFolder folder;
  WriteBytes(folder.File("plain-file"), "x");
  Event<const std::string&, const std::string&, LogType>::Id id;
  KeepErrorsInPrefs(id);
  EXPECT_FALSE(Prefs::Open(folder.File("plain-file/prefs.db")));
  Log::MessageReceived().Remove(id);
  EXPECT_NE(Prefs::GetString("savelog").find("plain-file/prefs.db"), std::string::npos);
  Prefs::ResetForTests();
}

TEST(PrefsStoreTest, AFailingWriteIsLoggedOnceEvenWhenItsListenerWritesAndFails) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  // In a child process: the file size limit that makes the writes fail is process-wide.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    Log::SetSink([](LogType, const std::string&) {});
    if (!Prefs::Open(path)) _exit(10);
    Event<const std::string&, const std::string&, LogType>::Id id;
    KeepErrorsInPrefs(id);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(fs::file_size(path + "-wal"));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    const std::string big(100000, 'b');
    Prefs::SetString("User1", big);  // fails on disk; its error line's own write fails too
    if (Prefs::GetString("User1") != big) _exit(12);  // the session still sees it
    const std::string log = Prefs::GetString("savelog");
    if (log.find("write of 'User1'") == std::string::npos) _exit(13);
    if (log.find("write of 'savelog'") != std::string::npos) _exit(14);  // not reported again
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "child died with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A store on disk with enough rows to span many pages, closed cleanly (a single file).
void MakeStore(const std::string& path) {
  ASSERT_TRUE(Prefs::Open(path));
  for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(300 + i, char('a' + i % 26)));
  Prefs::SetString("big", std::string(20000, 'z'));
  Prefs::ResetForTests();
  ASSERT_EQ(fs::file_size(path + "-wal"), 0u);  // kept, empty: everything is in the file
}

class PrefsBadFileTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceClock::Set(DateTime(2026, 3, 2, 9, 0, 0)); }
  void TearDown() override {
    Prefs::ResetForTests();
    DeviceClock::ResetForTests();
  }

  // Opens the damaged file and checks what every kind of damage must give: one log line naming
  // the file, the bytes kept under the time-stamped name, a fresh store at the path that keeps
  // what is written to it.
  void ExpectMovedAsideAndFresh(const std::string& damaged, const std::string& movedName = "prefs.db.bad-20260302-090000") {
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(path_), std::string::npos);
    EXPECT_NE(log.errors[0].find(movedName), std::string::npos);
    const std::string moved = ReadBytes(folder_.File(movedName));
    EXPECT_TRUE(moved == damaged) << "moved copy has " << moved.size() << " bytes, the damaged file " << damaged.size();
    EXPECT_FALSE(Prefs::HasKey("key1"));
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    EXPECT_EQ(log.errors.size(), 1u);  // the fresh store opens cleanly
  }

  // Closes the store and empties the folder, for the next case of a table.
  void StartOver() {
    Prefs::ResetForTests();
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path());
  }

  TempFolder folder_;
  std::string path_ = folder_.File("prefs.db");
};

TEST_F(PrefsBadFileTest, GarbageIsMovedAside) {
  for (const std::string& garbage : {std::string(4096, '\xAB'), std::string("not a database at all"),
                                    std::string("SQLite format 3") + std::string(200, '\0')}) {
    SCOPED_TRACE(garbage.substr(0, 20));
    StartOver();
    WriteBytes(path_, garbage);
    ExpectMovedAsideAndFresh(garbage);
  }
}

TEST_F(PrefsBadFileTest, TruncatedStoresAreMovedAside) {
  MakeStore(path_);
  const std::string whole = ReadBytes(path_);
  ASSERT_GT(whole.size(), 20u * 4096);
  for (const std::size_t size : {std::size_t(60), std::size_t(100), std::size_t(4096), whole.size() / 2,
                                 whole.size() - 4096, whole.size() - 1}) {
    SCOPED_TRACE(size);
    StartOver();
    WriteBytes(path_, whole.substr(0, size));
    ExpectMovedAsideAndFresh(whole.substr(0, size));
  }
}

TEST_F(PrefsBadFileTest, DamagedPagesFailTheCheckAndAreMovedAside) {
  MakeStore(path_);
  std::string bytes = ReadBytes(path_);
  // Scribble over the middle of a leaf page; the header and page 1 stay sound.
  for (std::size_t i = 5 * 4096 + 8; i < 5 * 4096 + 600; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(path_, bytes);
  ExpectMovedAsideAndFresh(bytes);
}

TEST_F(PrefsBadFileTest, AForeignDatabaseIsMovedAsideNotAltered) {
  for (const char* schema : {"CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('a', 1);",
                             "CREATE TABLE scores(name, score); INSERT INTO scores VALUES('a', 1);"}) {
    SCOPED_TRACE(schema);
    StartOver();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ExpectMovedAsideAndFresh(ReadBytes(path_));
  }
}

TEST_F(PrefsBadFileTest, CompanionFilesGoWithItAndNothingIsEverOverwritten) {
  const std::string first = "first garbage";
  WriteBytes(path_, first);
  WriteBytes(path_ + "-wal", "wal bytes");
  WriteBytes(path_ + "-shm", "shm bytes");
  ExpectMovedAsideAndFresh(first);
  EXPECT_EQ(ReadBytes(folder_.File("prefs.db.bad-20260302-090000-wal")), "wal bytes");
  // The -shm is only an index of the -wal that SQLite rebuilds when it reads; it goes along.
  EXPECT_TRUE(fs::exists(folder_.File("prefs.db.bad-20260302-090000-shm")));

  // Damaged again within the same second: a second name, the first copy untouched.
  Prefs::ResetForTests();
  const std::string second = "second garbage";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
  WriteBytes(path_, second);
  ExpectMovedAsideAndFresh(second, "prefs.db.bad-20260302-090000-2");
  EXPECT_EQ(ReadBytes(folder_.File("prefs.db.bad-20260302-090000")), first);
}

TEST_F(PrefsBadFileTest, AnEmptyFileIsAFreshStore) {
  WriteBytes(path_, "");
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_TRUE(log.errors.empty());
  Prefs::SetInt("a", 1);
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

// A store killed mid-run keeps its newest commits in the -wal only; SQLite would drop that -wal
// beside an emptied or missing file, so the pair is kept aside untouched.
TEST_F(PrefsBadFileTest, AnEmptiedOrMissingFileBesideItsJournalIsKeptAsideWithIt) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "emptied");
    StartOver();
    ASSERT_TRUE(Prefs::Open(path_));
    for (int i = 0; i < 20; ++i) Prefs::SetString("key" + std::to_string(i), std::string(500, 'k'));
    const std::string journal = ReadBytes(path_ + "-wal");  // as a kill would leave it
    ASSERT_GT(journal.size(), 4096u);
    Prefs::ResetForTests();
    for (const char* suffix : {"", "-shm"}) fs::remove(path_ + suffix);
    if (!missing) WriteBytes(path_, "");
    WriteBytes(path_ + "-wal", journal);
    ExpectMovedAsideAndFresh("");
    EXPECT_EQ(ReadBytes(folder_.File("prefs.db.bad-20260302-090000-wal")), journal);
  }
}

// The file itself, without its -wal, holds every value after a clean close, a pause, and a few
// minutes of play.
TEST_F(PrefsBadFileTest, CloseAndCheckpointsLeaveTheValuesInTheFileItself) {
  enum class Moment { Close, Pause, MinutesOfPlay };
  for (const Moment moment : {Moment::Close, Moment::Pause, Moment::MinutesOfPlay}) {
    SCOPED_TRACE(static_cast<int>(moment));
    StartOver();
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetString("User1", std::string(3000, 'u'));
    Prefs::SetInt("level", 7);
    {
      Engine engine;
      if (moment == Moment::Pause) engine.SetApplicationPause(true);
      if (moment == Moment::MinutesOfPlay)
        for (int frame = 0; frame < 181 * 30; ++frame) engine.StepFrame(1.0f / 30);
    }
    if (moment == Moment::Close) {
      Prefs::Close();
      EXPECT_FALSE(Prefs::IsFileBacked());
      EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
    }
    // Only the main file goes on: what it alone holds.
    TempFolder copy;
    fs::copy_file(path_, copy.File("prefs.db"));
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(copy.File("prefs.db")));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Prefs::GetString("User1"), std::string(3000, 'u'));
    EXPECT_EQ(Prefs::GetInt("level"), 7);
  }
}

}  // namespace
}  // namespace engine
