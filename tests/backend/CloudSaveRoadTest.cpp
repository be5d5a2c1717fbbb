// The cloud save on the real start-up road: the automatic login bringing a further server copy
// down before the house reads it, and a player moving to a second device by the data choice.
#include <gtest/gtest.h>

#include <memory>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "backend/Popup_ConfirmData.h"
#include "backend/Popup_LoginSuccess.h"
#include "backend/Popup_SelectLoginPlatform.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/InProcessTransport.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/SignInLedger.h"
#include "shell/PopupAdministrator.h"
#include "shop/Popup_ReceiveReward.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

// Build index 3 is the house in this test's scene order; StartGame begins from index 0.
bool InHouse() { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }

// From the logo scene into the house, terms accepted before.
bool StartGame(test::GameHarness& game) {
  // The settings are written before the first scene loads, because the start-up reads them on its
  // way. After reaching the house it still waits for the manager to return to its Wait state, so
  // no login work is running when a test goes on. False means that one of the two waits ran out.
  test::ReturningPlayerSettings();
  game.LoadScene(0);
  return game.RunUntil(InHouse, 20) && game.RunUntil([] {
    BackendManager* manager = BackendManager::Instance();
    return manager && manager->callType == BackendManager::CallState::Wait;
  }, 2);
}

// The same player signed in on another client of the service.
struct Elsewhere {
  // The login is answered by the Poll inside the constructor, so the object is ready to read and
  // write as soon as it exists. It uses the service held by BackendConnection, not one of its own.
  Elsewhere() {
    client.Initialize();
    client.FederationLogin(sdk::SignInLedger::Issue("Google", sdk::GamesSignIn::Player()), sdk::FederationType::Google,
                           "etc", [](const sdk::BackendResult&) {});
    client.Poll();
  }
  // The client is built on the transport, so the transport has to be declared first; it is then
  // also destroyed last.
  sdk::InProcessTransport transport{*BackendConnection::Service()};
  sdk::BackendClient client{transport};
};

// Reads past the game, through a fresh login, so the answer is what the server holds and not what
// the device believes. With no row the result is an empty text.
std::string ServerText(const std::string& table) {
  Elsewhere reader;
  const sdk::BackendResult rows = reader.client.GetMyData(table, 1);
  const engine::Json& list = engine::json::Get(rows.body, "rows");
  return list.is_array() && !list.empty() ? engine::json::GetString(engine::json::Get(list.back(), "val"), "S") : "";
}

// Inserts only, so it is meant for a player who has no rows yet. Just two of the tables are
// filled; the others stay without a row.
void WriteServer(const std::string& user, const std::string& stage) {
  Elsewhere writer;
  writer.client.Insert("User", {{"val", user}}, [](const sdk::BackendResult&) {});
  writer.client.Insert("Stage", {{"val", stage}}, [](const sdk::BackendResult&) {});
  writer.client.Poll();
}

// Begin and end frame each test. The harness objects are locals of the test body, so they are gone
// before EndStartUpRoad runs.
class CloudSaveRoad : public ::testing::Test {
 protected:
  CloudSaveRoad() { test::BeginStartUpRoad(); }
  ~CloudSaveRoad() override { test::EndStartUpRoad(); }
};

// Nobody presses anything here: the download has to happen between the logo and the house, or the
// house would be built from the empty local save.
TEST_F(CloudSaveRoad, TheAutomaticLoginBringsAFurtherServerCopyIntoTheHouse) {
  auto game = std::make_unique<test::GameHarness>();
  // The last entry of the list has index 2, and this is the stage expected below. The fresh device
  // is behind it, so the server copy counts as further.
  WriteServer(R"({"cash_C":4321})", R"({"list":[{"i":0,"si":3},{"i":1,"si":3},{"i":2,"si":0}]})");
  // This setting makes the start-up log in by itself, so it has to be in place before the game
  // starts.
  engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);
  ASSERT_TRUE(StartGame(*game));
  EXPECT_TRUE(BackendManager::IsLoggedIn);
  ASSERT_NE(UserManager::user, nullptr);
  EXPECT_EQ(UserManager::user->cashCurrency, 4321);
  EXPECT_EQ(UserManager::CurStageIndex(), 2);
}

