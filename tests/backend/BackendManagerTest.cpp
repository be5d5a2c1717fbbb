/*
 * Runs a BackendManager against a local service whose answers can be scripted, with a device clock
 * that moves only when a case moves it. Start() measures the clock gap and asks for the device
 * login, but the login's answer waits for a fixed step, so a case has to step the game before it
 * expects a completion. Starting offline or with a failing client completes inside Start()
 * instead. Scripted outcomes, versions and reachability act on later calls, so they are set before
 * the call they should affect.
 */
#include "backend/BackendManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "backend/BackendConnection.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/Mng_Encryption.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "tests/backend/LoginFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using sdk::ScriptedOutcome;

// LoginFixture supplies the manager, the service and the completion count; ServerBehind adds a
// chosen gap between the two clocks.
class BackendManagerTest : public ::testing::Test, public test::LoginFixture {
 protected:
  // Pins the server clock `seconds` behind the device clock.
  void ServerBehind(double seconds) {
    // The gap is right only while the device clock reads this instant, so a case calls this before
    // moving time. The service clock takes milliseconds: 120 gives 08:58:00Z, and a negative value
    // puts the server ahead.
    const auto device = sdk::BackendTime::Parse("2026-03-02T09:00:00Z");
    service().Clock().Set(*device - static_cast<std::int64_t>(seconds * 1000));
  }
};

TEST_F(BackendManagerTest, ServerClockBehindGivesTheGapAndServerTimeNow) {
  ServerBehind(120);
  Start();
  EXPECT_EQ(manager->TimeGap, 120);
  // 09:00:00Z less 120 s is 08:58:00Z, converted to local time because DateTimeNow answers in
  // local time.
  const auto server = engine::DateTime::ParseIsoToLocal("2026-03-02T08:58:00Z");
  EXPECT_EQ(BackendManager::DateTimeNow(), *server);
  // The session settles on the device login, inside a fixed step.
  EXPECT_EQ(completions, 0);
  game.StepFixed();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom);
  EXPECT_FALSE(BackendManager::IsLoggedIn);  // the device account is no social login
}

TEST_F(BackendManagerTest, GapRoundsHalvesToEven) {
  // 2.5 and 3.5 together pin the rule: rounding halves up would give 3 and 4, and truncating would
  // give 2 and 3. A server ahead of the device gives a negative gap, so -1.5 becomes -2.
  for (auto [behind, gap] : {std::pair{2.5, 2}, {3.5, 4}, {-1.5, -2}, {0.4, 0}}) {
    ServerBehind(behind);
    manager->CheckTimeGap();
    EXPECT_EQ(manager->TimeGap, gap) << behind;
  }
}

TEST_F(BackendManagerTest, ResumeMeasuresAgainOnlyOnceStarted) {
  ServerBehind(0);
  game.Pause(60);  // not started: nothing is measured
  EXPECT_EQ(manager->TimeGap, 0);
  Start();
  // The earlier pause still moved the device to 09:01:00 while the server stayed at 09:00:00, so
  // the first measurement finds 60.
  EXPECT_EQ(manager->TimeGap, 60);
  game.Pause(3600);  // the device clock moved an hour, the server's did not
  // The gap is measured afresh from both clocks: 60 + 3600 = 3660. Taking it from the device's
  // 10:01:00 gives the server's 09:00:00 again.
  EXPECT_EQ(manager->TimeGap, 3660);
  const auto server = engine::DateTime::ParseIsoToLocal("2026-03-02T09:00:00Z");
  EXPECT_EQ(BackendManager::DateTimeNow(), *server);
}

TEST_F(BackendManagerTest, OfflineStartCompletesAtOnceWithoutASession) {
  // Has to be set before Start(), which then completes without initializing the client. No gap is
  // measured, so DateTimeNow equals the device's own time.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Start();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(client().IsInitialized());
  EXPECT_EQ(manager->TimeGap, 0);
  EXPECT_EQ(BackendManager::DateTimeNow(), engine::DeviceClock::Now());
  // Gives a late login the chance to show up; the state must still be None afterwards.
  game.Steps(10);
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::None);
}

