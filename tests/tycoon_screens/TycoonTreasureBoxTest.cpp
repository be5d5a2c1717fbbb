// The section's treasure box on the start screen: opening it with the section's keys, the jewels
// it pays, collecting them into the bar and the list moving on to the next section; and the way to a
// key stage when keys are short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/TopInfoBar.h"
#include "profile/CurrencyEffect.h"
#include "shell/TextCounter.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StageListFixture.h"

namespace {

// The number of keys the section asks for, which is also the number of stages that give one. The
// texts below spell it out as "/5", so a change here has to be made there too.
constexpr int kSectionKeys = 5;

// One button, Process, drives the box, and what it does depends on the state: short of keys it
// leads to a stage, with enough it opens the box, and once the box is open it collects. Opening
// changes the player's keys, section and jewels at once, while the bar and the list follow with
// the collecting. The tests therefore check the player's data and the view apart.
class TycoonTreasureBox : public StageListFixture {
 protected:
  // Section 0's first five stages each give a key on their first step.
  User& BoxPlayer(int keys) {
    // The key stages are laid over the plain section, and the sections are built after the files
    // and the player are in place. The bar comes last, so it starts from this player's cash.
    PlainSection(0);
    for (int stage = 0; stage < kSectionKeys; ++stage) kit.StageFile(stage, 0, Stage().Reward(1));
    User& user = PlayerAt(20, 0, 3, keys);
    BuildSections();
    bar->Initialize();
    return user;
  }
  // The lobby's way in: past a full section the factory offers its box.
  TycoonGameStart* OpenBox() {
    // The index -1 asks for no stage in particular; the screen then keeps MyStageIndex at -1 and
    // shows the box.
    PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, -1, false);
    game().Step();
    return engine::FindObjectOfType<TycoonGameStart>();
  }
  static std::string Track(engine::SkeletonAnimation* skeleton) {
    const engine::TrackEntry* entry = skeleton->state().GetCurrent(0);
    return entry ? entry->animationName() : "<none>";
  }
  // Picks the lines that begin with "Resource" and mention jewels, so that other events cannot
  // upset the comparison.
  static std::vector<std::string> JewelLines() {
    std::vector<std::string> lines;
    for (const std::string& line : test::AnalyticsLines())
      if (line.find("Resource") == 0 && line.find("jewel") != std::string::npos) lines.push_back(line);
    return lines;
  }
  std::string BarCash() const { return bar->Text_CashCurrency->GetText(); }
};

TEST_F(TycoonTreasureBox, TheSectionsKeysOpenItAndItsJewelsFlyToTheBar) {
  // Exactly enough keys and two to spare: 5 - 5 leaves 0 and 7 - 5 leaves 2, so opening takes the
  // price and not the whole stock.
  for (const int keys : {kSectionKeys, kSectionKeys + 2}) {
    SCOPED_TRACE(keys);
    const int cash = BoxPlayer(keys).cashCurrency;
    TycoonGameStart* start = OpenBox();
    ASSERT_NE(start, nullptr);
    TycoonStart_Treasurebox* box = start->TresureboxPopup;
    EXPECT_EQ(start->MyStageIndex, -1);
    // The count is not capped: seven keys read "7/5".
    EXPECT_EQ(Text(box->Text_KeyCount), std::to_string(keys) + "/5");
    EXPECT_EQ(Text(box->Text_OpenboxBtn), "Open the Box");
    EXPECT_EQ(Track(box->Sk_Box), "ex_idle");
    Settle();
    TycoonGameListItemContainer* entry = start->gameList->GetTreasureboxContainer();
    ASSERT_EQ(entry->MyType, StageListContainerType::Tresurebox);
    test::ClearAnalytics();
    const std::string barBefore = BarCash();

    // The first press does all the paying. With seven keys: keys 7 to 2, section 0 to 1, cash up
    // by 50, and one analytics line.
    box->Process();
    EXPECT_EQ(UserManager::user->keyCurrency, keys - kSectionKeys);
    EXPECT_EQ(UserManager::user->sectionLevel, 1);
    EXPECT_EQ(UserManager::user->cashCurrency, cash + 50) << "credited with the opening";
    EXPECT_EQ(JewelLines(), std::vector<std::string>{"Resource source jewel 50 reward treasureBoxOpen"});
    EXPECT_EQ(Track(box->Sk_Box), "open");
    EXPECT_EQ(Track(entry->Sk_TreasureBox), "open");
    EXPECT_EQ(Text(box->Text_Title), "Reward");
    EXPECT_EQ(Text(box->Text_RewardCount), "+50");
    EXPECT_EQ(Text(box->Text_OpenboxBtn), "Collect");
    EXPECT_TRUE(Shown(box->Go_RewardCountObjects));
    EXPECT_FALSE(Shown(box->Go_KeyCountObjects));
    // While the reward shows, the bar is placed 10 below the box's own depth; the last check of
    // the pass expects it back at -400.
    EXPECT_EQ(bar->GetLayer(), start->TresureboxPopup->transform()->position().z - 10);

    // A second tap while it opens does nothing.
    box->Process();
    // The box is still opening after half a second, so this tap must change nothing either. A
    // second payment would take the section to 2.
    game().RunFor(0.5);
    box->Process();
    EXPECT_EQ(UserManager::user->keyCurrency, keys - kSectionKeys);
    EXPECT_EQ(UserManager::user->sectionLevel, 1);
    EXPECT_FALSE(box->IsOpenBoxSuccess);
    // This makes 1.2 seconds in all, by when the opening has ended and the box accepts Collect.
    game().RunFor(0.7);
    EXPECT_TRUE(box->IsOpenBoxSuccess);
    EXPECT_EQ(Track(box->Sk_Box), "open_idle");
    EXPECT_EQ(Track(entry->Sk_TreasureBox), "open_idle");
    EXPECT_EQ(BarCash(), barBefore) << "the bar's figure waits for the flight";

    // Collect: the icon flies, the bar counts up, and the screen moves on to the next section.
    box->Process();
    EXPECT_TRUE(box->IsInputBlock);
    // Long enough for the flight, the counting and the move to the next section.
    game().RunFor(2);
    EXPECT_EQ(BarCash(), std::to_string(cash + 50));
    EXPECT_EQ(UserManager::user->cashCurrency, cash + 50) << "the flight pays nothing more";
    EXPECT_EQ(JewelLines().size(), 1u);
    // The first section fills indexes 0 to 19, so the next one starts at 20.
    EXPECT_EQ(start->MyStageIndex, 20);
    TycoonGameScrollList* list = start->gameList;
    EXPECT_EQ(list->selectedSectionLevelIndex, 1);
    EXPECT_EQ(list->items.front()->CurrentStageIndex, 20) << "stages 21 to 40, no link back to a full section";
    EXPECT_EQ(list->items.back()->MyType, StageListContainerType::Tresurebox);
    EXPECT_EQ(bar->GetLayer(), -400) << "the bar is back where it was";

    engine::Destroy(start->gameObject());
    back->Clear();
    game().Step();
  }
}

