// The live-ops board's pieces on scene 8 itself: the level start popup (its fail condition, its
// energy check, its guide, its back-key entries), the walking pet, the day items and the reward
// previews.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "profile/RewardType.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shop/LiveOpsCharacterManager.h"
#include "shop/LiveOpsDailyRewardProgressItem.h"
#include "shop/LiveOpsManager.h"
#include "shop/LiveOpsRewardItem.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/TycoonGameLiveOpsStart.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon_screens/TycoonItemSettingUI.h"

namespace {

using Stage = test::TycoonSessionKit::Stage;
// Reads the object's own switch and ignores its parents, so a part can count as shown inside a
// hidden parent. Null counts as hidden.
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

// Puts the player on day 1 of a running event, with five energy and stage files for that day's two
// levels. The constructor prepares all of it before scene 8 is loaded by EnterBoard, and a test
// changes what it needs before or after that call.
class LiveOpsBoard : public ::testing::Test {
 protected:
  LiveOpsBoard() {
    engine::Prefs::SetInt("Language", 1);
    auto* backObject = engine::GameObject::Create("BackButtonManager");
    // Kept across scene loads because the back pointer is used after scene 8 replaces the current
    // scene; otherwise it would dangle.
    engine::DontDestroyOnLoad(backObject);
    back = backObject->AddComponent<BackButtonManager>();
    // Day 1 plays a cooking stage and a plant stage, neither with a fail condition of its own.
    kit.StageFile(0, 0, Stage().Chapter(1));
    // Stage files are addressed from 0 while the event text counts from 1, so (0, 1) is the stage
    // written as 1-2.
    kit.StageFile(0, 1, Stage().Chapter(2));
    User& user = kit.Player(0);
    user.gamePlayCurrency = 5;
    BackendManager* backend = BackendManager::FindOrCreate();
    const engine::DateTime now = BackendManager::DateTimeNow();
    // The format drops the minutes: at 10:40 the start becomes 09:00, which is 1 hour 40 minutes
    // ago. Now therefore falls in day 1, with no whole day elapsed. Only that day is given levels
    // and a reward.
    backend->liveOpsData = *LiveOpsData::FromTexts(now.AddHours(-1).ToString("yyyyMMddHH"),
                                                   now.AddDays(5).ToString("yyyyMMddHH"),
                                                   {"1-1|1-2+1|0|100", "", "", "", ""});
    // Marks the lobby's guide as already seen. The start guide has a key of its own, which most
    // tests set and the guide test leaves unset.
    engine::Prefs::SetInt("Ops_Guide_Lobby", 1);
  }

  test::GameHarness& game() { return kit.harness(); }
  // Scene 8 with its enter sequence over.
  void EnterBoard() {
    ASSERT_TRUE(game().LoadScene(8));
    // The instance is checked first because it can still be null while the scene comes up.
    // IsValidAction then marks the end of the enter sequence.
    ASSERT_TRUE(game().RunUntil([] { return LiveOpsManager::Instance() && LiveOpsManager::Instance()->IsValidAction; }, 3));
  }
  // The level is counted from 0 within the first day. The result is null when the popup is
  // refused, and the single step lets a new popup start up before it is read.
  TycoonGameLiveOpsStart* Open(int sub) {
    TycoonGameLiveOpsStart* popup = PopupAdministrator::CreatePopupTycoonGameLiveOpsStart(0, sub, {0, 0, -1000});
    game().Step();
    return popup;
  }
  // The popup is gone once the half second is over, so its pointer must not be used after this;
  // tests take a new one from Open.
  void Close(TycoonGameLiveOpsStart* popup) {
    game().Press(popup, "Exit");
    game().RunFor(0.5);
  }