TEST_F(BackendManagerTest, ClientFailingToStartReportsOnceAndCompletes) {
  // The outcome waits for the Initialize call that Start() makes, so it is pushed first.
  client().Script().Push(sdk::BackendCall::Initialize, ScriptedOutcome::ErrorStatus("500"));
  Start();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(game.Logged("BackendManager : Failed to initialize the backend"));
  // The Korean text means "user custom id"; its absence shows that the start did not go on to the
  // device login.
  EXPECT_FALSE(game.Logged("유저 커스텀 아이디"));
  game.Steps(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(BackendManagerTest, OutdatedVersionNeverCompletes) {
  engine::Application::version = "1.4";
  service().SetLatestVersion("1.5");
  Start();
  // A whole second passes, far more than the single fixed step a login normally needs, so a count
  // of zero means the start is held back and not just pending. The Korean log line says that an
  // update is required.
  game.RunFor(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(game.Logged("BackendManager : 업데이트가 필요합니다."));
}

TEST_F(BackendManagerTest, VersionGateComparesMajorThenMinor) {
  struct Case {
    const char* app;
    const char* server;
    bool update;
  };
  // Parts compare as numbers, so 1.10 is above 1.9, where comparing text would say the opposite. A
  // higher major settles it before the minor is looked at (2.0 against 1.9), a third part is
  // ignored (1.5.3 against 1.5.7), and an app version that is no number asks for no update.
  for (const Case& c : {Case{"1.4", "1.5", true}, {"1.5", "1.5", false}, {"1.6", "1.5", false},
                        {"2.0", "1.9", false}, {"1.9", "2.0", true}, {"1.5.3", "1.5.7", false},
                        {"1.10", "1.9", false}, {"x", "2.0", false}}) {
    EXPECT_EQ(BackendManager::IsServerVersionNewer(c.server, c.app), c.update) << c.app << " vs " << c.server;
  }
  // No version registered on the server: the app starts.
  EXPECT_FALSE(manager->IsNeedToForceUpdate());
}

TEST_F(BackendManagerTest, ServerStatusOnlineOnlyAtZero) {
  // Starts as true so that only a callback that ran can make it false.
  bool answer = true;
  manager->CheckServer([&](bool online) { answer = online; });
  EXPECT_FALSE(answer) << "a client that has not started reports offline";
  Start();
  for (auto [status, online] : {std::pair{0, true}, {1, false}, {2, false}}) {
    service().SetServerStatus(status);
    // Set to the opposite of the expected value, so a callback that never ran fails the check. No
    // step follows, which means CheckServer has to answer before it returns.
    answer = !online;
    manager->CheckServer([&](bool value) { answer = value; });
    EXPECT_EQ(answer, online) << status;
  }
  // A missing field must count as offline and must not be read as status 0, which would mean
  // online.
  client().Script().Push(sdk::BackendCall::ServerStatus, ScriptedOutcome::Empty());
  manager->CheckServer([&](bool value) { answer = value; });
  EXPECT_FALSE(answer) << "an answer without serverStatus";
}

TEST_F(BackendManagerTest, AnswersArriveOnlyInsideAFixedStep) {
  Start();
  // A frame shorter than one fixed step runs no dispatch.
  game.Step(0.01f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager->callType, BackendManager::CallState::Wait);
  // Frame time adds up: 0.01 + 0.015 = 0.025 s, by which point a fixed step has run and delivered
  // the login.
  game.Step(0.015f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager->callType, BackendManager::CallState::Wait);
}

TEST_F(BackendManagerTest, AThrowingCallbackDoesNotStopTheOthersOfThePoll) {
  Start();
  // Queued behind the login's answer and ahead of the counting callback, so one poll meets all
  // three and the throw falls in the middle.
  client().GetUserInfo([](const sdk::BackendResult&) { throw std::runtime_error("boom"); });
  int later = 0;
  client().GetUserInfo([&](const sdk::BackendResult&) { ++later; });
  game.StepFixed();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(game.Logged("boom"));
}

TEST_F(BackendManagerTest, AThrowOutOfThePollIsLoggedAndTheStepGoesOn) {
  Start();
  // The login's delivery itself throws; the step goes on and the answers behind it still come.
  int later = 0;
  // Here the delivery throws, not a callback, so the error leaves the poll itself. That is why two
  // steps are needed: one logs the error, the next brings the answers still waiting.
  client().Script().Push(sdk::BackendCall::UserInfo, ScriptedOutcome::Throw("delivery failed"));
  client().GetUserInfo([](const sdk::BackendResult&) {});
  client().GetUserInfo([&](const sdk::BackendResult&) { ++later; });
  game.StepFixed();
  EXPECT_TRUE(game.Logged("delivery failed"));
  game.StepFixed();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(later, 1);
}

TEST_F(BackendManagerTest, DebugLinesOnlyWhileShowLogIsOn) {
  // Turned off before Start(), since the loop below searches the whole log for the prefix that
  // DebugLog puts before its text.
  manager->ShowLog = false;
  Start();
  game.StepFixed();
  for (const auto& line : game.Logs()) EXPECT_EQ(line.text.find("BackendManager : "), std::string::npos) << line.text;
  manager->ShowLog = true;
  manager->CheckTimeGap();
  manager->DebugLog("hello");
  EXPECT_TRUE(game.Logged("BackendManager : hello"));
}

TEST_F(BackendManagerTest, BlockSitsJustBehindTheMainCamera) {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  // The block takes its place from the camera: z -40 plus one unit gives the -39 expected below.
  cameraObject->transform()->SetPosition({3, 4, -40});
  game.Step();
  manager->SetBlock(true);
  EXPECT_TRUE(manager->Go_Block->activeSelf());
  EXPECT_FLOAT_EQ(manager->Go_Block->transform()->position().z, -39);
  manager->SetBlock(false);
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

TEST_F(BackendManagerTest, FindOrCreateKeepsOneManager) {
  // The fixture's manager already exists, so the call has to return that one and leave the count
  // at 1.
  EXPECT_EQ(BackendManager::FindOrCreate(), manager);
  EXPECT_EQ(engine::CountObjectsOfType<BackendManager>(), 1u);
}

}  // namespace