TEST_F(TycoonTreasureBox, LeavingWithTheBoxOpenKeepsItsJewels) {
  const int cash = BoxPlayer(kSectionKeys).cashCurrency;
  TycoonGameStart* start = OpenBox();
  start->TresureboxPopup->Process();
  game().RunFor(1.2);
  ASSERT_TRUE(start->TresureboxPopup->IsOpenBoxSuccess);
  // Leaves without pressing Collect, so the jewels must already be on the player's record.
  start->Exit();
  game().RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameStart>(), nullptr);
  // Loads the player again, which shows that the opening was saved and not just held in memory.
  // The user is reached through UserManager again afterwards, since loading may replace the
  // object.
  UserManager::Load();
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 50);
  EXPECT_EQ(UserManager::user->keyCurrency, 0);
  EXPECT_EQ(UserManager::user->sectionLevel, 1);
}

TEST_F(TycoonTreasureBox, ShortOfKeysItLeadsToTheNearestKeyStageOrTheCurrentOne) {
  // With no medal on stage 4 its key is still to be won, so index 3 is shown and enlarged. With
  // three medals no key is left in the list, so the screen goes to index 20; that stage belongs to
  // the next section, so nothing in this list is enlarged.
  struct Case {
    const char* name;
    int keyStageMedals;  // stage 4's medals: 0 leaves its key to win
    int shown;
    int enlarged;
  };
  const Case cases[] = {
      {"a key stage listed", 0, 3, 3},
      {"none listed: the current stage", 3, 20, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxPlayer(2);
    SetMedals(3, c.keyStageMedals);
    // Opened on the last stage of the first section, so the list holds that section's stages and
    // the box at its end, which the test then presses.
    TycoonGameStart* start = Open(19);
    Settle();
    start->gameList->GetTreasureboxContainer()->Process();
    TycoonStart_Treasurebox* box = start->TresureboxPopup;
    ASSERT_TRUE(Shown(box->gameObject()));
    EXPECT_EQ(Text(box->Text_OpenboxBtn), "Find Keys");
    EXPECT_EQ(Track(box->Sk_Box), "idle");
    box->Process();
    EXPECT_EQ(start->MyStageIndex, c.shown);
    EXPECT_EQ(Enlarged(start->gameList), c.enlarged);
    // Looking for keys costs nothing: the two keys and the section stay as they were.
    EXPECT_EQ(UserManager::user->keyCurrency, 2);
    EXPECT_EQ(UserManager::user->sectionLevel, 0);
    EXPECT_TRUE(box->IsInputBlock) << "busy until the box is shown again";
    engine::Destroy(start->gameObject());
    back->Clear();
    game().Step();
  }
}

}  // namespace
