// The lobby's smaller rules: the photo badge, the free video's icons and its offer when gold or jewels
// run short, the automatic tutorials, and photo mode taking the screen and giving it back.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialTalkbox.h"
#include "shell/Localization.h"
#include "engine/text/TextMesh.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "house/CameraManager.h"
#include "house/CaptureUI.h"
#include "house/TopInfoBar.h"
#include "profile/UserCV.h"
#include "sdk/native/JavaWorld.h"
#include "shell/TextMeshProTimer.h"
#include "shop/Popup_IntendAdvertise.h"
#include "shop/Popup_ShowAdvertise.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/house/LobbyTest.h"

namespace {

// Drives the house lobby scene through its public methods and button presses, and reads the
// outcome from active flags, popups, positions and camera blocks. A test first shapes the player
// with SetPlayer, puts the day's greetings behind it with DayAlreadyGreeted, and only then loads
// the house, so the lobby starts up with that state. Later changes go straight into
// UserManager::user, and the matching lobby method is called again after each one before anything
// is checked. The player, the pets and the saved preferences are shared static state, so the order
// of these steps matters.
class LobbyRules : public LobbyTest {};

TEST_F(LobbyRules, ThePhotoBadgeWantsTwoPetsOrStageElevenAndAnUntakenDay) {
  struct Case {
    int stageIndex;
    int pets;
    bool takenToday;
    bool badge;
  };
  // The first three rows take the two conditions one at a time: stage 3 with 1 pet meets neither,
  // a second pet alone is enough, and so is stage 11 alone. The last row meets both, yet today's
  // photo still keeps the badge off.
  const Case cases[] = {{3, 1, false, false}, {3, 2, false, true}, {11, 1, false, true}, {11, 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stageIndex << ", pets " << c.pets);
    // SetPlayer adds pets without removing the earlier ones. Without this clear, the third row
    // would run with 1 + 2 + 1 = 4 pets, and its badge would no longer prove the stage rule.
    PetManager::Pets.clear();
    SetPlayer(c.stageIndex, c.pets);
    // Saved preferences outlast a pass of the loop, so each row starts from an untaken day and
    // writes today's date only when it asks for it.
    engine::CheckedPrefs::DeleteKey("_CaptureReward");
    if (c.takenToday) engine::CheckedPrefs::SetString("_CaptureReward", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
    // The scene is loaded for the first row only; later rows change the player under the same
    // lobby and ask it to decide again.
    if (!lobby_) {
      DayAlreadyGreeted();
      ASSERT_TRUE(Enter());
    }
    lobby_->SetCaptureAlert();
    EXPECT_EQ(lobby_->Go_CaptureAlert->activeSelf(), c.badge);
  }
}

TEST_F(LobbyRules, TheRouletteBadgeOrItsCountdownAndTheTycoonBadge) {
  SetPlayer(5);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  // Three hours since the last spin is long enough for a free one, while a spin stamped now starts
  // the wait. The badge and the timer swap places, so both are checked each time.
  UserManager::user->rouletteLastPlayedTime = BackendManager::DateTimeNow().AddHours(-3);
  lobby_->SetRouletteAlert();
  EXPECT_TRUE(lobby_->Go_RouletteAlert->activeSelf());
  EXPECT_FALSE(lobby_->RouletteTimer->gameObject()->activeSelf());
  UserManager::user->rouletteLastPlayedTime = BackendManager::DateTimeNow();
  lobby_->SetRouletteAlert();
  EXPECT_FALSE(lobby_->Go_RouletteAlert->activeSelf());
  EXPECT_TRUE(lobby_->RouletteTimer->gameObject()->activeSelf()) << "the countdown to the next free spin";

  // Keys enough for the section's reward light the tycoon badge; the start button puts it out.
  UserManager::user->keyCurrency = UserManager::GetSectionKeyFullCount(UserManager::user->sectionLevel);
  lobby_->SetTycoonAlert(true);
  EXPECT_TRUE(lobby_->Go_TycoonStartBtnAlert->activeSelf());
  ASSERT_TRUE(game_.Press(lobby_, "StartTycoon"));
  EXPECT_FALSE(lobby_->Go_TycoonStartBtnAlert->activeSelf());
}

TEST_F(LobbyRules, TheFreeVideoShowsItsLadderRewardAndOffersItselfWhenItCoversTheShortage) {
  SetPlayer(5);
  DayAlreadyGreeted();
  User& user = *UserManager::user;
  user.AdvertiseResetTime = BackendManager::DateTimeNow();
  ASSERT_TRUE(Enter());

  // The second ladder ends in jewels, the first in candy.
  user.AdvertiseListIndex = 1;
  // The list index counts from zero, so 1 is the second ladder. Switching back to 0 below shows
  // that a repeated call also turns the earlier icon off.
  lobby_->SetFreeVideoActivation();
  ASSERT_TRUE(Shown(lobby_->FreeVideoButton));
  EXPECT_TRUE(lobby_->FreeVideoBtnIcon_Cash->activeSelf());
  EXPECT_FALSE(lobby_->FreeVideoBtnIcon_Candy->activeSelf());
  user.AdvertiseListIndex = 0;
  lobby_->SetFreeVideoActivation();
  EXPECT_FALSE(lobby_->FreeVideoBtnIcon_Cash->activeSelf());
  EXPECT_TRUE(lobby_->FreeVideoBtnIcon_Candy->activeSelf());

  // Next on the second ladder at level 3: 500 gold.
  user.AdvertiseListIndex = 1;
  user.AdvertiseLevel = 3;
  lobby_->SetFreeVideoActivation();
  lobby_->IntendShowVideo(600, 0);
  game_.Step();
  EXPECT_EQ(engine::FindObjectOfType<Popup_IntendAdvertise>(), nullptr) << "500 gold does not cover 600";
  // A reward of 500 covers a shortage of exactly 500. The 1000000 in the second argument does not
  // hold the offer back, since the next reward is gold.
  lobby_->IntendShowVideo(500, 1000000);
  game_.Step();
  auto* question = engine::FindObjectOfType<Popup_IntendAdvertise>();
  ASSERT_NE(question, nullptr);
  EXPECT_FLOAT_EQ(question->transform()->position().z, -1200);
  game_.Press(question, "Yes");
  game_.Steps(2);
  auto* video = engine::FindObjectOfType<Popup_ShowAdvertise>();
  ASSERT_NE(video, nullptr);
  EXPECT_FLOAT_EQ(video->transform()->position().z, -1200);
  EXPECT_FALSE(UserCV::IsValidAccessAd()) << "once a day";
  // The same 500 that brought the question up a moment ago now brings nothing, because the day's
  // offer has been used.
  lobby_->IntendShowVideo(500, 0);
  game_.Step();
  EXPECT_EQ(engine::FindObjectOfType<Popup_IntendAdvertise>(), nullptr);
}

TEST_F(LobbyRules, AutomaticTutorialsWaitForTwoClearedQuestsAndChainIntoTheFurnitureOne) {
  engine::GameObject* overlayObject = QuillbitTutorialManager::Build();
  // Enter loads a scene, which would destroy the overlay built here; keeping it across loads
  // leaves the pointer below valid.
  engine::DontDestroyOnLoad(overlayObject);
  QuillbitTutorialManager* overlay = overlayObject->GetComponent<QuillbitTutorialManager>();
  SetPlayer(1, 0, {0});
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  lobby_->CheckAutoPlayedTutorials();
  game_.Step();
  EXPECT_FALSE(overlay->DoingTutorial) << "one cleared quest: no automatic tutorial";

  UserManager::user->ClearedQuestList = {0, 1, 2};
  // This marks tutorial 0 as done rather than making it playable again, so the check passes over
  // it and starts 47.
  UserManager::ClearTutorial(0);
  lobby_->CheckAutoPlayedTutorials();
  game_.RunFor(QuillbitTutorialManager::FadeSeconds + 0.1);
  EXPECT_TRUE(overlay->DoingTutorial);
  EXPECT_EQ(overlay->CurrentPlayedIndex, 47) << "tutorial 0 was cleared: the furniture tutorial at once";
}

// The first automatic tutorial names the shift's button: its pointer stands on that button as the
// screen shows it, and its text says what the button does.
TEST_F(LobbyRules, TheFirstShiftTutorialPointsAtTheStartButton) {
  engine::GameObject* overlayObject = QuillbitTutorialManager::Build();
  engine::DontDestroyOnLoad(overlayObject);
  QuillbitTutorialManager* overlay = overlayObject->GetComponent<QuillbitTutorialManager>();
  // Quests 0 and 1 make exactly two cleared, the smallest count that lets an automatic tutorial
  // start.
  SetPlayer(1, 0, {0, 1});
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  lobby_->CheckAutoPlayedTutorials();
  game_.RunFor(QuillbitTutorialManager::FadeSeconds + 0.1);
  ASSERT_TRUE(overlay->DoingTutorial);
  ASSERT_EQ(overlay->CurrentPlayedIndex, 0);
  ASSERT_NE(overlay->Btn_Big, nullptr);
  ASSERT_TRUE(overlay->Btn_Big->gameObject()->activeInHierarchy());
  const engine::Camera* ui = engine::Camera::ui() ? engine::Camera::ui() : engine::Camera::main();
  ASSERT_NE(ui, nullptr);
  // Both positions go through the same camera and are compared in screen pixels, so a difference
  // in depth or parent does not matter. The range checks below are needed too, because two points
  // off the screen could also coincide.
  const engine::Vec3 pointer = ui->WorldToScreenPoint(overlay->Btn_Big->transform()->position());
  const engine::Vec3 button = ui->WorldToScreenPoint(lobby_->Go_TycoonStartBtn->transform()->position());
  EXPECT_NEAR(pointer.x, button.x, 2);
  EXPECT_NEAR(pointer.y, button.y, 2);
  EXPECT_GT(button.x, 0);
  EXPECT_LT(button.x, ui->pixelWidth());
  EXPECT_GT(button.y, 0);
  EXPECT_LT(button.y, ui->pixelHeight());
  EXPECT_EQ(overlay->talkBox->Text_Talk->text(), Localization::Get("Tutorial_0_0"));
}

TEST_F(LobbyRules, PhotoModeTakesTheScreenAndItsCloseGivesItBack) {
  SetPlayer(5);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  TopInfoBar* bar = TopInfoBar::Instance();
  // The bar is created when the house has none, so that the checks on its contents and layer have
  // one to read.
  if (!bar) bar = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  CameraManager* camera = CameraManager::Instance();
  ASSERT_TRUE(game_.Press(lobby_, "ShowCaptureUI"));
  auto* capture = engine::FindObjectOfType<CaptureUI>();
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->TargetCam.get(), camera->MainCamera);
  ASSERT_NE(capture->Go_DefaultChaptureUI, nullptr);
  EXPECT_TRUE(capture->Go_DefaultChaptureUI->activeSelf()) << "the house's own photo, not the chapter share";
  EXPECT_TRUE(camera->IsBlockTouchProcess);
  EXPECT_NE(lobby_->Go_MainUI->transform()->position().x, 0) << "the lobby is parked";
  EXPECT_TRUE(bar->ShownTypes().empty());

  ASSERT_TRUE(game_.Press(capture, "Exit"));
  game_.Step();
  EXPECT_EQ(engine::FindObjectOfType<CaptureUI>(), nullptr);
  EXPECT_FALSE(camera->IsBlockTouchProcess);
  // Parking moved the root aside in x; closing must bring it back to the exact origin at the
  // lobby's own layer, with the bar filled again and on that same layer.
  EXPECT_EQ(lobby_->Go_MainUI->transform()->position(), (engine::Vec3{0, 0, MainUIManager::LobbyLayer}));
  EXPECT_FALSE(bar->ShownTypes().empty());
  EXPECT_FLOAT_EQ(bar->GetLayer(), MainUIManager::LobbyLayer);
}

TEST_F(LobbyRules, SystemLevelThirtyHidesThePhotoButtonOnceTheLobbyStarts) {
  // 29 and 30 are the two sides of the limit: the button stays at 29 and goes at 30.
  for (const int level : {29, 30}) {
    SCOPED_TRACE(level);
    sdk::native::JavaWorld::Get().SetSdkInt(level);
    SetPlayer(5);
    DayAlreadyGreeted();
    // Enter is not used here because it already steps frames. The button must be seen right after
    // the load, when it is still active at both levels, and again after three frames.
    ASSERT_TRUE(game_.LoadScene(3));
    MainUIManager* lobby = MainUIManager::Instance();
    EXPECT_TRUE(lobby->Go_CaptureBtn->activeSelf());
    game_.Steps(3);
    EXPECT_EQ(lobby->Go_CaptureBtn->activeSelf(), level < 30);
  }
  // The level sits in a shared object that the fixture's destructor does not reset, so the test
  // states the value it leaves behind.
  sdk::native::JavaWorld::Get().SetSdkInt(30);
}

}  // namespace
