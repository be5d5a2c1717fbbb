// The section chooser: its rows' states, the section reward (paid once, saved, logged by kind), the
// enter button's stage and the remembered section once every stage is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "engine/ui/ScrollList.h"
#include "profile/Effect_GetReward.h"
#include "profile/Effect_OpenGiftBox.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StageListFixture.h"
#include "tycoon_screens/Popup_SelectSection.h"
#include "tycoon_screens/SelectSectionContainer.h"

namespace {

class TycoonSections : public StageListFixture {
 protected:
  // The popup gets one step before it is looked up, so callers receive a chooser whose rows can be
  // read. The result is null if none opened.
  Popup_SelectSection* OpenChooser() {
    PopupAdministrator::CreatePopupSelectSection({0, 0, -1100});
    game().Step();
    return engine::FindObjectOfType<Popup_SelectSection>();
  }
  // Sections count from 0 here, while the rows' labels count from 1. A missing item gives null, so
  // callers can assert on it.
  static SelectSectionContainer* Row(Popup_SelectSection* chooser, int section) {
    auto* item = chooser->ScList->GetItem(section);
    return item ? item->GetComponent<SelectSectionContainer>() : nullptr;
  }
  static std::vector<std::string> ResourceLines() {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test for "Resource".
    for (const std::string& line : test::AnalyticsLines())
      if (line.rfind("Resource", 0) == 0) lines.push_back(line);
    return lines;
  }
  // Runs the reward's gift box and reveal to their end, tapping the reveal closed.
  void FinishRewardEffects() {
    // The reveal need not be up in every round, hence the null check. Six rounds and the last
    // second give the effects seven simulated seconds.
    for (int tap = 0; tap < 6; ++tap) {
      game().RunFor(1);
      if (auto* reveal = engine::FindObjectOfType<Effect_GetReward>()) reveal->Touch();
    }
    game().RunFor(1);
  }
};

// Covers the four row states with one player. Section 2 is the opened one, so section 3 stays
// locked even though stage index 65 lies in it (60 to 79).
TEST_F(TycoonSections, RowsShowLockedEnterRewardOrTaken) {
  PlayerAt(65, 2, 3);
  SetMedals(45, 2);  // section 2 is one medal short
  UserManager::user->ReceivedSectionRewardIndexes = {1};
  // Section 4 is ahead of the opened one, though some of its stages were played.
  UserManager::user->PlayedStageInfo.emplace_back(80, 2);
  Popup_SelectSection* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->ScList->Count(), 12);
  enum class State { Locked, Enter, Ready, Taken };
  // Section 0 has all its medals and no reward taken, so it is ready. Section 1 is full too but
  // listed as received, and section 2 lacks one medal, so it can just be entered.
  const std::pair<int, State> rows[] = {{0, State::Ready}, {1, State::Taken}, {2, State::Enter},
                                        {3, State::Locked}, {4, State::Locked}};
  for (const auto& [section, state] : rows) {
    SCOPED_TRACE(section);
    SelectSectionContainer* row = Row(chooser, section);
    ASSERT_NE(row, nullptr);
    // Comparing for equality checks both directions: a part must show in its own state and be
    // hidden in the other three.
    EXPECT_EQ(Shown(row->Go_Block), state == State::Locked);
    EXPECT_EQ(Grey(row->Ps_LevelBack), state == State::Locked);
    EXPECT_EQ(Shown(row->Go_Enter), state == State::Enter);
    EXPECT_EQ(Shown(row->Go_Receive), state == State::Ready);
    EXPECT_EQ(Shown(row->Go_Alert), state == State::Ready);
    EXPECT_EQ(Shown(row->Go_Check), state == State::Taken);
    EXPECT_EQ(Shown(row->Go_GiftBox), state != State::Taken);
  }
  SelectSectionContainer* partial = Row(chooser, 2);
  EXPECT_EQ(Text(partial->Text_Level), "3");
  // Section index 2 covers stage indexes 40 to 59, shown from 1 as 41-60. Twenty stages of three
  // medals make 60, and stage 45 with two leaves 59.
  EXPECT_EQ(Text(partial->Text_Title), "41-60");
  EXPECT_EQ(Text(partial->Text_Count), "59/60");
  // Stage index 80 is the first of section 4 (80 / 20), and its two medals are counted although
  // the row is locked.
  EXPECT_EQ(Text(Row(chooser, 4)->Text_Count), "2/60");
}