  test::TycoonSessionKit kit;
  BackButtonManager* back = nullptr;
};

TEST_F(LiveOpsBoard, TheDrawnFailConditionIsKeptUntilPlayedAndPlantsNeverDrop) {
  engine::Prefs::SetInt("Ops_Guide_Start", 1);
  EnterBoard();
  TycoonGameLiveOpsStart* popup = Open(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Text_DayOfLevel->text(), Localization::Get("UI_Challenge1"));
  ASSERT_TRUE(engine::CheckedPrefs::HasKey(TycoonGameLiveOpsStart::FailTypeKey));
  // The fallback of -1 stands for no stored draw. The stored number is also the frame of the limit
  // picture, which ties the picture to the condition that was drawn.
  const int drawn = engine::CheckedPrefs::GetInt(TycoonGameLiveOpsStart::FailTypeKey, -1);
  EXPECT_TRUE(Shown(popup->Go_Limit_Customer));
  EXPECT_EQ(popup->Ps_Limit_Customer->frameIndex(), drawn);
  // The figures stand by the screen's left edge.
  const float half = static_cast<float>(engine::Screen::width) / popup->transform()->localScale().x * 0.5f - 500;
  // With a width of 1280 and a scale of 1, half is 640 - 500 = 140. The character then stands at
  // -42 - 500 = -542 and the pet at -105 - 500 = -605.
  EXPECT_FLOAT_EQ(popup->Sk_Character->transform()->localPosition().x, -0.3f * half - 500);
  EXPECT_FLOAT_EQ(popup->Sk_Pet->transform()->localPosition().x, -0.75f * half - 500);
  // Every booster is open whatever the player's progress.
  for (TycoonItemSettingUI* slot : {popup->Item0, popup->Item1, popup->Item2}) EXPECT_TRUE(slot->IsOpen);
  Close(popup);
  popup = Open(0);
  EXPECT_EQ(popup->Ps_Limit_Customer->frameIndex(), drawn) << "opened again before playing: the same condition";
  Close(popup);

  std::set<int> plants;
  // The draw is random, so it is repeated until both results are practically certain to appear: if
  // the two were equally likely, 40 draws would miss one of them less than once in a hundred
  // billion runs.
  for (int draw = 0; draw < 40; ++draw) {
    // Without removing the key, each opening would show the first draw again, as the cooking level
    // above has just shown.
    engine::CheckedPrefs::DeleteKey(TycoonGameLiveOpsStart::FailTypeKey);
    popup = Open(1);
    plants.insert(engine::CheckedPrefs::GetInt(TycoonGameLiveOpsStart::FailTypeKey, -1));
    Close(popup);
  }
  // Comparing whole sets proves two things: both conditions do come up, and no other one ever came
  // up in these draws.
  EXPECT_EQ(plants, (std::set<int>{static_cast<int>(TycoonGameFailType::Leave), static_cast<int>(TycoonGameFailType::Broken)}));
}

TEST_F(LiveOpsBoard, WithoutEnergyTheStartOpensTheEnergyPopupAndNothingElse) {
  engine::Prefs::SetInt("Ops_Guide_Start", 1);
  EnterBoard();
  // Emptied only after the board is up, so the enter sequence runs as usual and the start button
  // is the first to meet the lack of energy.
  UserManager::user->gamePlayCurrency = 0;
  TycoonGameLiveOpsStart* popup = Open(0);
  game().Press(popup, "GameStart");
  game().RunFor(0.5);
  EXPECT_NE(engine::FindObjectOfType<Popup_BuyEnergy>(), nullptr);
  // The start must be refused completely: the popup does not count as started, scene 8 stays
  // active and the energy stays at 0 instead of going negative.
  EXPECT_FALSE(popup->IsGameStart);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 8);
  EXPECT_EQ(UserManager::user->gamePlayCurrency, 0);
}

