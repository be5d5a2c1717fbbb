// The settings popup through its handlers, signed in on the local service: alarms with the push
// token, the nickname's checks, the sign-in area, the language choice and the outside links.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AudioDevice.h"
#include "engine/Application.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "shell/FrequencyFunction.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "shell/BGMManager.h"
#include "shell/StaticSetting.h"
#include "house/MainUIManager.h"
#include "shell/ResolutionController.h"
#include "story/CartoonManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/ui/PackedSprite.h"
#include "platform/ExternalCV.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/InProcessTransport.h"
#include "shell/Popup_Language.h"
#include "shell/Popup_Message.h"
#include "shell/Popup_Option.h"
#include "tests/backend/MailFixture.h"

namespace {

// Joins the test base with MailFixture, whose game, local service and signed-in client the helpers
// and tests below work on.
class OptionPopup : public ::testing::Test, public test::MailFixture {
 protected:
  // Runs one frame before the lookup, so the popup has had a chance to set itself up when a test
  // reads its texts.
  Popup_Option* Open() {
    PopupAdministrator::CreateOptionPopup({0, 0, -900});
    game.Step();
    return engine::FindObjectOfType<Popup_Option>();
  }
  // Paths are relative to the popup. A missing text gives "?", which keeps it apart from a text
  // that is there but empty, as Text_Ment is while signed in.
  std::string Text(const std::string& path) { return game.Text("Popup_Option/" + path).value_or("?"); }
  // Looks at the accounts held by the service, not at what the client believes, so it shows
  // whether the registration really arrived. One account with a token is enough for true.
  bool HasPushToken() {
    for (const auto& account : service().ListAccounts())
      if (account["hasPushToken"] == true) return true;
    return false;
  }
};

TEST_F(OptionPopup, TheAlarmSwitchStoresItAndRegistersOrRemovesThePushToken) {
  ASSERT_TRUE(signedIn);
  // The token has to be known to the client before the switch is turned on, since this is what
  // gets registered.
  client().SetDeviceToken("push-token-1");
  // Starts from off, so the first press in the loop turns the alarm on (stored 1, token present,
  // animation 1) and the second turns it off again (0, no token, animation 0).
  UserManager::SetReceiveAlarm(false);
  Popup_Option* popup = Open();
  EXPECT_EQ(Text("Go_OptionItems/Btn_LocalAlarm/Text_LocalAlarm"), "Alarms Off");
  for (const bool on : {true, false}) {
    ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_LocalAlarm"));
    // The token travels through the backend, so the service is asked only after this.
    Settle();
    // The default of -1 keeps a key that was not stored apart from a stored 0.
    EXPECT_EQ(engine::CheckedPrefs::GetInt("IsLocalAlarm", -1), on ? 1 : 0);
    EXPECT_EQ(HasPushToken(), on);
    EXPECT_EQ(popup->Ps_LocalAlarmIcon->currentAnimation(), on ? 1 : 0);
    EXPECT_EQ(Text("Go_OptionItems/Btn_LocalAlarm/Text_LocalAlarm"), on ? "Alarms On" : "Alarms Off");
  }
}

// One typed name and what must come of it. The defaults describe a refusal: the entry stays open
// and the nickname does not change.
struct NameCase {
  const char* name = "";
  std::string typed = {};
  // True when the name is accepted and the keyboard entry goes away.
  bool closes = false;
  // A localization key, read only when the entry stays open, so a closing case can leave it null.
  const char* note = nullptr;  // the entry's description afterwards
  std::string nickname = {};   // the server's name afterwards ("" = unchanged)
  // Makes the player's next nickname update come back with status 500.
  bool updateFails = false;
};

// Uses WithParamInterface because OptionPopup already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class NicknameChecks : public OptionPopup, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NicknameChecks, InTheirOrderBeforeTheServerIsAsked) {
  const NameCase& c = GetParam();
  ASSERT_TRUE(signedIn);
  // Another player holds "Taken".
  sdk::InProcessTransport transport(service());
  // A second client on the same service, so that "Taken" is refused by the server's own records
  // and not by a scripted answer.
  sdk::BackendClient someone(transport);
  someone.Initialize();
  ASSERT_TRUE(someone.CustomSignUp("someone", "password-1").isSuccess);
  someone.CustomLogin("someone", "password-1", [](const sdk::BackendResult&) {});
  // The login reports through a callback, so it is polled to its end before the nickname is
  // created under that account.
  someone.Poll();
  ASSERT_TRUE(someone.CreateNickname("Taken").isSuccess);
  const std::string before = manager->GetNickName();
  // Scripted on the player's client, so the other player's calls above cannot use it up.
  if (c.updateFails) client().Script().Push(sdk::BackendCall::UpdateNickname, sdk::ScriptedOutcome::ErrorStatus("500"));

