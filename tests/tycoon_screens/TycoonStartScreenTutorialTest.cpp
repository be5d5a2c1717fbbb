// The start screen's tutorials through the overlay: which one a stage starts, where its button
// points, what it calls, and the booster a booster tutorial grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "profile/SectionInformation.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

using T = TycoonItemType;

// A tutorial runs between two objects: the start screen picks it when it opens, and the overlay
// shows a button that holds a target object and a method name. ButtonAction calls that method on
// the screen. The tests read the chosen index with Running and the method with Handler, then press
// the button and let time pass before they look again. Reset brings both sides back to nothing
// between openings.
class TycoonStartScreenTutorial : public StartScreenFixture {
 protected:
  TycoonStartScreenTutorial() {
    // The overlay has to exist before a screen opens, because the screen starts its tutorial
    // through it.
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    game().Step();
  }
  // A player at the stage whose one upgrade record stands at `level` (no record with -1).
  void PlayerWithUpgrade(int current, int level) {
    User& user = Player(current);
    // All three booster counts start at 0, so a tutorial's grant shows as exactly 1.
    user.item_NotBreak_count = user.item_DoubleUpgradeCurrency_count = user.item_ImmediatelyCreate_count = 0;
    user.TycoonUpgradeInfo.clear();
    if (level >= 0) user.TycoonUpgradeInfo.emplace_back(TycoonGameType::CookGame, TycoonObjectType::COOK_meatCreator, level);
    StageFiles(current, Stage());
  }
  // The overlay's tutorial once its first button is placed; -1 when none runs.
  int Running() {
    // A tutorial needs time to place its button, so each call moves the game on by 1.5 seconds.
    // Call it once per opening and keep the result.
    game().RunFor(1.5);
    return overlay->DoingTutorial ? overlay->CurrentPlayedIndex : -1;
  }
  std::string Handler() const { return overlay->Btn_Big->TargetMethod; }
  void Reset() {
    // The overlay quits first, while the screen its button points at still exists. The screens are
    // then destroyed without their Exit, so the back entries are cleared by hand.
    overlay->ForceQuit();
    if (auto* start = engine::FindObjectOfType<TycoonGameStart>()) engine::Destroy(start->gameObject());
    if (auto* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>()) engine::Destroy(upgrade->gameObject());
    back->Clear();
    game().Step();
  }

  QuillbitTutorialManager* overlay = nullptr;
};

TEST_F(TycoonStartScreenTutorial, TheStageAndUpgradeRecordsPickTheTutorial) {
  struct Case {
    int stage;
    int upgradeLevel;
    int tutorial;
    const char* handler;
    // CureOne stands for no booster in this table; none of these tutorials grants it.
    T booster;
    const char* slot;
  };
  // The booster rows sit one below the opening stages: index 11 is stage 12, where Item1 opens,
  // and index 17 is stage 18, where Item0 opens. The upgrade tutorial needs index 3 and level 0;
  // at level 1 nothing runs. The row with -1 shows that a missing upgrade record does not hold
  // back a booster tutorial.
  const std::vector<Case> cases = {
      {2, 0, -1, "", T::CureOne, ""},
      {3, 0, 3, "GameUpgradeTuto", T::CureOne, ""},
      {3, 1, -1, "", T::CureOne, ""},
      {9, 1, 12, "TutoItemUseImmCreate", T::ImmediatelyCreate, "Item2"},
      {9, -1, 12, "TutoItemUseImmCreate", T::ImmediatelyCreate, "Item2"},
      {10, 1, -1, "", T::CureOne, ""},
      {11, 1, 37, "TutoItemUseDoubleCoin", T::DoubleUpgradeCurrency, "Item1"},
      {17, 1, 29, "TutoItemUseNotBroken", T::NotBreak, "Item0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.upgradeLevel));
    PlayerWithUpgrade(c.stage, c.upgradeLevel);
    TycoonGameStart* start = Open(c.stage);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Running(), c.tutorial);
    if (c.tutorial >= 0) {
      EXPECT_EQ(Handler(), c.handler);
      EXPECT_EQ(overlay->Btn_Big->TargetClass.get(), start);
      EXPECT_EQ(overlay->transform()->position().z, -1200);
    }
    if (c.booster != T::CureOne) {
      EXPECT_EQ(UserManager::GetTycoonItemCount(c.booster), 1);
      auto* slot = start->transform()->Find(std::string("Go_StartObjects/Go_ItemParent/") + c.slot);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(Text(slot->gameObject()->GetComponent<TycoonItemSettingUI>()->Text_ItemCount), "1");
      // The button must stand over the slot of the granted booster, compared by world x because
      // the two have different parents.
      const engine::Vec3 at = slot->position();
      EXPECT_EQ(overlay->Btn_Big->transform()->position().x, at.x);
    }
    // At index 2 the upgrade button is hidden, so the upgrade tutorial would have nothing to point
    // at.
    if (c.stage == 2) {
      EXPECT_FALSE(Shown(start->Tf_UpgradeBtn->gameObject()));
    }
    Reset();
  }
}

