// The popups of the first social login: the reward for a new account (once a device), the data
// choice with its typed confirmation on the soft keyboard, and the platform choice and reminder.
#include <gtest/gtest.h>

#include "backend/Popup_ConfirmData.h"
#include "backend/Popup_LoginSuccess.h"
#include "backend/Popup_RecommandSocialLogin.h"
#include "backend/Popup_SelectLoginPlatform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "shop/Popup_ReceiveReward.h"
#include "tests/backend/CloudSaveFixture.h"

namespace {

using Outcome = BackendManager::SaveOutcome;

// The tests share one order of work: Device() stores the local save, Server() puts a second save
// of the same player on the server, and SignIn() or OpenDataChoice() then starts the login that
// compares the two. Server() builds on what Device() stored, so it can't run first.
class LoginPopups : public ::testing::Test, public test::CloudSaveFixture {
 protected:
  // The base fixture is built before this body runs, so the harness and the backend manager exist
  // by the time these two objects are created.
  LoginPopups() {
    engine::GameObject::Create("ResolutionController")->AddComponent<ResolutionController>();
    engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  }
  // The device's save: stage index `stage`, `cash` jewels.
  static void Device(int stage, int cash) {
    PlayTo(stage);
    UserManager::user->cashCurrency = cash;
    // Server() later parses the profile stored in the preferences, so the changed jewels must be
    // written out here and not only held in memory.
    UserManager::Save(false);
  }
  // The server's save of the same player: the device's profile with other jewels, and `stage`.
  void Server(int stage, int cash) {
    engine::Json profile = engine::Json::parse(engine::CheckedPrefs::GetString("User1"));
    // Only the jewels are replaced, so the rest of the profile matches the device. With equal
    // jewels and an equal stage the two saves are alike and no choice is due.
    profile["cash_C"] = cash;
    WriteElsewhere("User", profile.dump());
    WriteElsewhere("Stage", StageText(stage));
  }
  // Signs in, presses on through the login result and returns the data choice. Null has two
  // meanings: the login opened no result popup, or the press led to no choice. A failed sign-in is
  // only recorded, because the fatal ASSERT macros need a function that returns void.
  Popup_ConfirmData* OpenDataChoice() {
    EXPECT_TRUE(SignIn());
    auto* result = game.FindComponent<Popup_LoginSuccess>();
    if (!result) return nullptr;
    game.Press(result, "ConnectSuccess");
    game.Step();
    return game.FindComponent<Popup_ConfirmData>();
  }
  // A missing text object gives "?", so the comparison fails with a readable value instead of
  // dereferencing null.
  static std::string Shown(engine::TextMesh* text) { return text ? text->text() : "?"; }
  // Gives up after 10 seconds without reporting it; a save that hangs shows in the checks that
  // follow.
  void RunUntilSaved() {
    game.RunUntil([&] { return !manager->IsSaving(); }, 10);
  }
};

// Traces the jewels through two accounts: 10 on the device, 10 in the first upload, 10 + 50 = 60
// after the reward is received, and still 60 on the device and in the second account's first copy.
TEST_F(LoginPopups, ANewAccountGetsTheRewardOnceADeviceAndItsFirstCopy) {
  Device(3, 10);
  ASSERT_TRUE(SignIn());
  auto* result = game.FindComponent<Popup_LoginSuccess>();
  ASSERT_NE(result, nullptr);
  // With no save on the server the popup carries no server text, and the press below leads to the
  // reward and not to the data choice.
  EXPECT_TRUE(result->ServerUserData.empty());
  game.Press(result, "ConnectSuccess");
  game.Step();
  // The mark is already set before Receive is pressed. It lives in the device's preferences and
  // not with the account, which is why the second account below gets nothing.
  EXPECT_EQ(engine::CheckedPrefs::GetInt("IsGetLoginReward"), 1);
  auto* reward = game.FindComponent<Popup_ReceiveReward>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(Shown(reward->Text_Reward), engine::Format(Localization::Get("UI_CashCurrencyCounting"), 50));
  RunUntilSaved();
  // Exactly one row in each table: a missing row would mean an incomplete first copy, two would
  // mean a repeated insert.
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
  // The first copy went up before the jewels were taken.
  EXPECT_EQ(engine::json::GetInt(engine::Json::parse(ServerText("User")), "cash_C"), 10);
  game.Press(reward, "Receive");
  game.Step();
  EXPECT_EQ(UserManager::user->cashCurrency, 60);

  // Another new account on this device: its first copy, but no second reward.
  bool out = false;
  // The logout's report alone isn't enough to go on; the block must be lifted too, and the short
  // run after it lets the session settle before the next sign-in.
  manager->FederationLogOut([&out] { out = true; });
  game.RunUntil([&] { return out && !manager->Go_Block->activeSelf(); }, 10);
  game.RunFor(0.2);
  // A second client stays logged in as the player its token named, so it is dropped before the
  // player changes.
  other.reset();
  sdk::GamesSignIn::SetPlayer("second-player");
  ASSERT_TRUE(SignIn());
  result = game.FindComponent<Popup_LoginSuccess>();
  ASSERT_NE(result, nullptr);
  game.Press(result, "ConnectSuccess");
  game.Step();
  EXPECT_EQ(game.FindComponent<Popup_ReceiveReward>(), nullptr);
  RunUntilSaved();
  EXPECT_EQ(UserManager::user->cashCurrency, 60);
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
  EXPECT_EQ(engine::json::GetInt(engine::Json::parse(ServerText("User")), "cash_C"), 60);
}

// Stage 4 and 120 jewels on both sides leave nothing to decide. The reward stays away as well,
// although this device hasn't had it, because the account already owns a save.
TEST_F(LoginPopups, AServerSaveLikeTheDevicesAsksNothing) {
  Device(4, 120);
  Server(4, 120);
  EXPECT_EQ(OpenDataChoice(), nullptr);
  EXPECT_EQ(game.FindComponent<Popup_LoginSuccess>(), nullptr);
  EXPECT_EQ(game.FindComponent<Popup_ReceiveReward>(), nullptr);
}

// Stages are shown as index plus one, so 39 reads "40" and 119 reads "120", and jewels get a
// thousands separator. The overwrite then takes the server from stage 119 back to 39, a step down
// that the upload guard would otherwise hold back.
TEST_F(LoginPopups, TheChoiceShowsBothSavesAndOverwriteUploadsPastTheGuard) {
  Device(39, 120);
  Server(119, 3500);
  auto* choice = OpenDataChoice();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(Shown(choice->Text_ServerStageNumber), "120");
  EXPECT_EQ(Shown(choice->Text_ServerCashCount), "3,500");
  EXPECT_EQ(Shown(choice->Text_MyStageNumber), "40");
  EXPECT_EQ(Shown(choice->Text_MyCashCount), "120");
  game.PressBack();  // no back-key entry: the player must choose
  EXPECT_NE(game.FindComponent<Popup_ConfirmData>(), nullptr);
  game.Press(choice, "OverwriteToServer");
  RunUntilSaved();
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 39);
  EXPECT_EQ(game.FindComponent<Popup_LoginSuccess>(), nullptr);
  // Later uploads keep the guard again.
  EXPECT_FALSE(manager->IsNecessaryDataLoad());
}