  Open();
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_NameChange"));
  ASSERT_NE(Entry(), nullptr);
  EXPECT_EQ(Keys()->text(), before) << "the entry starts with the current name";
  // size() counts bytes, which is at least the number of characters, so the whole old name goes
  // even when it holds multi-byte letters.
  Keys()->Erase(before.size());
  TypeAndConfirm(c.typed);
  Settle();

  // Compares both ways: an entry that stays open after a good name fails just as one that closes
  // after a bad name does.
  EXPECT_EQ(Entry() == nullptr, c.closes);
  if (!c.closes) {
    EXPECT_EQ(game.Text("Popup_Keyboard/Text_Description"), Localization::Get(c.note));
  }
  EXPECT_EQ(manager->GetNickName(), c.nickname.empty() ? before : c.nickname);
}

// The length limit lies between the last case and the second: 19 characters are sent, 20 are
// refused. The Korean name has 20 letters, each one UTF-16 unit but three UTF-8 bytes, so it is 20
// units in 60 bytes. A failed update keeps the entry open with UI_ChangeUserNameNote instead of an
// error text. The lambda turns each name into part of the test's name, which is why the names hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameChecks,
    ::testing::Values(
        NameCase{.name = "Empty", .typed = "", .note = "KeyboardError0"},
        NameCase{.name = "TwentyCharacters", .typed = std::string(20, 'n'), .note = "KeyboardError1"},
        NameCase{.name = "TwentyUtf16Units", .typed = "가나다라마바사아자차카타파하가나다라마바", .note = "KeyboardError1"},
        NameCase{.name = "AtSign", .typed = "me@home", .note = "KeyboardError2"},
        NameCase{.name = "Slash", .typed = "me/you", .note = "KeyboardError2"},
        NameCase{.name = "Duplicate", .typed = "Taken", .note = "KeyboardError5"},
        NameCase{.name = "FailedUpdateKeepsTheEntry", .typed = "Quill", .note = "UI_ChangeUserNameNote",
                 .updateFails = true},
        NameCase{.name = "NineteenCharactersAreSent", .typed = std::string(19, 'q'), .closes = true,
                 .nickname = std::string(19, 'q')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionPopup, TheSignInAreaFollowsTheSocialLogin) {
  ASSERT_TRUE(signedIn);
  Popup_Option* popup = Open();
  EXPECT_TRUE(popup->Go_BtnFacebookLogout->activeSelf());
  EXPECT_FALSE(popup->Go_BtnFacebookLogin->activeSelf());
  EXPECT_EQ(Text("Go_OptionItems/Text_Ment"), "");
  EXPECT_EQ(popup->Ps_NameChangeBack->material().GetFloat("_EffectAmount"), 0);
  EXPECT_EQ(Text("Go_OptionItems/Text_Version"), "v " + engine::Application::version);

  // Changing the flag redraws nothing by itself; SetLoginButton() reads it and switches the
  // buttons, the note and the name field.
  BackendManager::IsLoggedIn = false;
  popup->SetLoginButton();
  EXPECT_TRUE(popup->Go_BtnFacebookLogin->activeSelf());
  EXPECT_FALSE(popup->Go_BtnFacebookLogout->activeSelf());
  // The reward hint shows only while the login reward has not been received.
  EXPECT_EQ(popup->Go_FacebookReward->activeSelf(), !UserManager::IsReceivedLoginReward());
  EXPECT_EQ(Text("Go_OptionItems/Text_Ment"), Localization::Get("PleaseConnectAccount"));
  EXPECT_EQ(popup->Ps_NameChangeBack->material().GetFloat("_EffectAmount"), 1);
  EXPECT_FLOAT_EQ(popup->Text_NameChange->color().a, 0.7f);
  // Taken before the press and compared afterwards, so keyboards opened earlier do not matter.
  const int opens = sdk::SoftKeyboardPlugin::OpenCount();
  // The press itself succeeds: the button is still there, and it is its handler that does nothing
  // while signed out.
  EXPECT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_NameChange"));
  EXPECT_EQ(Entry(), nullptr) << "signed out, the name cannot change";
  EXPECT_EQ(sdk::SoftKeyboardPlugin::OpenCount(), opens);
}

TEST_F(OptionPopup, OfflineSignInIsToldInFrontOfThePopup) {
  BackendManager::IsLoggedIn = false;
  Popup_Option* popup = Open();
  popup->SetLoginButton();
  // Cut only after the popup is open, so that the sign-in press is what meets the missing network.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Go_BtnFacebookLogin"));
  auto* message = engine::FindObjectOfType<Popup_Message>();
  ASSERT_NE(message, nullptr);
  // The message stands 50 in front of the settings at -900, and a more negative z is nearer the
  // viewer.
  EXPECT_EQ(message->transform()->position().z, -950);
  EXPECT_EQ(game.Text("Popup_Message/Text_Description"), Localization::Get("UI_CheckInternet"));
  EXPECT_TRUE(engine::FindObjectOfType<Popup_Option>());
}

TEST_F(OptionPopup, AStartedSignInClosesThePopupAndLeavesNoBackKeyEntry) {
  BackendManager::IsLoggedIn = false;
  Popup_Option* popup = Open();
  popup->SetLoginButton();
  // The settings hold one back-key entry and the platform choice adds a second. Signing in has to
  // remove both, not just the one on top.
  EXPECT_EQ(back->Count(), 1);
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Go_BtnFacebookLogin"));
  game.Step();
  EXPECT_EQ(back->Count(), 2) << "the platform choice above it";
  ASSERT_TRUE(game.PressButton("Popup_SelectLoginPlatform/Go_GoogleBtn"));
  Settle();
  EXPECT_EQ(engine::FindObjectOfType<Popup_Option>(), nullptr);
  EXPECT_EQ(back->Count(), 0);

  // A choice closed without signing in leaves the settings open.
  Open()->SetLoginButton();
  // The login button is shown only if SetLoginButton() runs while the flag is off, so the flag is
  // cleared again after the sign-in above and the area redrawn before the press.
  BackendManager::IsLoggedIn = false;
  engine::FindObjectOfType<Popup_Option>()->SetLoginButton();
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Go_BtnFacebookLogin"));
  game.Step();
  // Calls the handler by its name instead of pressing a button by path.
  ASSERT_TRUE(game.Press("Popup_SelectLoginPlatform", "Exit"));
  Settle();
  EXPECT_NE(engine::FindObjectOfType<Popup_Option>(), nullptr);
}

TEST_F(OptionPopup, TheLanguageChoiceRefreshesTheAlarmAndSignInTexts) {
  BackendManager::IsLoggedIn = false;
  UserManager::SetReceiveAlarm(true);
  Popup_Option* popup = Open();
  popup->SetLoginButton();
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Language"));
  auto* choice = engine::FindObjectOfType<Popup_Language>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->transform()->position().z, -950);
  // Korean() only selects; Ok() applies the choice. The settings stay open meanwhile, so their
  // texts have to be rewritten in place.
  choice->Korean();
  choice->Ok();
  EXPECT_EQ(Text("Go_OptionItems/Btn_LocalAlarm/Text_LocalAlarm"), "알림 켜짐");
  EXPECT_EQ(Text("Go_OptionItems/Text_Ment"), Localization::Get("PleaseConnectAccount"));
  // The comparison above would also hold if both sides were still English. Looking for a Korean
  // word proves that the language did change.
  EXPECT_NE(Localization::Get("PleaseConnectAccount").find("로그인"), std::string::npos);
}

