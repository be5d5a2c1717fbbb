/*
 * Exercises the mission popup against the live user profile: mission counts, stage records or the
 * cumulative count are set first, then the popup is opened and its rows, buttons, track and
 * currency are read back. The popup and the checks share one user object, so a claim made through
 * a row shows up both in the profile and in the redrawn list. Rows are looked up by position, and
 * claiming changes that order, so an index means something different before and after a claim.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"
#include "story/MissionCumulativeRewardItem.h"
#include "story/MissionListContainer.h"
#include "story/Popup_Mission.h"
#include "tests/pets/PetCareFixture.h"

namespace {

class Popup_MissionTest : public pets_test::PetPopupTest {
 protected:
  // Dereferences the current user, so the base fixture must have set one up by the time this body
  // runs. It prepares the mission data before a test adds counts or opens the popup.
  Popup_MissionTest() { missions().CheckAndInit(); }

  // Returns a reference, so a test that writes through it changes the profile itself.
  static VolatilityMission& missions() { return UserManager::user->volatilityMission; }
  Popup_Mission* Open() {
    return PopupAdministrator::CreatePopupMission({0, 0, -900})->GetComponent<Popup_Mission>();
  }
  // Keeps display order, so comparing the result checks both which missions are listed and how
  // they are sorted.
  static std::vector<int> Kinds(const Popup_Mission& popup) {
    std::vector<int> kinds;
    for (const MissionListContainer* row : popup.containers) kinds.push_back(row->curIndex);
    return kinds;
  }
  // Which of receive, received, go and greyed go a row shows, as "RSGB" letters.
  static std::string Buttons(const MissionListContainer& row) {
    // Letters are added in a fixed order, so an exact match also proves the other buttons are
    // hidden: a row showing both receive and go would give "RG", and a row with none gives an
    // empty string.
    std::string shown;
    if (row.Go_ValidReceive->activeSelf()) shown += 'R';
    if (row.Go_CompleteReceive->activeSelf()) shown += 'S';
    if (row.Go_GoaheadMission->activeSelf()) shown += 'G';
    if (row.Go_GoaheadMissionBlock->activeSelf()) shown += 'B';
    return shown;
  }
  static void ClearAllStages() {
    // Old records are dropped first so that indices 0 to 239 each appear exactly once.
    UserManager::user->PlayedStageInfo.clear();
    for (int i = 0; i < 240; ++i) UserManager::user->PlayedStageInfo.emplace_back(i, 3);
  }
};

TEST_F(Popup_MissionTest, ANewPlayerSeesEveryMissionAtZeroWithItsGoButton) {
  Popup_Mission* popup = Open();
  ASSERT_EQ(Kinds(*popup), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (const MissionListContainer* row : popup->containers) {
    SCOPED_TRACE(row->curIndex);
    EXPECT_EQ(row->Text_MissionName->text(), UserCV::GetMissionName(MissionType::Daily, row->curIndex));
    EXPECT_EQ(row->Text_MissionCounter->text(),
              "0/" + std::to_string(UserManager::GetMissionStandardValue(MissionType::Daily, row->curIndex)));
    EXPECT_EQ(Buttons(*row), row->curIndex == 3 ? "B" : "G") << "pet food waits for the pet stage";
  }
  EXPECT_EQ(popup->containers[1]->Text_RewardCount->text(), "15m");
  EXPECT_FALSE(popup->Go_AllReceiveBtn->activeSelf());
  EXPECT_TRUE(popup->Go_AllReceiveEndBtn->activeSelf());
  EXPECT_EQ(popup->Text_CumulativeCount->text(), "0/40");
  // Slots sit along the bar by threshold: 4, 10, 20 and 40 of 40.
  const float left = popup->Tf_PgBarLeftEnd->localPosition().x, width = 760;
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(popup->cumulativeRewards[static_cast<std::size_t>(i)]->transform()->localPosition().x,
                    left + width * static_cast<float>(UserCV::GetDailyAccumulateValue[static_cast<std::size_t>(i)]) / 40);

  popup->ShowWeeklyMission();
  // Stops the test here if the count is wrong, because index 7 is read next.
  ASSERT_EQ(popup->containers.size(), 8u);
  const MissionListContainer* dailyReward = popup->containers[7];
  EXPECT_EQ(dailyReward->curIndex, 7);
  // Row 7 shows none of the four buttons, and its reward sits at 350 instead of the 150 used by
  // row 0.
  EXPECT_EQ(Buttons(*dailyReward), "");
  EXPECT_FLOAT_EQ(dailyReward->Tf_RewardParent->localPosition().x, 350);
  EXPECT_FLOAT_EQ(popup->containers[0]->Tf_RewardParent->localPosition().x, 150);
}

TEST_F(Popup_MissionTest, AReceivedRowMovesBelowTheOthersAndCountersAreNotCapped) {
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);
  // Five against a target of 3 must read "5/3", not "3/3".
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, 5);
  Popup_Mission* popup = Open();
  EXPECT_EQ(popup->containers[5]->Text_MissionCounter->text(), "5/3");
  EXPECT_EQ(Buttons(*popup->containers[0]), "R");
  EXPECT_TRUE(popup->Go_AllReceiveBtn->activeSelf());
  const int cash = UserManager::user->cashCurrency;
  popup->containers[0]->Receive();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10);
  // Only the received mission 0 moves. Mission 5 is also ready to claim, yet it keeps its place
  // after the unfinished ones, so being claimable does not affect the order.
  EXPECT_EQ(Kinds(*popup), (std::vector<int>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(Buttons(*popup->containers[5]), "S");
  EXPECT_EQ(popup->Text_CumulativeCount->text(), "1/40");
  EXPECT_NE(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
}

TEST_F(Popup_MissionTest, ReceiveAllPaysEachAndMergesTheOverlayByKind) {
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);   // 10 jewels
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, 3);  // 10 jewels
  UserManager::AddDailyMissionCount(DailyMissionType::UseItem, 1);    // 20 candy
  Popup_Mission* popup = Open();
  const int cash = UserManager::user->cashCurrency, candy = UserManager::user->decorationCurrency;
  popup->ReceiveAll();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 20);
  EXPECT_EQ(UserManager::user->decorationCurrency, candy + 20);
  auto* overlay = engine::FindObjectOfType<Effect_GetReward>();
  ASSERT_NE(overlay, nullptr);
  // Three claims give two entries: 10 + 10 jewels become one entry of 20, and the 20 candy is the
  // other. The size is asserted because items[0] is read next.
  ASSERT_EQ(overlay->items.size(), 2u);
  EXPECT_EQ(overlay->items[0].type, RewardType::Currency_Cash);
  EXPECT_EQ(overlay->items[0].count, 20);
  // The received missions 0, 2 and 5 go behind the unfinished 1, 3 and 4, and both groups stay in
  // index order.
  EXPECT_EQ(Kinds(*popup), (std::vector<int>{1, 3, 4, 0, 2, 5}));
  EXPECT_FALSE(popup->Go_AllReceiveBtn->activeSelf());
}

TEST_F(Popup_MissionTest, AFullTrackAnswersWithTheNoticeUntilItsRewardsAreTaken) {
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);
  // Fills the track directly instead of claiming 40 missions, and does so before opening so that
  // the slots are drawn as ready.
  missions().DailyMissionCompleteAccumulateCount = 40;
  Popup_Mission* popup = Open();
  const int cash = UserManager::user->cashCurrency;
  popup->containers[0]->Receive();
  auto* notice = engine::FindObjectOfType<Popup_Message>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text_Description->text(), Localization::Get("UI_AccumulateMission_Warning"));
  // The popup was opened at z -900, so the notice is expected 50 below that value.
  EXPECT_FLOAT_EQ(notice->transform()->position().z, -950);
  EXPECT_EQ(UserManager::user->cashCurrency, cash);
  // The refused claim must leave the mission unreceived; that keeps it at position 0 and lets the
  // same row be claimed again at the end of the test.
  EXPECT_FALSE(UserManager::IsReceiveRewardMission(MissionType::Daily, 0));
  engine::Destroy(notice->gameObject());

  // Every slot is ready; the last one starts the track over and every slot is drawn again.
  for (MissionCumulativeRewardItem* slot : popup->cumulativeRewards) EXPECT_TRUE(slot->Go_EnableIcon->activeSelf());
  for (MissionCumulativeRewardItem* slot : popup->cumulativeRewards) slot->ReceiveItem();
  EXPECT_EQ(missions().DailyMissionCompleteAccumulateCount, 0);
  EXPECT_EQ(popup->Text_CumulativeCount->text(), "0/40");
  for (MissionCumulativeRewardItem* slot : popup->cumulativeRewards) {
    // A check mark left over from the claims just made would mean that the slots were not redrawn
    // after the reset.
    EXPECT_FALSE(slot->Go_Check->activeSelf());
    EXPECT_FALSE(slot->Go_EnableIcon->activeSelf());
  }
  // With the count back at 0 the same claim is accepted. The balance is compared with the one read
  // before the refusal, so the total of +10 also shows that taking the slot rewards left cash
  // unchanged.
  popup->containers[0]->Receive();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10);
}

TEST_F(Popup_MissionTest, AfterTheLastStageTheRemovedKindsAreLeftOut) {
  ClearAllStages();
  UserManager::AddDailyMissionCount(DailyMissionType::Screenshot, 1);
  Popup_Mission* popup = Open();
  // Missions 0, 2 and 5 are gone from the six daily ones, and the weekly list below loses 0 and 1
  // of its eight.
  EXPECT_EQ(Kinds(*popup), (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(popup->Go_AllReceiveBtn->activeSelf());
  popup->ShowWeeklyMission();
  EXPECT_EQ(Kinds(*popup), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(Popup_MissionTest, TheCountdownsEndResetsTheDayAndShowsTheDailyTab) {
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);
  Popup_Mission* popup = Open();
  // Leaves the daily tab first; otherwise the later check for Daily would pass without any switch.
  popup->ShowWeeklyMission();
  const int left = missions().GetRemainSecond_DailyMission();
  ASSERT_GT(left, 0);
  Advance(left);
  // Runs 1.5 seconds past the remaining time, for example 101.5 for 100 left, so the countdown has
  // ended before the checks.
  harness_.RunFor(left + 1.5);
  EXPECT_EQ(popup->curUIType, MissionType::Daily);
  EXPECT_EQ(popup->containers.size(), 6u);
  EXPECT_EQ(UserManager::GetMissionValue(MissionType::Daily, 0), 0) << "the reset was applied";
}

}  // namespace
