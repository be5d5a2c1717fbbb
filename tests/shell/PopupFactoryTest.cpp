/*
 * Checks which screen PopupAdministrator opens for a given player state, at what depth, and how
 * the top info bar follows. A test sets up the profile, the stored preferences or the network,
 * calls a factory function, finds the popup by its type and then reads its z, the bar's layer and
 * the back-key entries. The player's profile is static state in UserManager, so it has to be in
 * place before the factory runs. The store, the upgrade screen and the note book are reused
 * instead of being created twice, and what a second call changes differs between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "backend/Popup_ConfirmService.h"
#include "backend/Popup_RecommandSocialLogin.h"
#include "engine/CheckedPrefs.h"
#include "platform/ExternalCV.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/Popup_Store.h"
#include "shop/Popup_TreatDispenser.h"
#include "story/MasterNote.h"
#include "story/Popup_WaitQuest.h"
#include "tests/shell/PopupFixture.h"
#include "tycoon_screens/Popup_FindValidStage.h"
#include "tycoon_screens/Popup_SelectSection.h"
#include "tycoon_screens/Popup_TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "engine/text/TextMesh.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

using C = CurrencyType;

// Adds builders for player profiles to the popup fixture, since several factories choose their
// screen from the medal records.
class PopupFactory : public PopupFixture {
 protected:
  // A loaded profile with (stage, medals) records.
  void Profile(const std::vector<std::pair<int, int>>& stages, int sectionLevel = 0, int keys = 0) {
    UserManager::user = std::make_unique<User>();
    // Emptied first, so that the profile holds exactly the given records whatever a new User
    // starts with.
    UserManager::user->PlayedStageInfo.clear();
    for (const auto& [stage, medals] : stages) UserManager::user->PlayedStageInfo.emplace_back(stage, medals);
    UserManager::user->sectionLevel = sectionLevel;
    UserManager::user->keyCurrency = keys;
  }
  // Makes records for stages 0 to count - 1, each with the same medals: Stages(3, 1) gives {0,1},
  // {1,1}, {2,1}. A record's position equals its stage number, which with_changes relies on.
  static std::vector<std::pair<int, int>> Stages(int count, int medals) {
    std::vector<std::pair<int, int>> stages;
    for (int i = 0; i < count; ++i) stages.emplace_back(i, medals);
    return stages;
  }
  float BarZ() const { return bar_->GetLayer(); }
  // Works on its own copy and uses the stage number as the index, so a changed stage must be below
  // the list's size. With Stages(6, 3) and {5, 0}, stages 0 to 4 keep 3 medals and stage 5 has
  // none.
  static std::vector<std::pair<int, int>> with_changes(std::vector<std::pair<int, int>> stages,
                                                      const std::vector<std::pair<int, int>>& changes) {
    for (const auto& [stage, medals] : changes) stages[static_cast<std::size_t>(stage)].second = medals;
    return stages;
  }
};

TEST_F(PopupFactory, StoreDepthBarAndReuse) {
  PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_lobby", PopupAdministrator::NoPopupLayer);
  auto* store = engine::FindObjectOfType<Popup_Store>();
  ASSERT_NE(store, nullptr);
  // NoPopupLayer puts the store at a fixed -1300, with the bar 100 in front of it.
  EXPECT_EQ(store->transform()->position().z, -1300);
  EXPECT_EQ(BarZ(), -1400);
  ASSERT_EQ(bar_->pastInfoBarType.size(), 1u);
  EXPECT_EQ(bar_->pastInfoBarType[0].types, (std::vector<C>{C::Upgrade, C::Cash}));
  EXPECT_FALSE(bar_->StoreBtn_CashCurrency._active);
  EXPECT_TRUE(CameraBlocked());

  // A second call moves and re-initialises the same store and leaves the bar alone.
  PopupAdministrator::CreateStoreUI(StoreType::Candy, "", -900);
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Store>(), 1u);
  // Given a popup's depth, the store goes 50 in front of it: -900 becomes -950. The bar keeps
  // -1400, since only the call that creates the store places it.
  EXPECT_EQ(store->transform()->position().z, -950);
  EXPECT_EQ(store->MyType, StoreType::Candy);
  EXPECT_EQ(store->ScreenTypeToAnalytics, "");
  EXPECT_EQ(BarZ(), -1400);
  EXPECT_EQ(bar_->pastInfoBarType.size(), 1u);
  EXPECT_EQ(back_->Count(), 1);
}

TEST_F(PopupFactory, StoreFromAPopupAndTheCandyStore) {
  // Gives the bar a layout to return to. The store adds its own as the second entry, and Exit()
  // brings this one back.
  bar_->Open({C::Upgrade}, false);  // the lobby's layout
  PopupAdministrator::CreateStoreUI(StoreType::Candy, "", -900);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Store>()->transform()->position().z, -950);
  // This store is newly created, so the bar does move: 100 in front of -950.
  EXPECT_EQ(BarZ(), -1050);
  ASSERT_EQ(bar_->pastInfoBarType.size(), 2u);
  EXPECT_EQ(bar_->pastInfoBarType[1].types, (std::vector<C>{C::Decoration_Left}));
  engine::FindObjectOfType<Popup_Store>()->Exit();
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::Upgrade}));
  EXPECT_TRUE(bar_->StoreBtn_CashCurrency._active);
  EXPECT_EQ(back_->Count(), 0);
}

TEST_F(PopupFactory, EnergyPopupNeedsAProfileAndOpensOnce) {
  // No profile is loaded yet, so the call opens nothing.
  PopupAdministrator::CreateEnergyPopup({0, 0, -900});
  EXPECT_EQ(engine::CountObjectsOfType<Popup_BuyEnergy>(), 0u);
  Profile({{0, 0}});
  PopupAdministrator::CreateEnergyPopup({0, 0, -900});
  PopupAdministrator::CreateEnergyPopup({0, 0, -900});
  EXPECT_EQ(engine::CountObjectsOfType<Popup_BuyEnergy>(), 1u);
  game_.Step();  // the popup sets itself up when it starts
  EXPECT_EQ(Count(), 1);
  // The bar lies just 20 in front of this popup, not 100 as with the store.
  EXPECT_EQ(BarZ(), -920);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::GamePlay, C::Cash}));
  EXPECT_FALSE(bar_->StoreBtn_CashCurrency._active);
}

TEST_F(PopupFactory, UpgradeScreenIsReusedAndMovesTheBar) {
  int closed = 0;
  PopupAdministrator::CreateTycoonUpgradeUI({0, 0, -1000}, TycoonGameType::CookGame, [&] { ++closed; }, true, false);
  // Differs from the first call in depth, game type and callback. Only the depth takes effect: the
  // screen goes to -1050 and the bar 40 in front of it, to -1090.
  PopupAdministrator::CreateTycoonUpgradeUI({0, 0, -1050}, TycoonGameType::FixGame, [&] { ++closed; }, false, false);
  auto* screen = engine::FindObjectOfType<TycoonUpgradeUI>();
  EXPECT_EQ(engine::CountObjectsOfType<TycoonUpgradeUI>(), 1u);
  EXPECT_EQ(screen->transform()->position().z, -1050);
  EXPECT_EQ(screen->GameType, TycoonGameType::CookGame) << "a second opening while open changes nothing";
  EXPECT_EQ(BarZ(), -1090);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::Upgrade, C::Cash}));
  EXPECT_EQ(back_->Count(), 1);
  screen->Exit();
  // Both calls passed a callback that raises the same counter, so 1 means that just one of them
  // ran.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_FALSE(screen->IsOpen);
}

TEST_F(PopupFactory, FixedDepthsOfRetryAndWaitQuest) {
  // Optional, so that an answer of false can be told from no answer at all.
  std::optional<bool> answer;
  PopupAdministrator::CreateTycoonGameRetry(false, TycoonRetryType::TimeOut, TycoonGameMode::ScoreMode,
                                            TycoonGameFailType::Normal, 1, [&](bool yes) { answer = yes; });
  auto* retry = engine::FindObjectOfType<TycoonGameRetry>();
  // The factory takes no position for this popup; the depth is its own. The quest popup below
  // stands where the caller says, and in both cases the bar is 50 in front.
  EXPECT_EQ(retry->transform()->position(), engine::Vec3(0, 0, -1200));
  EXPECT_EQ(BarZ(), -1250);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::Cash}));
  retry->Exit();
  EXPECT_EQ(answer, false);

  PopupAdministrator::CreateWaitQuest({0, 0, -500}, 120);
  EXPECT_EQ(engine::FindObjectOfType<Popup_WaitQuest>()->transform()->position().z, -500);
  EXPECT_EQ(BarZ(), -550);
}

TEST_F(PopupFactory, NoteBookIsReusedWhereItStands) {
  PopupAdministrator::CreateMasterNote({0, 0, -600}, true, false, false);
  MasterNote* note = MasterNote::MySingleton();
  ASSERT_NE(note, nullptr);
  note->Exit();
  EXPECT_EQ(Count(), 0);
  // Exit() hides the note book's items but keeps the object, which is why the next call can find
  // and reuse it.
  EXPECT_FALSE(note->Go_AllItems->activeSelf());
  PopupAdministrator::CreateMasterNote({0, 0, -700}, false, false, false);
  EXPECT_EQ(MasterNote::MySingleton(), note);
  // The second call's -700 is ignored, unlike the store and the upgrade screen, which do move.
  EXPECT_EQ(note->transform()->position().z, -600);
  EXPECT_TRUE(note->Go_AllItems->activeSelf());
  EXPECT_EQ(Count(), 1);  // a reopened note book is counted again
  EXPECT_EQ(back_->Count(), 1);
}

TEST_F(PopupFactory, ConsentPopupOnlyUntilConsentIsStored) {
  EXPECT_NE(PopupAdministrator::CreatePopupConfirmService({0, 0, -950}), nullptr);
  EXPECT_EQ(back_->Count(), 0);  // it takes no back-key entry
  engine::CheckedPrefs::SetInt("AgreeGameUse", 1);
  EXPECT_EQ(PopupAdministrator::CreatePopupConfirmService({0, 0, -950}), nullptr);
  // The second call returned null and left the first popup open, so the count is still 1.
  EXPECT_EQ(engine::CountObjectsOfType<Popup_ConfirmService>(), 1u);
}

TEST_F(PopupFactory, SocialLoginReminderOnlineSignedOutAndOnceADay) {
  std::vector<bool> answers;
  // Asked four times. The first call opens the popup and answers nothing; the other three are
  // turned down for one reason each and answer false at once, so a caller waiting for the answer
  // can go on.
  auto ask = [&] {
    PopupAdministrator::CreatePopupRecommandSocialLogin([&](bool yes) { answers.push_back(yes); }, {0, 0, -900},
                                                        "Sign in to keep your house safe");
  };
  ask();
  ASSERT_EQ(engine::CountObjectsOfType<Popup_RecommandSocialLogin>(), 1u);
  EXPECT_TRUE(answers.empty());
  ExternalCV::SetRecommandFacebookLogin();  // marked today: not due before the next midnight
  ask();
  BackendManager::IsLoggedIn = true;
  // Removes today's mark, so that being signed in is the only reason left for the refusal.
  engine::Prefs::DeleteKey("FBLoginWarning");
  ask();
  // Signed out again, so that only the missing network can refuse the last call.
  BackendManager::IsLoggedIn = false;
  Offline();
  ask();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(engine::CountObjectsOfType<Popup_RecommandSocialLogin>(), 1u);
}

TEST_F(PopupFactory, TreatDispenserOfflineIsAOneButtonMessage) {
  PopupAdministrator::CreateTreatDispenser({0, 0, -900});
  EXPECT_EQ(engine::CountObjectsOfType<Popup_TreatDispenser>(), 1u);
  Offline();
  PopupAdministrator::CreateTreatDispenser({0, 0, -900});
  // Still the one opened while online; the offline call opened the message in its place.
  EXPECT_EQ(engine::CountObjectsOfType<Popup_TreatDispenser>(), 1u);
  EXPECT_EQ(game_.Text("Popup_Message/Text_Description"), "Please check your internet connection.");
  EXPECT_FALSE(game_.IsShown("Popup_Message/Go_No"));
  EXPECT_FALSE(game_.IsShown("Popup_Message/Go_Title"));
}

TEST_F(PopupFactory, FindValidStageTargetsTheHighestStageBelowThreeMedals) {
  Profile(Stages(40, 3));
  // Sections hold 20 stages, so the argument 1 means stages 20 to 39.
  PopupAdministrator::CreatePopupFindValidStage(1, {0, 0, -1050});
  auto* all = engine::FindObjectOfType<Popup_FindValidStage>();
  EXPECT_EQ(all->TargetIndex, 39);  // section 1 (stages 20 to 39) all at 3 medals: its last stage
  EXPECT_EQ(all->Text_Ment->text(), "Let's play a stage that still has a medal to win!");
  // SubStageIndex holds the medals. Stage 25 now has 1 and stage 31 has 2; the higher stage wins
  // although 25 lacks more medals.
  UserManager::user->PlayedStageInfo[25].SubStageIndex = 1;
  UserManager::user->PlayedStageInfo[31].SubStageIndex = 2;
  all->Exit();
  // The old popup must be gone before the next one is looked up by type.
  Settle();
  PopupAdministrator::CreatePopupFindValidStage(1, {0, 0, -1050});
  EXPECT_EQ(engine::FindObjectOfType<Popup_FindValidStage>()->TargetIndex, 31);
}

TEST_F(PopupFactory, AllKillLeavesNothingOpen) {
  PopupAdministrator::CreateYesNoPopup("", "a", "Yes", "No", {0, 0, -900}, {}, false, false);
  PopupAdministrator::CreatePopupStarRate({0, 0, -1000});
  PopupAdministrator::CreateMasterNote({0, 0, -600}, true, false, false);
  EXPECT_EQ(Count(), 3);
  PopupAdministrator::AllKill();
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(CameraBlocked());
  Settle();
  // Counts by the base type, so it covers the message, the star-rate popup and the note book
  // together.
  EXPECT_EQ(engine::CountObjectsOfType<PopupManager>(true), 0u);

  // A store is not a popup: it stays, and keeps the camera.
  PopupAdministrator::CreateStoreUI(StoreType::Cash, "", PopupAdministrator::NoPopupLayer);
  PopupAdministrator::CreateYesNoPopup("", "b", "Yes", "No", {0, 0, -1350}, {}, false, false);
  PopupAdministrator::AllKill();
  EXPECT_TRUE(CameraBlocked());
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Store>(), 1u);
}

// The chooser behind the lobby's chapter button.
TEST_F(PopupFactory, TycoonStartChooser) {
  enum class Opens { Start, TreasureBox, AllCleared, SectionChooser };
  // One player state and the screen it must lead to.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stages;
    // A stageIndex of -1 leaves the choice to the chooser. The keys are compared with keyTarget,
    // the section's goal.
    int sectionLevel, keys, keyTarget, stageIndex;
    // When empty, the preference is not written at all, which is different from a saved section 0.
    std::optional<int> savedSection;
    Opens opens;
    // For the treasure box this is the stage the list should open on. It is -1 where no start
    // screen appears.
    int stage;  // the start screen's stage
  };
  const auto with = with_changes;
  // Twelve sections of 20 make stages 0 to 239, and the record for 240 shows that the player has
  // passed them all.
  const auto cleared = Stages(241, 3);  // every standard stage and the one past them
  // Two searches are at work. Past the current section, the lowest stage below 1 medal is taken,
  // then the lowest below 2, so 7 comes before 9. With all stages cleared, it is the highest stage
  // below 3 within one section: saved section 2 covers 40 to 59, so 52 beats 45 and 239 is
  // ignored. Stage 100 lies outside section 2, which therefore counts as full.
  const Case cases[] = {
      {"a given stage", Stages(3, 1), 0, 0, 5, 7, {}, Opens::Start, 7},
      {"current stage inside the section", with(Stages(6, 3), {{5, 0}}), 0, 0, 5, -1, {}, Opens::Start, 5},
      {"keys reached the section's target", with(Stages(6, 3), {{5, 0}}), 0, 5, 5, -1, {}, Opens::TreasureBox, 5},
      {"past the section: first record below 1 medal", with(Stages(22, 3), {{4, 0}, {21, 0}}), 0, 0, 5, -1, {},
       Opens::Start, 4},
      {"past the section: then below 2", with(Stages(22, 3), {{7, 1}, {9, 1}, {21, 0}}), 0, 0, 5, -1, {},
       Opens::Start, 7},
      {"past the section: all full gives the treasure box", with(Stages(22, 3), {{21, 0}}), 0, 0, 5, -1, {},
       Opens::TreasureBox, 21},
      {"every stage cleared", with(Stages(240, 3), {{239, 0}}), 11, 0, 5, -1, {}, Opens::AllCleared, -1},
      {"saved section full: the section chooser", with(cleared, {{100, 2}}), 11, 0, 5, -1, 2,
       Opens::SectionChooser, -1},
      {"saved section with a stage below 3", with(cleared, {{45, 1}, {52, 2}, {239, 2}}), 11, 0, 5, -1, 2,
       Opens::Start, 52},
      {"no saved section: the player's", with(cleared, {{230, 1}, {239, 2}}), 11, 0, 5, -1, {}, Opens::Start, 239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own harness and info bar, used here instead of the fixture's, so the
    // popups of one case are not found by the next.
    test::GameHarness game;
    auto* bar = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
    // A depth that no popup asks for, so the check at the end can tell whether the bar was moved.
    bar->SetLayer(-123);
    Profile(c.stages, c.sectionLevel, c.keys);
    UserManager::sectionInformations = {SectionInformation(c.sectionLevel, 60, c.keyTarget)};
    // Past the first section the screen would otherwise switch to the box's key hint.
    UserManager::ClearTutorial(11);
    if (c.savedSection) engine::CheckedPrefs::SetInt("SavedSelectSectionLevel", *c.savedSection);

    PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, c.stageIndex, false);
    auto* start = engine::FindObjectOfType<TycoonGameStart>();
    switch (c.opens) {
      case Opens::Start:
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->MyStageIndex, c.stage);
        EXPECT_FALSE(start->TresureboxPopup->gameObject()->activeSelf());
        break;
      case Opens::TreasureBox:
        ASSERT_NE(start, nullptr);
        // The treasure box replaces the stage view, so no stage is set.
        EXPECT_EQ(start->MyStageIndex, -1);
        EXPECT_TRUE(start->TresureboxPopup->gameObject()->activeSelf());
        // The list opens on the stage asked for, kept within the player's section.
        EXPECT_EQ(start->gameList->selectedSectionLevelIndex, 0);
        // Section 0 ends at stage 19: a wanted stage 5 stays 5, while 21 is held at 19.
        EXPECT_NE(start->gameList->GetItemContainer(std::min(c.stage, 19)), nullptr);
        break;
      case Opens::AllCleared: {
        EXPECT_EQ(start, nullptr);
        auto* notice = engine::FindObjectOfType<Popup_TycoonGameInformation>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->gameType, TycoonGameType::None);
        break;
      }
      case Opens::SectionChooser:
        EXPECT_EQ(start, nullptr);
        EXPECT_NE(engine::FindObjectOfType<Popup_SelectSection>(), nullptr);
        break;
    }
    // The all-cleared notice leaves the bar alone; the other screens move it to -400.
    EXPECT_EQ(bar->GetLayer(), c.opens == Opens::AllCleared ? -123 : -400);
    if (start) {
      EXPECT_EQ(start->transform()->position().z, -1000);
    }
    // The profile is static and would outlive this case's harness, so it is dropped here.
    UserManager::user.reset();
  }
}

TEST_F(PopupFactory, ChooserNeverOpensANegativeStage) {
  // Every standard stage is cleared; the saved section is short of its medals only because one of
  // its stages has no record, so no tried stage is below 3 medals.
  auto stages = with_changes(Stages(241, 3), {{100, 2}});
  // The slot of stage 6 now holds a record for stage 300, so stage 6 has none. Section 0 then has
  // 19 records of 3 medals, 57 instead of 60: not full, yet without a record below 3 to choose.
  stages[6] = {300, 3};
  Profile(stages, 0);
  UserManager::ClearTutorial(11);
  // Saved section 0 limits the search to stages 0 to 19, so stage 100 with its 2 medals cannot be
  // picked.
  engine::CheckedPrefs::SetInt("SavedSelectSectionLevel", 0);
  PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, -1, false);
  auto* start = engine::FindObjectOfType<TycoonGameStart>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->MyStageIndex, 19);  // the section's last stage, not -1
}

}  // namespace