TEST_F(OptionPopup, MusicAndSoundSwitchesShowTheirNewState) {
  Popup_Option* popup = Open();
  const bool before = StaticSetting::IsBGM;
  popup->Music();  // without the music manager nothing happens
  EXPECT_EQ(StaticSetting::IsBGM, before);
  engine::GameObject::Create("BGMManager")->AddComponent<BGMManager>();
  game.Step();  // its start reads the stored switches
  // Redraws the icons, since the switches may have changed when the manager started.
  popup->OpenOptionUI();
  // The test remembers the current state and expects the opposite, so it does not depend on which
  // way the switches start.
  const bool music = StaticSetting::IsBGM, sound = StaticSetting::IsSOUND;
  EXPECT_EQ(popup->Ps_Music->currentAnimation(), StaticSetting::IsBGM ? 1 : 0);
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Music"));
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Sound"));
  EXPECT_NE(StaticSetting::IsBGM, music);
  EXPECT_NE(StaticSetting::IsSOUND, sound);
  EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), StaticSetting::IsBGM ? 1 : 0);
  EXPECT_EQ(popup->Ps_Music->currentAnimation(), StaticSetting::IsBGM ? 1 : 0);
  EXPECT_EQ(popup->Ps_Sound->currentAnimation(), StaticSetting::IsSOUND ? 1 : 0);
}

