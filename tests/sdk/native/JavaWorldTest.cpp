// The phone's Java stand-in: UI-thread tasks in order on one thread, errors kept there, and
// answers sent back as engine messages only when their script lets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "sdk/native/HelperLibrary.h"
#include "sdk/native/JavaWorld.h"
#include "tests/support/GameHarness.h"

namespace {

using sdk::ScriptedOutcome;
using sdk::native::JavaWorld;

class Listener : public engine::Component {
 public:
  void Answer(const std::string& text) { answers.push_back(text); }
  const engine::HandlerTable& Handlers() const override {
    // Built once and shared by every Listener; being static, it outlives the call that returns a
    // reference to it.
    static const auto table = engine::MakeHandlers<Listener>({{"Answer", &Listener::Answer}});
    return table;
  }
  std::vector<std::string> answers;
};

TEST(JavaWorld, UiTasksRunInOrderOnOneThreadAndAnErrorStaysThere) {
  test::GameHarness harness(test::GameHarness::Options{false, 12345});
  JavaWorld& world = JavaWorld::Get();
  // The tasks fill both vectors from another thread without a lock, so they are read only after
  // Flush.
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 20; ++i)
    world.RunOnUiThread([&, i] {
      // Recorded before the throw, so the failing task still counts: all 20 entries are expected,
      // and tasks 6 to 19 must run after the error.
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      if (i == 5) throw std::runtime_error("task five failed");
    });
  world.Flush();
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_NE(threads.front(), std::this_thread::get_id());
  EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 20);
  EXPECT_EQ(world.Errors(), std::vector<std::string>{"task five failed"});
  // The error is already in Errors() after Flush; the log is checked only once a frame has run.
  harness.Step();
  EXPECT_TRUE(harness.Logged("UI thread: task five failed"));
}

TEST(JavaWorld, AnswersFollowTheirScripts) {
  test::GameHarness harness(test::GameHarness::Options{false, 12345});
  JavaWorld& world = JavaWorld::Get();
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  const auto box = [&] {
    world.RunOnUiThread([&] {
      world.FindClass(sdk::native::kNativeMessageBox)
          ->GetInstance()
          ->Call("ShowYesNo", {sdk::native::ActivityArg{}, std::string("Quit?"), std::string("Yes"), std::string("No"),
                               std::string("Listener"), std::string("Answer")});
    });
  };
  // Outcomes are used up in push order, one per call: the first box answers "0", the second stays
  // silent, the third is late, and the fourth, with no script left, gets the default "1".
  world.Script().Push("NativeMessageBox.ShowYesNo", ScriptedOutcome::Answer("0"));
  world.Script().Push("NativeMessageBox.ShowYesNo", ScriptedOutcome::Never());
  world.Script().Push("NativeMessageBox.ShowYesNo", ScriptedOutcome::Late(2));
  for (int i = 0; i < 4; ++i) box();
  world.Flush();
  harness.Step();
  EXPECT_EQ(listener->answers, (std::vector<std::string>{"0", "1"}));  // the late one is held back
  // Another round lets the late answer through. That makes three answers to four calls, since the
  // silent box never replies, while CallsTo counts it all the same.
  world.Flush();
  harness.Step();
  EXPECT_EQ(listener->answers.size(), 3u);
  EXPECT_EQ(world.CallsTo("ShowYesNo").size(), 4u);

  world.SetSdkInt(29);
  EXPECT_EQ(world.SdkInt(), 29);
  world.MoveTaskToBack();
  world.Finish();
  EXPECT_EQ(world.moveTaskToBackCount(), 1);
  EXPECT_EQ(world.finishCount(), 1);
  EXPECT_FALSE(world.FindClass("com.example.Missing"));
}

}  // namespace
