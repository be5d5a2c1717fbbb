// The publisher's utilities: the main-thread dispatcher, the data-folder helpers and the cipher.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/ISec.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/VantrelleUtils.h"
#include "sdk/native/JavaWorld.h"
#include "tests/support/GameHarness.h"

namespace {

// Four threads queue fifty actions each, and one frame must run them all on the main thread. Only
// the order within a thread is checked; how the threads interleave is left open.
TEST(MainThreadDispatcher, ActionsFromFourThreadsRunOnTheMainThreadNextFrameInEachThreadsOrder) {
  test::GameHarness game;
  // Fetched on the main thread before any worker starts, so the object exists by the time they
  // enqueue.
  engine::Ref<MainThreadDispatcher> dispatcher(MainThreadDispatcher::Instance());
  ASSERT_TRUE(dispatcher);
  EXPECT_EQ(dispatcher->gameObject()->name(), "Plugins");
  const auto mainThread = std::this_thread::get_id();

  std::mutex mutex;
  std::map<int, std::vector<int>> ran;  // thread -> its actions, in the order they ran
  bool offMain = false;
  int ranThisFrame = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // t and i are captured by value because both change or end before the action runs; the
      // shared records are captured by reference and outlive the frame.
      for (int i = 0; i < 50; ++i)
        MainThreadDispatcher::enqueue([&, t, i] {
          std::lock_guard lock(mutex);
          // The flag only ever turns on, so a single action on another thread is enough to fail
          // the check.
          offMain |= std::this_thread::get_id() != mainThread;
          ran[t].push_back(i);
          ++ranThisFrame;
        });
    });
  for (auto& thread : threads) thread.join();
  // The workers are joined and no frame has run, so the count can be read without the lock.
  EXPECT_EQ(ranThisFrame, 0) << "nothing runs before the frame";
  game.Step();
  // 4 threads times 50 actions.
  EXPECT_EQ(ranThisFrame, 200);
  EXPECT_FALSE(offMain);
  std::vector<int> inOrder(50);
  for (int i = 0; i < 50; ++i) inOrder[i] = i;
  for (int t = 0; t < 4; ++t) EXPECT_EQ(ran[t], inOrder) << t;
}

TEST(MainThreadDispatcher, AnActionEnqueuedByAnActionRunsInTheSameFrameAndTheObjectOutlivesSceneLoads) {
  test::GameHarness game({false});
  engine::SceneManager::Register(1, "Empty", [] {});
  MainThreadDispatcher::CreateInstanceIfNeeded();
  // The "Empty" scene builds nothing, so a "Plugins" object found after the load must be the one
  // made before it.
  game.LoadScene(1);
  ASSERT_NE(engine::GameObject::Find("Plugins"), nullptr) << "kept across the load";
  std::vector<std::string> order;
  MainThreadDispatcher::enqueue([&] {
    order.push_back("outer");
    // Queued while the outer action is still running. The single Step() below must run both, so
    // the frame goes on to actions added during its own pass.
    MainThreadDispatcher::enqueue([&] { order.push_back("inner"); });
  });
  game.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));

  // A timed routine starts on the dispatcher and waits on game time.
  bool done = false;
  // The flag is a parameter, not a capture: a coroutine keeps its parameters in its frame, while
  // the captures would go with the temporary lambda as soon as this statement ends.
  MainThreadDispatcher::enqueue([](bool& flag) -> engine::Routine {
    co_await engine::Seconds(0.5f);
    flag = true;
  }(done));
  // 0.4 seconds is short of the 0.5 waited for; the next 0.2 brings it to 0.6.
  game.RunFor(0.4);
  EXPECT_FALSE(done);
  game.RunFor(0.2);
  EXPECT_TRUE(done);
}

class VantrelleUtilsTest : public ::testing::Test {
 protected:
  test::GameHarness game;
};