TEST_F(LiveOpsBoard, TheStartGuideShowsOnceAndItsButtonShowsItAgainWithoutStoring) {
  // Ops_Guide_Start is left unset here, which is what makes the guide appear when the popup opens.
  EnterBoard();
  LiveOpsManager* board = LiveOpsManager::Instance();
  TycoonGameLiveOpsStart* popup = Open(0);
  EXPECT_TRUE(Shown(board->Go_Tutorial));
  EXPECT_TRUE(Shown(board->Go_StartTutorial));
  // The guide's item has to lie over the real start button, so the two are compared in world
  // positions, which do not depend on their different parents.
  EXPECT_EQ(board->Tf_StartTutoItems[0]->position().x, popup->Go_StartBtn->transform()->position().x);
  game().Press(board, "EndGuide");
  EXPECT_EQ(engine::Prefs::GetInt("Ops_Guide_Start", 0), 1);
  Close(popup);
  popup = Open(0);
  EXPECT_FALSE(Shown(board->Go_Tutorial)) << "shown by itself once";
  // The value 7 is a marker. Had the guide stored its usual 1 on closing, the marker would be
  // overwritten, whereas a stored 1 from before could not tell the two apart.
  engine::Prefs::SetInt("Ops_Guide_Start", 7);
  game().Press(popup, "GameGuide");
  EXPECT_TRUE(Shown(board->Go_StartTutorial));
  game().Press(board, "EndGuide");
  EXPECT_EQ(engine::Prefs::GetInt("Ops_Guide_Start", 0), 7) << "the guide button stores nothing";
}

TEST_F(LiveOpsBoard, ClosingThePopupWithABubbleOpenLeavesNoBackKeyEntryBehind) {
  engine::Prefs::SetInt("Ops_Guide_Start", 1);
  EnterBoard();
  // Counted from what is already there, because the board itself may hold entries before the popup
  // opens.
  const int before = back->Count();
  TycoonGameLiveOpsStart* popup = Open(0);
  EXPECT_EQ(back->Count(), before + 1);
  game().Press(popup, "ShowInfo_Goal");
  EXPECT_EQ(back->Count(), before + 2);
  game().Press(popup, "ShowInfo_LimitStage");
  // The second bubble replaces the first, so the count stays at two above the start: one for the
  // popup and one for the open bubble.
  EXPECT_EQ(back->Count(), before + 2) << "one bubble open at a time, one entry";
  // Closing must take both entries away together. One left behind would make a later back key act
  // for a popup that no longer exists.
  Close(popup);
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameLiveOpsStart>(), nullptr);
  EXPECT_EQ(back->Count(), before);

  // The back key closes the bubble first, then the popup.
  popup = Open(0);
  game().Press(popup, "ShowInfo_Goal");
  game().RunFor(1);  // the back key rests a moment after an entry is pushed
  game().PressBack();
  game().RunFor(0.1);
  EXPECT_EQ(back->Count(), before + 1);
  EXPECT_NE(engine::FindObjectOfType<TycoonGameLiveOpsStart>(), nullptr);
  game().Press(popup, "ShowInfo_Goal");  // the closed bubble's block: its tap just clears the target
  EXPECT_EQ(back->Count(), before + 1);
  // Waits again so the second back key is not swallowed by the rest. The half second after it lets
  // the popup finish closing, longer than the bubble needed.
  game().RunFor(1);
  game().PressBack();
  game().RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameLiveOpsStart>(), nullptr);
  EXPECT_EQ(back->Count(), before);
}

TEST_F(LiveOpsBoard, ALevelWithoutAStageRecordOpensNoPopup) {
  EnterBoard();
  // Replaced after the board has been entered, so it is the opening of the popup that has to deal
  // with it.
  kit.StageFileText(0, 2, "");
  // The refusal must show in three ways: a null result, no popup left in the scene and a line in
  // the log.
  EXPECT_EQ(Open(2), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameLiveOpsStart>(), nullptr);
  EXPECT_TRUE(game().Logged("no stage record"));
}

TEST_F(LiveOpsBoard, ABoardMissingItsPartsLogsEachAndStillTakesTaps) {
  // Registered before the scene is loaded, so that scene 8 is built from a bare manager. The enter
  // sequence must still finish, or EnterBoard would fail its wait.
  engine::SceneManager::Register(8, "LiveOps", [] { engine::GameObject::Create("LiveOpsManager")->AddComponent<LiveOpsManager>(); });
  EnterBoard();
  for (const char* part : {"charManager", "Go_PlayBtn", "Text_Date", "effect_Cash", "day item 5"})
    EXPECT_TRUE(game().Logged(std::string("the scene has no ") + part)) << part;
  game().Press(LiveOpsManager::Instance(), "PlayLiveOpsMode");
  game().Step();
  EXPECT_NE(engine::FindObjectOfType<TycoonGameLiveOpsStart>(), nullptr);
}