TEST_F(TycoonSections, ARewardIsPaidOnceHoweverOftenItIsTapped) {
  PlayerAt(25, 1, 3);
  const int cash = UserManager::user->cashCurrency;
  Popup_SelectSection* chooser = OpenChooser();
  SelectSectionContainer* row = Row(chooser, 0);
  test::ClearAnalytics();
  // Two calls in the same frame and a third after a step: the claim has to be recorded at once,
  // not when the gift box effect ends.
  row->ReceiveReward();
  row->ReceiveReward();
  game().Step();
  row->ReceiveReward();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 200);
  EXPECT_EQ(UserManager::user->ReceivedSectionRewardIndexes, std::vector<int>{0});
  // One exact line means that the repeated taps are not logged either.
  EXPECT_EQ(ResourceLines(), std::vector<std::string>{"Resource source jewel 200 reward sectionAllClear"});
  EXPECT_FALSE(Shown(row->Go_Alert));
  EXPECT_NE(engine::FindObjectOfType<Effect_OpenGiftBox>(), nullptr);

  // The reward is in the save, and the row shows it taken once the effects are gone.
  UserManager::Load();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 200);
  EXPECT_TRUE(UserManager::IsReceivedSectionReward(0));
  FinishRewardEffects();
  EXPECT_EQ(engine::FindObjectOfType<Effect_OpenGiftBox>(), nullptr);
  EXPECT_TRUE(Shown(row->Go_Check));
  EXPECT_FALSE(Shown(row->Go_Receive));
  // The claim must also hold after a reload and with the effects gone, when the row is idle again.
  row->ReceiveReward();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 200);
}

TEST_F(TycoonSections, OnlyCurrencyRewardsSendTheRowsResourceEvent) {
  // Section 7 pays a booster.
  PlayerAt(145, 7, 3);
  // Rewards add to what the player already holds, so the count is compared with this baseline and
  // not with 10.
  const int before = UserManager::GetTycoonItemCount(TycoonItemType::NotBreak);
  Popup_SelectSection* chooser = OpenChooser();
  test::ClearAnalytics();
  Row(chooser, 6)->ReceiveReward();
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::NotBreak), before + 10);
  // Only the booster's own count event: the row adds none for a booster.
  const auto lines = ResourceLines();
  // Exactly one line is expected. A second would mean that the row reported the booster on top of
  // the booster's own event.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("PreventItemDestroy 10 reward sectionAllClear"), std::string::npos) << lines[0];
  UserManager::Load();
  EXPECT_TRUE(UserManager::IsReceivedSectionReward(6));
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::NotBreak), before + 10);
}

TEST_F(TycoonSections, EnterShowsTheHighestStageLeftToPlayOnTheStartScreen) {
  PlayerAt(45, 2, 3);
  // Two stages of the section are short of medals: index 33 with one and index 27 with two. The
  // higher index is chosen, so 33 is expected.
  SetMedals(33, 1);
  SetMedals(27, 2);
  TycoonGameStart* start = Open(45);
  Settle();
  Popup_SelectSection* chooser = OpenChooser();
  // Section 1 (stages 21 to 40): stage 34 is the highest below three medals.
  Row(chooser, 1)->ShowStageList();
  game().Step();
  EXPECT_EQ(start->MyStageIndex, 33);
  EXPECT_EQ(start->gameList->selectedSectionLevelIndex, 1);
  // The list counts from the section's first stage, index 20, so stage index 33 is its entry 13.
  EXPECT_EQ(Enlarged(start->gameList), 33 - 20);
  EXPECT_EQ(engine::FindObjectOfType<Popup_SelectSection>(), nullptr) << "the row closes the chooser";
  // Section 0: all full, so its last stage.
  chooser = OpenChooser();
  Row(chooser, 0)->ShowStageList();
  EXPECT_EQ(start->MyStageIndex, 19);
  EXPECT_EQ(start->gameList->selectedSectionLevelIndex, 0);
  // Entering a section writes the preference only when no stage is left, and this player is still
  // at stage index 45.
  EXPECT_FALSE(engine::CheckedPrefs::HasKey("SavedSelectSectionLevel")) << "stages are left to clear";
}

TEST_F(TycoonSections, EnterRemembersTheSectionOnlyOnceEveryStageIsCleared) {
  // Twelve sections of 20 stages end at index 239, so index 240 means that every stage has been
  // cleared.
  PlayerAt(240, 11, 3);
  // Stage index 100 is the first of section 5. Its missing medal shows that remembering needs
  // cleared stages, not full medals.
  SetMedals(100, 2);
  Popup_SelectSection* chooser = OpenChooser();
  Row(chooser, 5)->ShowStageList();
  // The default of -1 is no section index, so an unwritten preference cannot pass for a remembered
  // one.
  EXPECT_EQ(engine::CheckedPrefs::GetInt("SavedSelectSectionLevel", -1), 5);
}

TEST_F(TycoonSections, TheChoosersExitRefreshesTheStartScreensRedDot) {
  PlayerAt(25, 1, 3);
  TycoonGameStart* start = Open(25);
  // Section 0 is full and its reward unclaimed, which is what lights the dot.
  EXPECT_TRUE(Shown(start->Go_SelectSectionAlert));
  start->ShowSelectSection();
  game().Step();
  Popup_SelectSection* chooser = engine::FindObjectOfType<Popup_SelectSection>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->transform()->position().z, start->transform()->position().z - 50);
  Row(chooser, 0)->ReceiveReward();
  // Exit follows the claim without waiting for the reward's effects, so the dot has to follow the
  // recorded claim and not the end of the animation.
  chooser->Exit();
  game().Step();
  EXPECT_FALSE(Shown(start->Go_SelectSectionAlert));
  EXPECT_TRUE(Shown(start->Go_SelectSectionBtn));
  EXPECT_EQ(engine::FindObjectOfType<Popup_SelectSection>(), nullptr);
}

}  // namespace