// The switches as a device hears them: the game's sounds mixed from the build's sound files.
TEST_F(OptionPopup, TheSwitchesSilenceTheMusicAndTheClicksOnTheDevice) {
  // Kept as a shared pointer, because the test goes on reading the mixer after handing the
  // playback to the audio system.
  auto playback = std::make_shared<engine::AudioPlayback>(app::AudioDevice::SoundFolder(), 44100);
  engine::AudioSystem::Current().SetPlayback(playback);
  // Both switches are stored before the manager is created, because it reads them when it starts.
  engine::Prefs::SetInt("BGM", 1);
  engine::Prefs::SetInt("SOUND", 1);
  auto* music = engine::GameObject::Create("BGMManager")->AddComponent<BGMManager>();
  game.Step();
  music->Play("Sounds/BGM/bgm_upgrade", 1, 1);
  Popup_Option* popup = Open();
  popup->OpenOptionUI();
  // Voices the mixer sounds once the effects asked for so far have run out; the music is decoded
  // beside the game, so the wait is bounded on the real clock, not timed.
  const auto sounding = [&](std::size_t expected) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Room for 512 frames of two channels, 1024 floats.
    std::vector<float> buffer(2 * 512);
    do {
      // One second of game time lets clicks and effects end before the voices are counted. A sound
      // that is meant to be counted therefore cannot be checked through this helper.
      game.RunFor(1.0);
      playback->mixer().Mix(buffer.data(), 512);
      // Returns at the first match, so the 30 seconds are spent only when the expected number does
      // not come up.
      if (playback->mixer().sounding() == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  };
  EXPECT_TRUE(sounding(1)) << "the music";
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Music"));
  // Zero voices means that the music has stopped and that the click of this press has ended as
  // well.
  EXPECT_TRUE(sounding(0)) << "music off";
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Music"));
  EXPECT_TRUE(sounding(1)) << "music on again";

  // Each press clicks as the switch turns; those clicks run out before the effect is asked for.
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Sound"));
  ASSERT_FALSE(StaticSetting::IsSOUND);
  ASSERT_TRUE(sounding(1));
  FrequencyFunction::OneShotAudio("Sounds/upgrade_item");
  game.Step();
  // Read directly, not through sounding(), whose second of game time would let the effect end
  // unheard. With sound off only the music is left, 1 voice; with sound on the effect joins it, 2
  // voices.
  EXPECT_EQ(playback->mixer().sounding(), 1u) << "an effect with sound off";
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Btn_Sound"));
  ASSERT_TRUE(sounding(1));
  FrequencyFunction::OneShotAudio("Sounds/upgrade_item");
  game.Step();
  EXPECT_EQ(playback->mixer().sounding(), 2u) << "an effect with sound on, over the music";
  // Takes the playback off the current audio system again, so that it does not stay in use after
  // this test.
  engine::AudioSystem::Current().SetPlayback(nullptr);
}

TEST_F(OptionPopup, CommunityLinksOpenTheirAddresses) {
  Popup_Option* popup = Open();
  ASSERT_TRUE(game.PressButton("Popup_Option/Btn_CommunityTab"));
  EXPECT_FALSE(popup->Go_OptionItems->activeSelf());
  // Pairs each button with the ExternalCV function that should supply its address, so the test
  // checks the wiring and holds no addresses itself.
  const std::vector<std::pair<const char*, std::string>> links = {
      {"Btn_Facebook", ExternalCV::FacebookURL()},   {"Btn_Instagram", ExternalCV::InstagramURL()},
      {"Btn_Twitter", ExternalCV::TwitterURL()},     {"Btn_Youtube", ExternalCV::YoutubeURL()},
      {"Btn_StarRate", ExternalCV::QuillbitApplicationURL()}, {"Btn_Provision", ExternalCV::ServiceTermsURL()},
  };
  for (const auto& [button, url] : links) {
    ASSERT_TRUE(game.PressButton(std::string("Popup_Option/Go_CommunityItems/") + button)) << button;
    Settle();
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    // The newest entry is the one this press added, as the list keeps the earlier links too.
    EXPECT_EQ(engine::Application::OpenedUrls().back(), url) << button;
  }
  ASSERT_TRUE(game.PressButton("Popup_Option/Btn_OptionTab"));
  EXPECT_TRUE(popup->Go_OptionItems->activeSelf());
  EXPECT_FALSE(popup->Go_CheatBtn->activeSelf());
  game.PressBack();
  // The back key is pressed twice with a second of game time between, and only the end state is
  // checked: no popup and no entry left.
  Settle();
  game.RunFor(1);
  game.PressBack();
  Settle();
  EXPECT_EQ(engine::FindObjectOfType<Popup_Option>(), nullptr);
  EXPECT_EQ(back->Count(), 0);
}

}  // namespace

