// The start banner, the chapter information popup and the game guide.
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "shell/StaticSetting.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon_screens/Popup_GameGuide.h"
#include "tycoon_screens/Popup_TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"

namespace {

// The banner takes its stage from StaticSetting and not from arguments, so the helper below
// prepares those values together with the stage file.
class TycoonStartScreenPopups : public StartScreenFixture {
 protected:
  // The file and the entered indices must name the same stage and step, here 30 and 1. The bonus
  // flag is written on every call, so a bonus banner does not affect the next one.
  TycoonGameStartInformationUI* Banner(const Stage& stage, bool bonus = false) {
    kit.StageFile(30, 1, stage);
    StaticSetting::EnteredStageIndex = 30;
    StaticSetting::EnteredStageSubIndex = 1;
    // The chapter number is used directly as the value of the game type.
    StaticSetting::EnteredGameType = static_cast<TycoonGameType>(stage.chapter);
    StaticSetting::IsEnterBonusMode = bonus;
    return PopupAdministrator::CreateTycoonGameStartInformation();
  }
};

TEST_F(TycoonStartScreenPopups, TheBannerShowsTheGoalOrTheBonusTitle) {
  // Goal type 2 selects icon frame 1, and the goal of 30 appears as plain text.
  TycoonGameStartInformationUI* relay = Banner(Stage().Chapter(4).GoalType(2).Goal(30));
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->transform()->position().z, -800);
  EXPECT_EQ(Text(relay->Text_Title), "Goal");
  EXPECT_TRUE(Shown(relay->Go_Goals));
  EXPECT_EQ(relay->Ps_Icon_Goal->frameIndex(), 1);
  EXPECT_EQ(Text(relay->Text_ClearValue), "30");
  EXPECT_EQ(relay->Ps_TitleBack->frameIndex(), 0);
  EXPECT_FALSE(Shown(relay->Go_FrenzyItem));
  EXPECT_FALSE(Shown(relay->Go_BonusMode));
  EXPECT_EQ(relay->Sk_Jane->skeleton().skinName(), "06");
  EXPECT_EQ(relay->Sk_Jane->transform()->position().x, -384);
  EXPECT_EQ(relay->Sk_Pet->transform()->position().x, 384);
  // Each banner is removed before the next is made, since the search by type further down must
  // find the last one and not a leftover.
  engine::Destroy(relay->gameObject());

  TycoonGameStartInformationUI* bonus = Banner(Stage(), true);
  EXPECT_EQ(Text(bonus->Text_Title), "Bonus Stage");
  EXPECT_FALSE(Shown(bonus->Go_Goals));
  EXPECT_TRUE(Shown(bonus->Go_FrenzyItem));
  EXPECT_EQ(bonus->Ps_TitleBack->frameIndex(), 2);
  EXPECT_EQ(bonus->Sk_Pet->skeleton().skinName(), "BONUS");
  engine::Destroy(bonus->gameObject());

  // Without a positive goal the banner stays, goal hidden, so that it still starts its stage.
  TycoonGameStartInformationUI* none = Banner(Stage().Goal(0));
  // Gives the banner a frame in which it could disappear, so that finding it afterwards means
  // something.
  game().Step();
  ASSERT_NE(engine::FindObjectOfType<TycoonGameStartInformationUI>(), nullptr);
  EXPECT_FALSE(Shown(none->Go_Goals));
}

// The checks follow the timeline: just before ShowSeconds ends everything is in place, 0.25 s
// after it the background has faded while the parts are still sliding, and 0.55 s after it the
// banner is gone.
TEST_F(TycoonStartScreenPopups, PlayShowsFadesSlidesAndGoes) {
  TycoonGameStartInformationUI* banner = Banner(Stage());
  // The reference turns false once the banner is destroyed, which the raw pointer cannot tell.
  engine::Ref<TycoonGameStartInformationUI> held(banner);
  banner->Play();
  // A second Play in the same frame must not disturb the run already started.
  banner->Play();
  EXPECT_EQ(banner->Sk_Jane->state().GetCurrent(0)->animationName(), "game_start");
  game().RunFor(TycoonGameStartInformationUI::ShowSeconds - 0.05);
  EXPECT_EQ(banner->Btn_Back->GetColor().a, TycoonGameStartInformationUI::BackAlpha);
  EXPECT_EQ(banner->Go_Information->transform()->localPosition().y, 0);
  game().RunFor(0.3);
  EXPECT_EQ(banner->Btn_Back->GetColor().a, 0.0f);
  EXPECT_GT(banner->Go_Information->transform()->localPosition().y, 0);
  EXPECT_LT(banner->Sk_Jane->transform()->localPosition().x, -384);
  game().RunFor(0.3);
  EXPECT_FALSE(held) << "gone after its slide";
  // A banner already gone is left alone.
  game().Step();
}