TEST_F(CloudSaveRoad, ASecondDeviceTakesTheFirstDevicesProgressByTheDataChoice) {
  // Both values are taken from the first device and have to outlive its game, which ends with the
  // inner block. From there on the progress exists for the second device only on the server.
  int stage = 0;
  int jewels = 0;
  {
    // The first device: a new social account, the first-login reward, play with backup saves.
    test::GameHarness game;
    ASSERT_TRUE(StartGame(game));
    PopupAdministrator::CreateSelectLoginPlatform({0, 0, -500}, nullptr, nullptr);
    ASSERT_TRUE(game.Press(game.FindComponent<Popup_SelectLoginPlatform>(), "ConnectGoogle"));
    ASSERT_TRUE(game.RunUntil([&] { return game.FindComponent<Popup_LoginSuccess>() != nullptr; }, 5));
    // Confirming the first login leads to the reward popup, which is there after one step; its
    // Receive pays into the profile.
    game.Press(game.FindComponent<Popup_LoginSuccess>(), "ConnectSuccess");
    game.Step();
    ASSERT_TRUE(game.Press(game.FindComponent<Popup_ReceiveReward>(), "Receive"));
    UserManager::ForceSettingToStage(8);
    UserManager::AddCashCurrency(25, false);
    UserManager::Save(true);
    BackendManager* manager = BackendManager::Instance();
    // Save(true) only starts the upload. Leaving the block before it has ended would close the
    // game with part of the tables unwritten.
    ASSERT_TRUE(game.RunUntil([&] { return !manager->IsSaving(); }, 10));
    stage = UserManager::CurStageIndex();
    jewels = UserManager::user->cashCurrency;
    // 25 of the 75 are added above; the other 50 were in the profile by then.
    EXPECT_EQ(jewels, 75);
  }
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), stage);

  // The second device: fresh settings, the same provider account.
  test::GameHarness game;
  ASSERT_TRUE(StartGame(game));
  // The second device starts from nothing, so the stage found at the end cannot come from local
  // settings.
  EXPECT_EQ(UserManager::CurStageIndex(), 0);
  PopupAdministrator::CreateSelectLoginPlatform({0, 0, -500}, nullptr, nullptr);
  ASSERT_TRUE(game.Press(game.FindComponent<Popup_SelectLoginPlatform>(), "ConnectGoogle"));
  ASSERT_TRUE(game.RunUntil([&] { return game.FindComponent<Popup_LoginSuccess>() != nullptr; }, 5));
  game.Press(game.FindComponent<Popup_LoginSuccess>(), "ConnectSuccess");
  game.Step();
  // The account already has data on the server, so confirming the login brings up the choice
  // between the two copies where the first device got its reward.
  auto* choice = game.FindComponent<Popup_ConfirmData>();
  ASSERT_NE(choice, nullptr);
  game.Press(choice, "OpenToLoad");
  // The choice wants a typed confirmation. The fixed step carries it from the keyboard to the
  // popup before the button handler reads it.
  sdk::SoftKeyboardPlugin::Current()->Type("ok");
  game.StepFixed();
  game.Press(choice, "ReadToServer");
  // The road ends only when the house is the active scene, the popup is gone and the block over
  // the screen is off; checking earlier could read the profile in the middle of its reload.
  ASSERT_TRUE(game.RunUntil([&] { return InHouse() && game.FindComponent<Popup_ConfirmData>() == nullptr &&
                                         !BackendManager::Instance()->Go_Block->activeSelf(); }, 10));
  // One more second passes to show that nothing leads out of the house again after the load.
  game.RunFor(1);
  ASSERT_TRUE(InHouse());
  EXPECT_EQ(UserManager::CurStageIndex(), stage);
  EXPECT_EQ(UserManager::user->cashCurrency, jewels);
}

}  // namespace
