/*
 * Checks the countdown that takes time away from the game into account, the soft restart after a
 * long absence, and the persistent root that loads scenes. The countdown reports through two
 * delegates, which the fixture records as a list of ticks and a number of ends. On return from a
 * pause, the time away is either subtracted from the countdown or, from 300 s on, answered with a
 * restart into scene 0. The restart replaces the root and resets static settings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TestDefaults.h"
#include "shell/ResetManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/TimeWaitManager.h"
#include "tests/support/GameHarness.h"

namespace {

class TimeWaitTest : public ::testing::Test {
 protected:
  // The timer hangs below the controller's root object. The delegates are attached before a test
  // calls Initialize, because the first tick, or the end for a start of zero or less, comes from
  // that call or soon after it.
  TimeWaitTest() {
    controller = ResolutionController::CreateRoot();
    auto* object = engine::GameObject::Create("TimeWaitManager", controller->transform());
    timer = object->AddComponent<TimeWaitManager>();
    timer->TimerDelegate.Add([this](int left) { ticks.push_back(left); });
    timer->TimerEndDelegate.Add([this] { ++ends; });
  }

  test::GameHarness game;
  ResolutionController* controller = nullptr;
  TimeWaitManager* timer = nullptr;
  std::vector<int> ticks;
  int ends = 0;
};

TEST_F(TimeWaitTest, CountdownTicksEverySecondThenEnds) {
  timer->Initialize(3);
  game.RunFor(3.05);
  // The start value is itself a tick and zero is not: the third second brings the end instead. The
  // extra 0.05 s keeps the check clear of the frame on which that falls.
  EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timer->timeChecker, 0);
}

TEST_F(TimeWaitTest, StartingAtZeroOrBelowEndsAtOnce) {
  // No frame runs here, so both ends come from inside Initialize, without a tick before them.
  for (int start : {0, -5}) {
    timer->Initialize(start);
    EXPECT_TRUE(ticks.empty());
  }
  EXPECT_EQ(ends, 2);
}

TEST_F(TimeWaitTest, AnotherInitializeReplacesTheCountdown) {
  timer->Initialize(100);
  game.RunFor(0.5);
  timer->Initialize(2);
  game.RunFor(2.05);
  EXPECT_EQ(ends, 1);
  // The first countdown ticks 100 once and is replaced after half a second, before it could tick
  // 99.
  EXPECT_EQ(ticks, (std::vector<int>{100, 2, 1}));
}

TEST_F(TimeWaitTest, AwayBelowTheLimitShortensTheCountdown) {
  timer->Initialize(400);
  game.Step();
  // 299 s is just below the limit, so 400 - 299 = 101 remain and no restart begins. Absences are
  // not added up: the next 200 s bring the total to 499 s but only lower the counter again.
  game.Pause(299);
  EXPECT_EQ(timer->timeChecker, 101);
  EXPECT_EQ(ResetManager::Instance(), nullptr);
  // A countdown the time away took to zero ends at its next tick.
  game.Pause(200);
  EXPECT_EQ(timer->timeChecker, -99);
  game.RunFor(1.05);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimeWaitTest, ClockSetBackCountsAsNoTimeAway) {
  timer->Initialize(50);
  game.Step();
  // Subtracting the negative time would lengthen the countdown to 1050.
  game.Pause(-1000);
  EXPECT_EQ(timer->timeChecker, 50);
}

TEST_F(TimeWaitTest, ResumeWithoutAPauseDoesNothing) {
  timer->Initialize(50);
  game.Step();
  // This is far over the 300 s limit, so a resume that measured time without a recorded pause
  // would restart the game.
  engine::TestDefaults::AdvanceDeviceClock(100000);
  timer->OnApplicationPause(false);
  EXPECT_EQ(timer->timeChecker, 50);
  EXPECT_EQ(ResetManager::Instance(), nullptr);
}

TEST_F(TimeWaitTest, AwayAtTheLimitRestartsSoftlyIntoSceneZero) {
  // Values unlike the expected ones, and a scene other than 0, make the effect of the restart
  // visible.
  StaticSetting::GamePlayCount = 7;
  StaticSetting::EnteredGameType = TycoonGameType::CookGame;
  StaticSetting::EnteredStageIndex = 12;
  StaticSetting::SetOpenStory = true;
  game.LoadScene(3);
  // The restart destroys the root, so the test watches it through a Ref and leaves the fixture's
  // raw controller and timer pointers alone afterwards.
  engine::Ref<ResolutionController> oldRoot(controller);
  game.Pause(300);
  ASSERT_NE(ResetManager::Instance(), nullptr);
  // A second resume while the restart runs does nothing more.
  ResetManager::ForceReset();
  EXPECT_EQ(engine::CountObjectsOfType<ResetManager>(), 1u);
  EXPECT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 0; }, 1.0));
  // One more frame lets the restart finish after the scene change; its manager must be gone by
  // then.
  game.Step();
  EXPECT_EQ(ResetManager::Instance(), nullptr);
  EXPECT_FALSE(oldRoot) << "the old persistent root is gone";
  EXPECT_EQ(StaticSetting::GamePlayCount, 0);
  EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::None);
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 0);
  EXPECT_TRUE(StaticSetting::IsOpenAnnouncement);
  EXPECT_TRUE(StaticSetting::SetOpenStory);
}

TEST(ResolutionControllerTest, LaunchSettingsAndASecondControllerRemovesItself) {
  test::GameHarness game;
  // Starting from 30 shows that the 60 below is set by the controller.
  engine::Application::targetFrameRate = 30;
  auto* first = ResolutionController::CreateRoot();
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(engine::Application::runInBackground);
  EXPECT_EQ(ResolutionController::Instance(), first);
  auto* second = ResolutionController::CreateRoot();
  // The second root is still there when CreateRoot returns and is gone after a frame, so only the
  // Ref may be asked about it.
  engine::Ref<ResolutionController> secondRef(second);
  game.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ResolutionController::Instance(), first);
  // The first survives scene loads.
  game.LoadScene(3);
  EXPECT_EQ(ResolutionController::Instance(), first);
}

TEST(ResolutionControllerTest, LoadSceneCallsBackOnceLoaded) {
  test::GameHarness game;
  auto* controller = ResolutionController::CreateRoot();
  int calls = 0;
  // -1 is no build index, so it shows a callback that never ran. A 3 proves that the scene was
  // already active when the callback came.
  int sceneAtCallback = -1;
  controller->LoadScene(3, [&] {
    ++calls;
    sceneAtCallback = engine::SceneManager::GetActiveSceneBuildIndex();
  });
  controller->LoadScene(12);  // while the first load runs: ignored
  game.Steps(12);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneAtCallback, 3);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 3);
  EXPECT_TRUE(game.Logged("LoadScene(12) ignored"));
  controller->LoadScene(12);  // no callback: only the load
  game.Steps(12);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 12);
}

}  // namespace