// Only the dessert chapter of these three has content to show. The other two get the update
// notice, with an empty description and every chapter image hidden.
TEST_F(TycoonStartScreenPopups, ChapterInformationByType) {
  struct Case {
    TycoonGameType type;
    const char* title;
    bool needUpdate;
  };
  for (const Case& c : {Case{TycoonGameType::None, "More is on its way in the next update!", true},
                        Case{TycoonGameType::FixGame, "Chapter 1", true},
                        Case{TycoonGameType::DessertGame, "Chapter 4", false}}) {
    SCOPED_TRACE(c.title);
    PopupAdministrator::CreatePopupTycoonGameInformation(c.type, {0, 0, -900});
    auto* popup = engine::FindObjectOfType<Popup_TycoonGameInformation>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->Text_Title), c.title);
    EXPECT_EQ(Shown(popup->Go_NeedUpdate), c.needUpdate);
    EXPECT_EQ(Shown(popup->Go_ChapterDefault), !c.needUpdate);
    // Images are numbered from zero, so chapter 4 is image 3, and its note uses the same number.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(popup->Go_ChapterImages[i]), !c.needUpdate && i == 3) << i;
    EXPECT_EQ(Text(popup->Text_Description), c.needUpdate ? "" : Localization::Get("UI_ChapterGameNote3"));
    EXPECT_EQ(back->Count(), 1);
    // The back key waits out its repeat delay.
    game().RunFor(1);
    // Goes through the back-key handling instead of calling the popup, which also shows that the
    // popup's entry is registered and removed.
    game().PressBack();
    game().RunFor(0.1);
    EXPECT_EQ(engine::FindObjectOfType<Popup_TycoonGameInformation>(), nullptr);
    EXPECT_EQ(back->Count(), 0);
  }

  // Over a result screen the confirmation is the result's own exit.
  Player(10);
  // The result screen has to exist before Confirm is called; the popup then sets the exit flag on
  // it.
  auto* result = engine::Resources::Instantiate<TycoonGameResult>("Prefabs/Tycoon/TycoonGameResult");
  ASSERT_NE(result, nullptr);
  PopupAdministrator::CreatePopupTycoonGameInformation(TycoonGameType::None, {0, 0, -1150});
  auto* popup = engine::FindObjectOfType<Popup_TycoonGameInformation>();
  popup->Confirm();
  EXPECT_TRUE(result->IsExitFlag);
}

// Opened from the start screen, the guide begins on the game guide tab, index 1. A tab's button
// uses frame 1 while it is open and frame 0 otherwise.
TEST_F(TycoonStartScreenPopups, GuideTabs) {
  Player(10);
  StageFiles(10, Stage());
  TycoonGameStart* start = Open(10);
  start->ShowGameGuide();
  auto* guide = engine::FindObjectOfType<Popup_GameGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->transform()->position().z, -1050);
  EXPECT_EQ(guide->CurrentOpenIndex, 1);
  EXPECT_TRUE(Shown(guide->Go_GameGuide));
  EXPECT_FALSE(Shown(guide->Go_RankGameGuide));
  EXPECT_FALSE(Shown(guide->Go_ItemGuide));
  EXPECT_EQ(guide->Ps_BtnBack_GameGuide->frameIndex(), 1);
  EXPECT_GT(guide->ScList_GameGuide->Count(), 3);
  // The item list is already filled while its tab is still hidden.
  EXPECT_EQ(guide->ScList_ItemGuide->Count(), 7);

  // Scrolled away from the top first, so that a reset would be noticed. Touching the open tab
  // keeps position 1, while leaving for the item tab and coming back starts again at 0.
  guide->ScList_GameGuide->ScrollListTo(1);
  guide->OpenGameGuide();
  EXPECT_EQ(guide->ScList_GameGuide->scrollPosition(), 1.0f) << "the open tab again changes nothing";
  guide->OpenItemGuide();
  EXPECT_TRUE(Shown(guide->Go_ItemGuide));
  EXPECT_FALSE(Shown(guide->Go_GameGuide));
  EXPECT_EQ(guide->Ps_BtnBack_GameGuide->frameIndex(), 0);
  EXPECT_EQ(guide->Ps_BtnBack_ItemGuide->frameIndex(), 1);
  guide->OpenGameGuide();
  EXPECT_EQ(guide->ScList_GameGuide->scrollPosition(), 0.0f);
  // One entry is the start screen's and one the guide's. The back key takes only the guide,
  // leaving 1.
  EXPECT_EQ(back->Count(), 2);
  game().RunFor(1);
  game().PressBack();
  game().RunFor(0.1);
  EXPECT_EQ(engine::FindObjectOfType<Popup_GameGuide>(), nullptr);
  EXPECT_EQ(back->Count(), 1);

  // With true the guide opens on the ranking page in place of the game guide.
  PopupAdministrator::CreateGameGuide(true, {0, 0, -900});
  guide = engine::FindObjectOfType<Popup_GameGuide>();
  EXPECT_TRUE(Shown(guide->Go_RankGameGuide));
  EXPECT_FALSE(Shown(guide->Go_GameGuide));
}

}  // namespace