namespace {

// Runs on its own harness, without the signed-in fixture. Scene 3 is the house and scene 1 the
// cartoon, so the path is 3, 1 and back to 3, with a time limit on each change so that a stuck
// scene fails instead of hanging.
TEST(OptionReplay, TheOpeningCartoonPlaysAgainAndLeadsBackToTheHouse) {
  test::GameHarness game;
  ResolutionController::CreateRoot();
  ASSERT_TRUE(game.LoadScene(3));
  ASSERT_NE(MainUIManager::Instance(), nullptr);
  PopupAdministrator::CreateOptionPopup({0, 0, -900});
  game.Step();
  ASSERT_TRUE(game.Press("Popup_Option", "ReplayCartoon"));
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 1; }, 2));
  // Gives the new scene a frame before its manager and cover are read.
  game.Step();
  ASSERT_NE(CartoonManager::Instance(), nullptr);
  // The replay has to return to the scene it was started from.
  EXPECT_EQ(CartoonManager::Instance()->NextScene, 3);
  const auto* cover = game.Find("CartoonManager/Ps_Cover")->GetComponent<engine::ui::PackedSprite>();
  EXPECT_EQ(cover->GetColor().r, 0) << "the replay opens from black";
  // The whole clip plays out.
  EXPECT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 13));
}

}  // namespace