// The choice was opened against stage 9, but the server holds stage 12 when the player answers.
// The overwrite must not replace a save the player hasn't seen, so stage 12 stays and the login
// result opens again with the new text.
TEST_F(LoginPopups, OverwriteOfACopyChangedMeanwhileShowsTheChoiceAgain) {
  Device(5, 1);
  Server(9, 2);
  auto* choice = OpenDataChoice();
  ASSERT_NE(choice, nullptr);
  Server(12, 3);  // the other device goes on playing
  game.Press(choice, "OverwriteToServer");
  RunUntilSaved();
  game.Step();
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 12);
  auto* again = game.FindComponent<Popup_LoginSuccess>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ServerStageData, StageText(12));
}

// Follows the typed text through the confirmation: "okay" is refused, erasing three letters leaves
// "o", the closed keyboard opens again with that "o", and adding "K" gives "oK", which is
// accepted.
TEST_F(LoginPopups, ReadNeedsOkTypedAndReloadsTheHouseWithTheServersSave) {
  Device(2, 7);
  Server(30, 900);
  auto* choice = OpenDataChoice();
  ASSERT_NE(choice, nullptr);
  game.Press(choice, "OpenToLoad");
  auto keyboard = sdk::SoftKeyboardPlugin::Current();
  ASSERT_TRUE(keyboard && keyboard->active());
  EXPECT_FALSE(choice->Go_ConnectPopup->activeSelf());
  EXPECT_TRUE(choice->Go_ConfirmPopup->activeSelf());

  keyboard->Type("okay");
  // The popup takes over the typed text as the game steps, so the label is checked only after one.
  game.StepFixed();
  EXPECT_EQ(Shown(choice->Text_Confirm), "okay");
  game.Press(choice, "ReadToServer");
  game.Step();
  ASSERT_NE(game.FindComponent<Popup_ConfirmData>(), nullptr) << "only ok in its letter cases reads";

  // The system's back key closes only the keyboard; a touch on the field opens it with the text.
  keyboard->Erase(3);
  game.StepFixed();
  game.PressBack();
  game.StepFixed();
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(choice->keyboard, nullptr);
  EXPECT_NE(game.FindComponent<Popup_ConfirmData>(), nullptr);
  game.Press(choice, "OpenUserConfirm");
  // The popup let go of the closed keyboard, so the current one has to be fetched again before
  // typing goes on.
  keyboard = sdk::SoftKeyboardPlugin::Current();
  ASSERT_TRUE(keyboard && keyboard->active());
  EXPECT_EQ(keyboard->text(), "o");
  keyboard->Type("K");
  game.StepFixed();
  game.Press(choice, "ReadToServer");
  // Reading ends in a scene load, so the jewels and the stage are compared only once that scene is
  // active.
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 10));
  EXPECT_EQ(UserManager::user->cashCurrency, 900);
  EXPECT_EQ(UserManager::CurStageIndex(), 30);
  EXPECT_FALSE(keyboard->active());
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