TEST_F(TycoonStartScreenTutorial, AnUnfinishedBoosterTutorialGrantsOnEveryOpeningAndItsTouchEquips) {
  PlayerWithUpgrade(9, 1);
  Open(9);
  EXPECT_EQ(Running(), 12);
  // The tutorial is broken off before its button is pressed, so it stays unfinished. The next
  // opening runs it again and grants a second booster: 1 + 1 = 2.
  Reset();
  TycoonGameStart* start = Open(9);
  EXPECT_EQ(Running(), 12);
  EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), 2);

  // The overlay's button touches the slot, which equips the booster just granted.
  overlay->Btn_Big->ButtonAction();
  game().RunFor(1.5);
  EXPECT_TRUE(start->Item2->IsUse);
  EXPECT_TRUE(TycoonGameInformation::IsUseImmediatelyCreateItem);
  EXPECT_TRUE(UserManager::IsClearedTutorial(12));
  Reset();
  // Equipping spent nothing and the cleared tutorial grants nothing, so the count stays at 2.
  Open(9);
  EXPECT_EQ(Running(), -1);
  EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), 2) << "no grant once cleared";
}

TEST_F(TycoonStartScreenTutorial, TheUpgradeTutorialOpensTheUpgradeScreenAndBuysThroughIt) {
  PlayerWithUpgrade(3, 0);
  TycoonGameStart* start = Open(3);
  ASSERT_EQ(Running(), 3);
  // The button calls GameUpgradeTuto on the start screen, which opens the upgrade screen in its
  // tutorial mode.
  overlay->Btn_Big->ButtonAction();
  game().RunFor(1.5);
  auto* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_TRUE(upgrade->IsTutoOpenFlag);
  EXPECT_EQ(Handler(), "TutoUpgrade1");
  overlay->Btn_Big->ButtonAction();
  game().RunFor(1.5);
  EXPECT_EQ(Handler(), "TutoUpgrade2");
  overlay->Btn_Big->ButtonAction();
  game().RunFor(1.5);
  // Each of the two steps bought one level: the meat creator went from 0 to 1, and the bowl place,
  // which had no record, to 1.
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(TycoonObjectType::COOK_meatCreator, false), 1);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(TycoonObjectType::COOK_meat_bowl_place, false), 1);
  start->TutoUpgradeExit();
  game().Step();
  EXPECT_FALSE(upgrade->IsOpen);
  // Without their screen the handlers do nothing.
  start->TutoUpgrade1();
  start->TutoUpgradeExit();
}

TEST_F(TycoonStartScreenTutorial, TheKeyHintIsElevenShortOfKeysAndSixteenWithEnough) {
  // The values lie on either side of the five keys at which the hint changes from 11 to 16.
  for (int keys : {2, 5}) {
    SCOPED_TRACE(keys);
    PlayerWithUpgrade(21, 1);
    UserManager::user->keyCurrency = keys;
    // Set after the player is in place and cleared at the end of the pass, so that each key count
    // starts with this one section.
    UserManager::sectionInformations = {SectionInformation(1, 60, 5)};
    TycoonGameStart* start = Open(21);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->MyStageIndex, -1) << "past the first section the box shows until its hint is done";
    EXPECT_TRUE(Shown(start->TresureboxPopup->gameObject()));
    // Read once and kept, since every call to Running moves the game on.
    const int tutorial = Running();
    EXPECT_EQ(tutorial, keys < 5 ? 11 : 16);
    if (tutorial == 16) {
      // The same target twice: the box's button, pressed by each step.
      for (int press = 1; press <= 2; ++press) {
        EXPECT_EQ(Handler(), "Process");
        EXPECT_EQ(overlay->Btn_Big->transform()->position().x,
                  start->TresureboxPopup->Go_FindKeyBtnText->transform()->position().x);
        overlay->Btn_Big->ButtonAction();
        game().RunFor(1.5);
        if (press == 1) {
          // Five keys held, five taken.
          EXPECT_EQ(UserManager::user->keyCurrency, 0) << "the first step opens the box";
          EXPECT_TRUE(start->TresureboxPopup->IsOpenBoxSuccess);
        } else {
          EXPECT_EQ(start->MyStageIndex, UserManager::CurStageIndex()) << "the second collects it";
        }
      }
    }
    Reset();
    UserManager::sectionInformations.clear();
  }
}

}  // namespace