TEST_F(VantrelleUtilsTest, FilesLiveInTheWritableDataFolderAndAMissingFileReadsTrueAndEmpty) {
  const std::string folder = engine::Application::persistentDataPath;
  ASSERT_TRUE(VantrelleUtils::IsDirectoryWritable(folder));
  EXPECT_EQ(VantrelleUtils::appendPersistentPath("save", "dat"), folder + "/save.dat");

  // Filled beforehand, so the empty result shows that reading a missing file clears the buffer.
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_TRUE(VantrelleUtils::ReadFromFile("missing", bytes));
  EXPECT_TRUE(bytes.empty());
  VantrelleUtils::SaveToFile("empty", std::vector<std::uint8_t>{});
  EXPECT_TRUE(std::filesystem::exists(folder + "/empty.dat")) << "an empty file is a file";
  VantrelleUtils::SaveToFile("notes", std::string("hello"));
  std::string text;
  EXPECT_TRUE(VantrelleUtils::ReadFromFile("notes", text));
  EXPECT_EQ(text, "hello");
  // An empty name is treated differently by the two directions: reading returns false and writing
  // throws.
  EXPECT_FALSE(VantrelleUtils::ReadFromFile("", text));
  EXPECT_THROW(VantrelleUtils::SaveToFile("", std::string("x")), std::invalid_argument);

  EXPECT_FALSE(VantrelleUtils::IsDirectoryWritable(folder + "/nowhere"));
  EXPECT_FALSE(VantrelleUtils::GetPersistentDataPath({"no-such-root-folder", "a", "b"}));
}

TEST_F(VantrelleUtilsTest, TextHelpers) {
  EXPECT_EQ(VantrelleUtils::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The text is encoded as UTF-8 first: 9 single-byte characters and three letters of 3 bytes make
  // 18 bytes, which give 24 Base64 characters without padding.
  EXPECT_EQ(VantrelleUtils::make64("Quillbit 고양이"), "UXVpbGxiaXQg6rOg7JaR7J20");
  EXPECT_EQ(VantrelleUtils::get64("UXVpbGxiaXQg6rOg7JaR7J20"), "Quillbit 고양이");
  const auto bytes = VantrelleUtils::GetBytes("A고");
  // UTF-16 with the low byte first: "A" is 41 00, and the second letter, U+AC E0 as a code unit,
  // is E0 AC.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x41, 0x00, 0xE0, 0xAC}));
  EXPECT_EQ(VantrelleUtils::GetString(bytes), "A고");
  // Three bytes are one and a half UTF-16 units, so there is no text to return; the failure is
  // logged instead of thrown.
  EXPECT_FALSE(VantrelleUtils::GetString({1, 2, 3}));
  EXPECT_TRUE(game.Logged("error in GetString"));
}

TEST_F(VantrelleUtilsTest, QuitApplicationSendsTheActivityBackAndFinishesIt) {
  VantrelleUtils::QuitApplication();
  auto& world = sdk::native::JavaWorld::Get();
  EXPECT_EQ(world.moveTaskToBackCount(), 1);
  EXPECT_EQ(world.finishCount(), 1);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// Runs with a password of two characters and a longer one, since neither may depend on having the
// length of a cipher key.
TEST(ISecTest, RoundTripsAndAnotherPasswordFailsEvenShortPasswords) {
  test::GameHarness game;
  for (const std::string password : {"pw", "a much longer password"}) {
    ISec cipher(password);
    const std::string text = "소금 and pepper: 12345";
    const std::string sealed = cipher.EncryptS(text);
    // A second object with the same password still seals differently, so sealed texts cannot be
    // compared to find equal inputs.
    EXPECT_NE(sealed, ISec(password).EncryptS(text)) << "a fresh IV each time";
    std::string back;
    EXPECT_TRUE(cipher.TryDecryptS(sealed, back)) << password;
    EXPECT_EQ(back, text);

    int opened = 0;
    for (int i = 0; i < 20; ++i) {
      // Starts with text in it, so a failed call has to empty the output and not just leave it
      // alone.
      std::string wrong = "unchanged";
      // Every try seals the text anew, which gives the wrong password twenty different inputs. A
      // true result does not prove that the password was right, hence the small allowance below.
      if (ISec("not " + password).TryDecryptS(cipher.EncryptS(text), wrong)) {
        ++opened;
      } else {
        EXPECT_EQ(wrong, "");
      }
    }
    EXPECT_LE(opened, 2) << "a wrong key opens a text only by chance";
  }
  ISec cipher("pw");
  std::string out = "x";
  EXPECT_FALSE(cipher.TryDecryptS("", out));
  EXPECT_FALSE(cipher.TryDecryptS("not base64!", out));
  EXPECT_EQ(out, "");
  // A missing input is a plain false when decrypting but an exception when encrypting.
  EXPECT_FALSE(cipher.TryDecrypt(std::nullopt, out));
  EXPECT_THROW(cipher.Encrypt(std::nullopt), std::invalid_argument);
  EXPECT_EQ(cipher.salt().size(), 36u) << "the salt comes from its setting";
}

}  // namespace