TEST_F(LiveOpsBoard, ThePetJumpsOneSpotAndStopsAtTheEndOfThePath) {
  EnterBoard();
  LiveOpsCharacterManager* pet = LiveOpsManager::Instance()->charManager;
  // Six spots, numbered 0 to 5: the starting place and five steps. The out-of-range case below
  // relies on this size.
  ASSERT_EQ(pet->Tf_LevelPositions.size(), 6u);
  bool landed = false;
  // The saved point is the spot the pet stands on and SucceedCount is the one it goes to, so this
  // jump leads from 2 to 3.
  engine::Prefs::SetInt("Ops_SavedPoint", 2);
  UserManager::user->liveOpsData.SucceedCount = 3;
  pet->Jump(UserManager::user->liveOpsData, [&landed] { landed = true; });
  // The faster playback lasts only for the jump; landing must bring the time scale back to 1,
  // which is checked below.
  EXPECT_EQ(pet->petAnimation->timeScale(), LiveOpsCharacterManager::JumpTimeScale);
  EXPECT_EQ(pet->petAnimation->state().GetCurrent(0)->animationName(), "jump_01") << "the spot it leaves picks the jump";
  ASSERT_TRUE(game().RunUntil([&landed] { return landed; }, 3));
  EXPECT_EQ(pet->transform()->position(), pet->Tf_LevelPositions[3]->position());
  EXPECT_EQ(pet->petAnimation->timeScale(), 1);
  EXPECT_EQ(pet->petAnimation->skeleton().scaleX, 1) << "the path turns at spot 3";

  landed = false;
  const engine::Vec3 at = pet->transform()->position();
  // A count of 6 lies past the last spot, number 5. The callback still has to run, here within the
  // call itself and without a step, because a caller waiting for it would otherwise never
  // continue.
  pet->Jump(LiveOpsUserData(0, 6, {}, {}), [&landed] { landed = true; });
  EXPECT_TRUE(landed) << "past the last spot the jump ends at once";
  EXPECT_EQ(pet->transform()->position(), at);
}

