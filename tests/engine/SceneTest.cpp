/*
 * Checks scene loading and the application pause. A scene is registered under a build index with a
 * name and a function that creates its objects; loading it destroys the objects of the old scene,
 * except persistent ones, and raises sceneLoaded. An asynchronous load moves on only as frames are
 * stepped, and can be held just before activation. The pause test follows one pause through the
 * component hook, the device clock and an added clock.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/DeviceClock.h"
#include "tests/support/GameHarness.h"

namespace {

struct Keeper : engine::Component {
  int routineTicks = 0;
  engine::Routine Tick() {
    for (;;) {
      co_await engine::NextFrame();
      ++routineTicks;
    }
  }
};

class Scenes : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the engine exists when scenes are registered. The option leaves
  // the game's own scenes out, which frees indexes 0 and 1.
  test::GameHarness game{{.registerScenes = false}};
  void SetUp() override {
    engine::SceneManager::Register(0, "First", [] { engine::GameObject::Create("FirstObject"); });
    engine::SceneManager::Register(1, "Second", [] { engine::GameObject::Create("SecondObject"); });
  }
};

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  game.LoadScene(0);
  int loadedEvents = 0;
  // Counts loads of scene 1 only.
  engine::SceneManager::sceneLoaded().Add([&](int index) { loadedEvents += index == 1 ? 1 : 0; });
  auto operation = engine::SceneManager::LoadSceneAsync(1);
  // Must be set before the third step, the one that brings progress to the holding point.
  operation->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    game.Step();
    progress.push_back(operation->progress());
  }
  // Progress gains 0.3 a frame and reaches 0.9 in the third; further frames change nothing while
  // activation is held.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(operation->isDone());
  // The old scene stays alive until the new one is activated.
  EXPECT_NE(engine::GameObject::Find("FirstObject"), nullptr);
  operation->allowSceneActivation = true;
  game.Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 1);
  EXPECT_EQ(loadedEvents, 1);
  game.Steps(3);
  EXPECT_EQ(loadedEvents, 1);
}

TEST_F(Scenes, ALoadDestroysEverythingButPersistentObjectsAndEndsTheirRoutines) {
  game.LoadScene(0);
  auto* kept = engine::GameObject::Create("Kept");
  engine::DontDestroyOnLoad(kept);
  // Only the parent is marked as persistent; the child survives because it hangs under it.
  auto* keptChild = engine::GameObject::Create("KeptChild", kept->transform());
  auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<Keeper>();
  auto* survivor = keptChild->AddComponent<Keeper>();
  game.Step();
  auto doomedRoutine = doomed->StartCoroutine(doomed->Tick());
  auto keptRoutine = survivor->StartCoroutine(survivor->Tick());
  ASSERT_TRUE(game.LoadScene(1));
  EXPECT_EQ(engine::GameObject::Find("FirstObject"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Doomed"), nullptr);
  EXPECT_NE(engine::GameObject::Find("SecondObject"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Kept/KeptChild"), nullptr);
  EXPECT_FALSE(doomedRoutine.IsRunning());
  EXPECT_TRUE(keptRoutine.IsRunning());
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
  // An unknown index gives a null operation, so callers must check before using the result.
  EXPECT_EQ(engine::SceneManager::LoadSceneAsync(42), nullptr);
  EXPECT_TRUE(game.Logged("42"));
}

TEST(SceneTable, TheGameRegistersThirteenScenes) {
  test::GameHarness game;
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 13);
  EXPECT_EQ(engine::SceneManager::SceneName(12), "FriendHouse");
  EXPECT_TRUE(game.LoadScene(0));
}

}  // namespace

namespace {

TEST(Pause, HooksSeeThePauseTheClocksMoveAndFramesWaitWhilePaused) {
  test::GameHarness game({.registerScenes = false});
  struct Listener : engine::Component {
    std::vector<bool> seen;
    engine::DateTime resumedAt;
    void OnApplicationPause(bool paused) override {
      seen.push_back(paused);
      // Reading the clock inside the hook proves that it was already moved on when the resume is
      // announced.
      if (!paused) resumedAt = engine::DeviceClock::Now();
    }
  };
  auto* listener = engine::GameObject::Create("L")->AddComponent<Listener>();
  const engine::DateTime before = engine::DeviceClock::Now();
  double serverSeconds = 0;
  game.AddPausedClock([&](double seconds) { serverSeconds += seconds; });
  // One call gives the whole cycle: the hook sees true, the clocks gain 300 seconds, then the hook
  // sees false.
  game.Pause(300);
  EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
  EXPECT_DOUBLE_EQ((listener->resumedAt - before).TotalSeconds(), 300.0);
  EXPECT_DOUBLE_EQ(serverSeconds, 300.0);

  // Pausing by hand leaves the application paused while steps are tried, so the frame count must
  // stand still.
  game.engine().SetApplicationPause(true);
  const auto frames = game.engine().time().frameCount;
  game.Steps(3);
  EXPECT_EQ(game.engine().time().frameCount, frames);
  game.engine().SetApplicationPause(false);
}

}  // namespace
