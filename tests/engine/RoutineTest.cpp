/*
 * Checks the life of coroutines that components start: when they run, what they wait for and what
 * ends them. StartCoroutine runs a body up to its first wait and returns a handle, and the frames
 * stepped by GameHarness then resume it once its wait is over. The bodies in Host append to a log,
 * so a test can compare how far they got with what the handle reports. A routine depends on its
 * object being active in the hierarchy, not on its component being enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/support/GameHarness.h"

namespace {

struct Host : engine::Component {
  std::vector<std::string> log;
  int destroyedLocals = 0;

  // Counts its own destruction. As a local of a routine that never returns, it shows when the
  // coroutine frame is destroyed.
  struct Witness {
    int* counter;
    ~Witness() { ++*counter; }
  };

  engine::Routine Timed(double seconds) {
    log.push_back("begin");
    co_await engine::Seconds(seconds);
    log.push_back("after " + std::to_string(engine::Time::time()));
  }
  engine::Routine Real(double seconds) {
    co_await engine::RealSeconds(seconds);
    log.push_back("real");
  }
  engine::Routine Forever() {
    Witness witness{&destroyedLocals};
    for (;;) {
      // The wait comes before the entry, so starting logs nothing and each resumed frame adds one
      // tick.
      co_await engine::NextFrame();
      log.push_back("tick");
    }
  }
  engine::Routine Child() {
    log.push_back("child begin");
    co_await engine::NextFrame();
    log.push_back("child end");
  }
  engine::Routine Parent() {
    co_await Child();
    log.push_back("parent after child");
  }
  engine::Routine Throws() {
    // Waiting first makes the exception come out of a resumed frame instead of out of
    // StartCoroutine.
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed");
  }
};

Host* MakeHost(test::GameHarness& game) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  // A frame of zero length lets the new object go through one step without moving the clock.
  game.Step(0);
  return host;
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenResumesOnGameTime) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  auto handle = host->StartCoroutine(host->Timed(0.1));
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
  game.Step(0.05f);
  EXPECT_EQ(host->log.size(), 1u);
  // Two steps of 0.05f add up to just over 0.1, so the wait ends in this step and not in a third.
  game.Step(0.05f);
  ASSERT_EQ(host->log.size(), 2u);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  engine::Time::SetTimeScale(0);
  auto timed = host->StartCoroutine(host->Timed(0.1));
  auto real = host->StartCoroutine(host->Real(0.1));
  // One second passes on the real clock, well over the 0.1 asked for, while the game clock stands
  // still.
  game.RunFor(1.0);
  EXPECT_TRUE(timed.IsRunning());
  EXPECT_FALSE(real.IsRunning());
  engine::Time::SetTimeScale(1);
  // The frozen wait was kept, not dropped: it finishes once game time moves again.
  game.RunFor(0.2);
  EXPECT_FALSE(timed.IsRunning());
}

// A game that ran slowed has less game time behind it than real time: a game-seconds wait counts
// from the game's clock, so it still lasts its length of game time, and freezes while paused.
TEST(Routine, GameTimeWaitsCountGameTimeAfterTheGameRanSlowed) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  engine::Time::SetTimeScale(0.5f);
  // 120 frames at 1/60 are two real seconds but one game second, so the clocks end up about a
  // second apart.
  game.Steps(120, 1.0f / 60);
  ASSERT_LT(engine::Time::time() + 0.5, engine::Time::unscaledTime()) << "the clocks have parted";

  // Half speed: one game second is two real ones.
  auto slowed = host->StartCoroutine(host->Timed(1.0));
  game.Steps(114, 1.0f / 60);
  EXPECT_TRUE(slowed.IsRunning()) << "1.9 real seconds are 0.95 game seconds";
  // Twelve more frames make 126 in all, which is 2.1 real seconds and 1.05 game seconds, past the
  // end of the wait.
  game.Steps(12, 1.0f / 60);
  EXPECT_FALSE(slowed.IsRunning());

  // Paused: nothing timed on the game's clock runs, however long the player waits.
  engine::Time::SetTimeScale(0);
  auto paused = host->StartCoroutine(host->Timed(0.1));
  // Ten real seconds go by, a hundred times the length of the wait.
  game.Steps(600, 1.0f / 60);
  EXPECT_TRUE(paused.IsRunning());
  engine::Time::SetTimeScale(1);
  game.Steps(12, 1.0f / 60);
  EXPECT_FALSE(paused.IsRunning());
}

TEST(Routine, DeactivationEndsRoutinesForGoodAndDestroysTheirFrames) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  auto handle = host->StartCoroutine(host->Forever());
  game.Steps(2);
  EXPECT_EQ(host->log.size(), 2u);
  // The routine ends inside this call. The checks below run without another step, and the Witness
  // has already been destroyed.
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(host->destroyedLocals, 1);
  // Reactivating does not bring the routine back, so the log stays at two ticks. Code that needs
  // it again has to start it again.
  host->gameObject()->SetActive(true);
  game.Steps(3);
  EXPECT_EQ(host->log.size(), 2u);
}

TEST(Routine, DeactivatingAnAncestorEndsRoutinesButDisablingTheComponentDoesNot) {
  test::GameHarness game({.registerScenes = false});
  auto* parent = engine::GameObject::Create("Parent");
  auto* host = engine::GameObject::Create("Child", parent->transform())->AddComponent<Host>();
  game.Step(0);
  auto handle = host->StartCoroutine(host->Forever());
  // Only the active state of the object matters, so the routine still ticks with its component
  // disabled.
  host->SetEnabled(false);
  game.Step();
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(host->log.size(), 1u);
  // The host's own object was never switched off; losing an active ancestor is enough.
  parent->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, DestroyEndsRoutinesAtTheEndOfTheFrame) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  auto handle = host->StartCoroutine(host->Forever());
  engine::Destroy(host->gameObject());
  EXPECT_TRUE(handle.IsRunning());  // until the flush
  // Only the handle is asked after this step, since host belongs to the destroyed object.
  game.Step();
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, AwaitingARoutineRunsItToItsEnd) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  host->StartCoroutine(host->Parent());
  // Awaiting the child ran it at once, inside the StartCoroutine of the parent.
  EXPECT_EQ(host->log, (std::vector<std::string>{"child begin"}));
  game.Step();
  // The parent goes on in the same frame in which its child ends, with no extra frame between
  // them.
  EXPECT_EQ(host->log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST(Routine, WaitsOnPredicatesAndFrames) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  bool flag = false;
  int resumed = 0;
  struct Waiter : engine::Component {
    // Takes pointers so that the routine sees later writes to the flag and the test sees the
    // count.
    engine::Routine WaitFlag(bool* flag, int* resumed) {
      co_await engine::Until([flag] { return *flag; });
      ++*resumed;
      // The flag has just become true when this wait begins, so it holds until the test sets the
      // flag to false.
      co_await engine::While([flag] { return *flag; });
      ++*resumed;
      co_await engine::Frames(3);
      ++*resumed;
    }
  };
  auto* waiter = host->gameObject()->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->WaitFlag(&flag, &resumed));
  game.Steps(2);
  EXPECT_EQ(resumed, 0);
  flag = true;
  game.Step();
  EXPECT_EQ(resumed, 1);
  flag = false;
  game.Step();
  EXPECT_EQ(resumed, 2);
  // The three-frame wait began in the previous step, so two steps are too few and the third
  // resumes it.
  game.Steps(2);
  EXPECT_EQ(resumed, 2);
  game.Step();
  EXPECT_EQ(resumed, 3);
}

TEST(Routine, AThrowingRoutineIsLoggedAndEnds) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  auto handle = host->StartCoroutine(host->Throws());
  // The exception does not leave Step. It ends up in the log with its message and the name of the
  // object.
  game.Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(game.Logged("routine failed"));
  EXPECT_TRUE(game.Logged("'Host'"));
}

TEST(Routine, StopOneStopAllAndSelfStop) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  auto first = host->StartCoroutine(host->Forever());
  auto second = host->StartCoroutine(host->Forever());
  host->StopCoroutine(first);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  host->StopAllCoroutines();
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(host->RunningRoutineCount(), 0u);

  struct SelfStopper : engine::Component {
    int after = 0;
    engine::Routine Run() {
      co_await engine::NextFrame();
      gameObject()->SetActive(false);  // ends this very routine
      ++after;                          // runs on to the next wait, which never resumes
      co_await engine::NextFrame();
      ++after;
    }
  };
  auto* stopper = engine::GameObject::Create("Stopper")->AddComponent<SelfStopper>();
  auto handle = stopper->StartCoroutine(stopper->Run());
  // Three steps are more than both waits need, so a count of 1 means that the second wait was
  // abandoned, not just pending.
  game.Steps(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(stopper->after, 1);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  test::GameHarness game({.registerScenes = false});
  Host* host = MakeHost(game);
  host->gameObject()->SetActive(false);
  auto handle = host->StartCoroutine(host->Forever());
  EXPECT_FALSE(handle.IsRunning());
  // A Forever that had started and then been ended would have destroyed its Witness and counted 1.
  EXPECT_EQ(host->destroyedLocals, 0);  // the body never ran
}

}  // namespace