TEST_F(LiveOpsBoard, DayItemsFrameTheCurrentAndTheLastDayAndCheckWhatIsDone) {
  EnterBoard();
  auto& days = LiveOpsManager::Instance()->dailyRewardUI;
  const LiveOpsRewardData cash{LiveOpsRewardType::NormalReward, 0, 100};
  // One row of the table: the first three numbers go in, the rest is what the item must show.
  // Frame 1 marks the day being played, 2 the last day and 0 the others.
  struct Case {
    int day, playedDay, saved;
    int frame;
    bool white, check, grey;
  };
  // Two levels a day.
  for (const Case& c : {Case{0, 0, 1, 1, true, false, false}, Case{0, 0, 2, 1, true, true, false},
                        Case{4, 2, 0, 2, true, false, true}, Case{4, 4, 0, 1, true, false, false},
                        Case{1, 2, 0, 0, false, true, false}, Case{3, 2, 0, 0, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << ", playing " << c.playedDay << ", shown " << c.saved);
    // Initialize takes its progress from the stored point, so this is set first. On day 0 with two
    // levels, a point of 1 gives no check and 2 gives one, while day 1 is checked because day 2 is
    // already being played.
    engine::Prefs::SetInt("Ops_SavedPoint", c.saved);
    LiveOpsDailyRewardProgressItem* item = days[static_cast<std::size_t>(c.day)];
    item->Initialize(2, c.day, c.playedDay, cash);
    // Being played wins over being last: the fifth item has frame 2 while day index 2 is played,
    // but frame 1 once its own day comes.
    EXPECT_EQ(item->Ps_Frame->frameIndex(), c.frame);
    EXPECT_EQ(item->Text_Date->text(), "Day " + std::to_string(c.day + 1));
    EXPECT_EQ(item->Text_Date->color() == engine::Color(1, 1, 1, 1), c.white);
    EXPECT_EQ(Shown(item->Go_Check), c.check);
    // Rewards of days still to come are dimmed to half brightness; the current day and finished
    // days keep full colour.
    EXPECT_EQ(item->reward->Sk_NormalReward->GetColor().r, c.grey ? 0.5f : 1.0f);
  }
}

TEST_F(LiveOpsBoard, RewardPreviewsShowReplacementsAndTheUniqueFlagFollowsWhatWasGranted) {
  EnterBoard();
  LiveOpsRewardItem* preview = LiveOpsManager::Instance()->rewardUI;
  // One furniture type after another: only the second one's icon, at its skin's frame.
  preview->SetReward({LiveOpsRewardType::Furniture, 7, 2}, false);
  preview->SetReward({LiveOpsRewardType::Furniture, 2, 4}, false);
  // The first type's icon must have been switched off again, since the same preview object is
  // reused from one reward to the next.
  for (const SkinButtonInformation& entry : preview->Skin_Furnitures)
    EXPECT_EQ(Shown(entry.Ps_Icon->gameObject()), static_cast<int>(entry.type) == 2);
  EXPECT_FALSE(Shown(preview->Go_Normal));

  // A pet shows as its model; another reward removes it.
  const int kind = 12;
  // The pet must not be owned yet, or the preview would show the replacement candy instead of the
  // model.
  ASSERT_FALSE(PetManager::IsExist(kind));
  preview->SetReward({LiveOpsRewardType::NormalReward, static_cast<int>(RewardType::pet), kind}, false);
  ASSERT_NE(preview->pet, nullptr);
  // This reference turns false when the object is destroyed. The plain pointer could not be asked
  // that after the next reward removes the model.
  engine::Ref<PetAnimation> model(preview->pet);
  EXPECT_EQ(preview->pet->transform()->localScale().x, 160);
  preview->SetReward({LiveOpsRewardType::NormalReward, 0, 1500}, false);
  game().Step();
  EXPECT_FALSE(model);
  EXPECT_EQ(preview->Text_NormalRewardCount->text(), "x1,500");

  // Granted once, the pet sets the unique flag; owned, it pays 800 candy and leaves the flag alone.
  const LiveOpsRewardData pet{LiveOpsRewardType::NormalReward, static_cast<int>(RewardType::pet), kind};
  engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 0);
  LiveOpsRewardItem::Receive(pet);
  EXPECT_TRUE(PetManager::IsExist(kind));
  EXPECT_EQ(engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", 0), 1);
  engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 0);
  // Remembered so that both replacements can be checked as differences: 800 after the pet and 1600
  // after the skin.
  const int candy = UserManager::user->decorationCurrency;
  LiveOpsRewardItem::Receive(pet);
  EXPECT_EQ(UserManager::user->decorationCurrency, candy + 800);
  // The second grant is turned into candy, so the player still holds one pet of this kind.
  EXPECT_EQ(PetManager::Count(kind), 1);
  EXPECT_EQ(engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", 0), 0);
  // Before the flag is set an owned reward previews as its replacement; after, as defined.
  preview->SetReward(pet, false);
  EXPECT_EQ(preview->pet, nullptr);
  EXPECT_EQ(preview->Text_NormalRewardCount->text(), "x800");
  // The second argument stands for the unique flag. When it is true the pet is shown although it
  // is owned, so a reward granted during this event does not change into candy on the board.
  preview->SetReward(pet, true);
  EXPECT_NE(preview->pet, nullptr);

  // An owned skin is paid as 800 candy too.
  UserManager::AddFurnitureSkin(static_cast<FurnitureSkinItemType>(7), 2);
  LiveOpsRewardItem::Receive({LiveOpsRewardType::Furniture, 7, 2});
  EXPECT_EQ(UserManager::user->decorationCurrency, candy + 1600);
}

}  // namespace