// Runs the popup twice: before the reward was received, with the badge shown and a platform
// chosen, and after it, with the badge hidden and the popup left by the back key. The callback
// gets true for the first and false for the second.
TEST_F(LoginPopups, PlatformChoiceBadgeButtonsAndClosingAtOnce) {
  std::vector<bool> tried;
  PopupAdministrator::CreateSelectLoginPlatform({0, 0, -500}, [&tried](bool t) { tried.push_back(t); }, nullptr);
  auto* choice = game.FindComponent<Popup_SelectLoginPlatform>();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->Go_FirstLoginReward->activeSelf());
  EXPECT_EQ(Shown(choice->Text_RewardCount), "+50");
  EXPECT_TRUE(choice->Go_GoogleBtn->activeSelf());
  EXPECT_FALSE(choice->Go_AppleBtn->activeSelf());
  game.Press(choice, "ConnectGoogle");
  game.Step();
  EXPECT_EQ(tried, std::vector<bool>{true});
  EXPECT_EQ(game.FindComponent<Popup_SelectLoginPlatform>(), nullptr) << "closed while the login goes on";
  game.RunUntil([] { return BackendManager::IsLoggedIn; }, 5);
  EXPECT_TRUE(BackendManager::IsLoggedIn);

  // Marks the reward as received directly, without going through the reward popup, so the second
  // popup has no badge to show.
  UserManager::SetReceivedLoginReward();
  PopupAdministrator::CreateSelectLoginPlatform({0, 0, -500}, [&tried](bool t) { tried.push_back(t); }, nullptr);
  choice = game.FindComponent<Popup_SelectLoginPlatform>();
  ASSERT_NE(choice, nullptr);
  EXPECT_FALSE(choice->Go_FirstLoginReward->activeSelf());
  game.RunFor(1);  // the login result's opening animation holds the back key meanwhile
  game.PressBack();
  game.Step();
  EXPECT_EQ(tried, (std::vector<bool>{true, false}));
  EXPECT_EQ(game.FindComponent<Popup_SelectLoginPlatform>(), nullptr);
}

// The callback's value runs against what the handler names suggest: Yes reports false and Exit
// reports true. Callers depend on this direction.
TEST_F(LoginPopups, ReminderAnswersAndItsDefaultMessage) {
  struct Case {
    const char* handler;
    bool answer;
  };
  for (const Case c : {Case{"Yes", false}, Case{"Exit", true}}) {
    // Empty until the callback runs, so a handler that reports nothing can't pass for one that
    // answered false.
    std::optional<bool> heard;
    auto* popup = engine::Resources::Instantiate<Popup_RecommandSocialLogin>("Prefabs/Popup/Popup_RecommandSocialLogin",
                                                                              engine::Vec3{0, 0, -500});
    ASSERT_NE(popup, nullptr);
    // The empty message selects the default text, in which the second localized string is coloured
    // and set into the first.
    popup->Initialize([&heard](bool value) { heard = value; }, "");
    const std::string expected = engine::Format(
        Localization::Get("UI_RecommandSocialLoginDescription0"),
        "<color=#EE5628>" + Localization::Get("UI_RecommandSocialLoginDescription1") + "</color>");
    EXPECT_EQ(Shown(popup->Text_Description), expected);
    game.Press(popup, c.handler);
    game.Step();
    EXPECT_EQ(heard, c.answer) << c.handler;
  }
}

}  // namespace
