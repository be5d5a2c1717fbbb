// The stage list beside the start screen: what a build lists for a section, the marks on its stage
// entries, the fade-ins, selection and scrolling, and the switches to the neighbour sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/ui/ScrollList.h"
#include "tycoon_screens/Popup_FindValidStage.h"
#include "tycoon_screens/Popup_TycoonGameInformation.h"
#include "tests/tycoon_screens/StageListFixture.h"

namespace {

class TycoonStageList : public StageListFixture {};

TEST_F(TycoonStageList, ASectionEndsAndStartsByWhereThePlayerIs) {
  struct Case {
    const char* name;
    int current, sectionLevel, medals, listed;
    std::string first, last;
    std::size_t count;
  };
  const Case cases[] = {
      {"first section: no link above, the box below", 5, 0, 1, 5, "o", "B", 21},
      {"own section, the previous one short of medals", 25, 1, 1, 25, "<", "B", 22},
      {"own section, the previous one full: no link", 25, 1, 3, 25, "a", "B", 21},
      {"earlier section, the next still short: a link on", 25, 1, 1, 5, "o", ">", 21},
      {"earlier section, the next full: nothing after the stages", 45, 2, 3, 5, "a", "a", 20},
      {"last section: coming soon", 230, 11, 1, 230, "<", "C", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerAt(c.current, c.sectionLevel, c.medals);
    BuildSections();
    TycoonGameScrollList* list = OpenList(c.listed);
    ASSERT_NE(list, nullptr);
    const std::string kinds = Kinds(list);
    EXPECT_EQ(kinds.size(), c.count) << kinds;
    EXPECT_EQ(kinds.substr(0, 1), c.first) << kinds;
    EXPECT_EQ(kinds.substr(kinds.size() - 1), c.last) << kinds;
    EXPECT_EQ(list->selectedSectionLevelIndex, TycoonCV::GetTargetSectionLevel(c.listed));
    engine::Destroy(engine::FindObjectOfType<TycoonGameStart>()->gameObject());
    back->Clear();
    game().Step();
  }
}

TEST_F(TycoonStageList, KeyMarksFrenzyAndMedalsFollowTheRecordsLeftToPlay) {
  PlainSection(0);
  // Stage 2: its only key step comes after a step that cannot be read.
  NoRecord(1, 1);
  kit.StageFile(1, 2, Stage().Reward(1));
  // Stage 3: the key step is already earned.
  kit.StageFile(2, 0, Stage().Reward(1));
  // Stage 4: the step the player is on cannot be read, so nothing is marked.
  NoRecord(3, 0);
  kit.StageFile(3, 1, Stage().Reward(1).Bonus(1));
  // Stage 5: frenzy on the step the player is on.
  kit.StageFile(4, 1, Stage().Bonus(1));
  // Stage 6: all medals; its last step gives a key in frenzy.
  kit.StageFile(5, 2, Stage().Reward(1).Bonus(1));
  // Stage 16, ahead of the player, gives a key.
  kit.StageFile(15, 0, Stage().Reward(1));
  PlayerAt(10, 0, 0);
  SetMedals(2, 1);
  SetMedals(4, 1);
  SetMedals(5, 3);
  SetMedals(6, 2);
  SetMedals(10, 1);
  BuildSections();
  game().ClearLogs();
  TycoonGameScrollList* list = OpenList(10);
  ASSERT_NE(list, nullptr);
  auto at = [list](int stage) { return list->GetItemContainer(stage); };

  EXPECT_EQ(Kinds(list), std::string(5, 'o') + "a" + std::string(5, 'o') + std::string(9, 'x') + "B");
  EXPECT_TRUE(KeyMark(at(1)));
  EXPECT_FALSE(KeyMark(at(2)));
  EXPECT_FALSE(KeyMark(at(3)));
  EXPECT_FALSE(Balloons(at(3)));
  EXPECT_TRUE(Balloons(at(4)));
  EXPECT_EQ(at(4)->Ps_Back->frameIndex(), 2);
  EXPECT_FALSE(KeyMark(at(5)));
  EXPECT_FALSE(Balloons(at(5)));
  EXPECT_EQ(at(5)->Ps_Back->frameIndex(), 1);
  EXPECT_FALSE(game().Logged("6-4")) << "a stage with its three medals reads no fourth step";

  // Ahead of the player: no key mark, no medals, the closed plate and the disabled colour.
  EXPECT_EQ(at(15)->MyType, StageListContainerType::Close);
  EXPECT_FALSE(KeyMark(at(15)));
  EXPECT_EQ(at(15)->Ps_Back->frameIndex(), 0);
  EXPECT_FALSE(Shown(at(15)->Ps_Medals[0]->gameObject()));
  EXPECT_EQ(at(15)->Text_Stage_Normal->color().r, at(15)->_DisableTextColor.r);
  EXPECT_EQ(at(15)->Text_Stage_Normal->text(), "16");

  // The current stage: highlighted, its plain number hidden, every medal grey.
  EXPECT_TRUE(Shown(at(10)->Go_Back_Current));
  EXPECT_FALSE(Shown(at(10)->Text_Stage_Normal->gameObject()));
  for (const auto* medal : at(10)->Ps_Medals) EXPECT_TRUE(Grey(medal));
  // An earlier stage with two medals: two in colour, the third grey.
  EXPECT_FALSE(Shown(at(6)->Go_Back_Current));
  EXPECT_FALSE(Grey(at(6)->Ps_Medals[0]));
  EXPECT_FALSE(Grey(at(6)->Ps_Medals[1]));
  EXPECT_TRUE(Grey(at(6)->Ps_Medals[2]));

  // The nearest key stage is the first listed one that is reached.
  EXPECT_EQ(list->GetNearToExistKeyStage(), 1);
  EXPECT_EQ(list->GetTreasureboxContainer()->Text_KeyCount->text(), "0/5");
}

TEST_F(TycoonStageList, EntriesFadeInOnceAndIgnoreTapsUntilThen) {
  PlayerAt(5, 0, 1);
  BuildSections();
  TycoonGameStart* start = Open(5);
  TycoonGameScrollList* list = start->gameList;
  TycoonGameListItemContainer* entry = list->GetItemContainer(2);
  EXPECT_FALSE(entry->IsInit);
  entry->Process();
  EXPECT_EQ(start->MyStageIndex, 5) << "a tap during the fade-in does nothing";
  game().RunFor(0.3);
  EXPECT_TRUE(entry->IsInit);
  EXPECT_EQ(entry->Text_Stage_Normal->color().a, 1.0f);
  entry->Initialize(5);
  game().RunFor(0.3);
  EXPECT_TRUE(entry->IsInit) << "a second fade-in changes nothing";
  entry->Process();
  EXPECT_EQ(start->MyStageIndex, 2);
}

TEST_F(TycoonStageList, PreviousFallsFromTheEndAndNextBulgesFromTheTop) {
  PlayerAt(25, 1, 1);
  BuildSections();
  TycoonGameScrollList* list = OpenList(25);
  Settle();
  std::vector<int> shown;
  auto callback = [&shown](int stage) { shown.push_back(stage); };

  list->ShowPreviousList(callback);
  EXPECT_EQ(list->selectedSectionLevelIndex, 0);
  EXPECT_EQ(Kinds(list), std::string(20, 'o') + ">");
  game().RunFor(0.3);
  EXPECT_TRUE(list->items.back()->IsInit);
  EXPECT_FALSE(list->items[10]->IsInit);
  EXPECT_FALSE(list->items.front()->IsInit);
  game().RunFor(1);
  EXPECT_TRUE(list->items.front()->IsInit);
  EXPECT_EQ(shown, std::vector<int>{19}) << "the last open entry";
  EXPECT_EQ(Enlarged(list), 19);
  list->ShowPreviousList(callback);
  EXPECT_EQ(shown.size(), 1u) << "nothing comes before the first section";

  list->ShowNextList(callback);
  EXPECT_EQ(list->selectedSectionLevelIndex, 1);
  game().RunFor(0.3);
  EXPECT_TRUE(list->items.front()->IsInit);
  EXPECT_FALSE(list->items.back()->IsInit);
  EXPECT_EQ(shown.back(), 20) << "the first open entry";
  // A section with no open entry gives its first stage.
  list->ShowNextList(callback);
  EXPECT_EQ(Kinds(list), "<" + std::string(20, 'x') + "B");
  EXPECT_EQ(shown.back(), 40);
}

TEST_F(TycoonStageList, SelectionEnlargesOneEntryAndScrollsToIt) {
  PlayerAt(39, 1, 1);
  BuildSections();
  TycoonGameScrollList* list = OpenList(39);
  EXPECT_EQ(Enlarged(list), 20) << "stage 40 after the previous link";
  EXPECT_EQ(Arrows(list), 1);
  game().RunFor(0.3);
  EXPECT_GT(list->ScList_Level->scrollOffset(), 0) << "scrolled down to the last stage";

  // -1 finds the first entry with no stage: here the previous link at the top.
  list->ScrollToItem(-1, 5);
  game().RunFor(0.1);
  EXPECT_TRUE(list->ScList_Level->scrolling()) << "every scroll takes 0.2 s";
  game().RunFor(0.15);
  EXPECT_EQ(list->ScList_Level->scrollOffset(), 0);

  // The box selected: the last entry grows, whatever its kind, and no arrow shows.
  list->OnSelectedStage(-1);
  EXPECT_EQ(Enlarged(list), static_cast<int>(list->items.size()) - 1);
  EXPECT_EQ(Arrows(list), 0);
  list->OnSelectedStage(25);
  EXPECT_EQ(Enlarged(list), 6);
  EXPECT_EQ(Arrows(list), 1);
  EXPECT_TRUE(Shown(list->GetItemContainer(25)->Go_CurrentSelectArrow));

  // Without a link on top, -1 goes down to the link at the end.
  list->ShowPreviousList({});
  list->ScList_Level->ScrollListTo(0);
  list->ScrollToItem(-1);
  game().RunFor(0.3);
  EXPECT_GT(list->ScList_Level->scrollOffset(), 0);
}

TEST_F(TycoonStageList, AListWithoutItsScrollListSaysSoAndStillLists) {
  PlayerAt(5, 0, 1);
  BuildSections();
  auto* list = engine::GameObject::Create("gameList")->AddComponent<TycoonGameScrollList>();
  game().ClearLogs();
  list->Initialize(5, false);
  list->Initialize(7, false);
  int lines = 0;
  for (const auto& line : game().Logs()) lines += line.text.find("ScList_Level") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(list->items.size(), 21u);
  EXPECT_EQ(Enlarged(list), 7);
}

// Touching the entries of the list on an open start screen.
class TycoonStageListEntryTaps : public StageListFixture {
 protected:
  TycoonGameStart* OpenSettled(int stage) {
    TycoonGameStart* start = Open(stage);
    Settle();
    return start;
  }
};

TEST_F(TycoonStageListEntryTaps, EachKindDoesItsOwnThing) {
  PlayerAt(25, 1, 1);
  BuildSections();
  TycoonGameStart* start = OpenSettled(25);
  TycoonGameScrollList* list = start->gameList;

  // The replay tutorial's handler touches the stage before the player's.
  list->TutoGoOtherLevel();
  EXPECT_EQ(start->MyStageIndex, 24);
  list->GetItemContainer(22)->Process();
  EXPECT_EQ(start->MyStageIndex, 22) << "open: the start screen shows it";
  EXPECT_EQ(Enlarged(list), 3);
  list->GetItemContainer(30)->Process();
  EXPECT_EQ(start->MyStageIndex, 22) << "closed: nothing";

  list->GetTreasureboxContainer()->Process();
  EXPECT_EQ(start->MyStageIndex, -1) << "the box: the box view";
  EXPECT_TRUE(Shown(start->TresureboxPopup->gameObject()));
  EXPECT_EQ(Enlarged(list), static_cast<int>(list->items.size()) - 1);

  list->items.front()->Process();
  EXPECT_EQ(list->selectedSectionLevelIndex, 0) << "previous: the section before";
  EXPECT_EQ(start->MyStageIndex, 19);
  Settle();
  list->items.back()->Process();
  EXPECT_EQ(list->selectedSectionLevelIndex, 1) << "next: back again";
  EXPECT_EQ(start->MyStageIndex, 20);
}

TEST_F(TycoonStageListEntryTaps, ComingSoonOpensTheAllClearedNotice) {
  PlayerAt(230, 11, 1);
  BuildSections();
  TycoonGameStart* start = OpenSettled(230);
  TycoonGameListItemContainer* last = start->gameList->items.back();
  ASSERT_EQ(last->MyType, StageListContainerType::Commingsoon);
  last->Process();
  auto* notice = engine::FindObjectOfType<Popup_TycoonGameInformation>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->gameType, TycoonGameType::None);
  EXPECT_EQ(notice->transform()->position().z, last->transform()->position().z - 50);
}

TEST_F(TycoonStageListEntryTaps, AllClearFindsAStageAndScrollsOrRebuilds) {
  PlayerAt(25, 1, 1);
  SetMedals(23, 3);
  BuildSections();
  TycoonGameStart* start = OpenSettled(25);
  TycoonGameScrollList* list = start->gameList;
  list->GetItemContainer(23)->Process();
  auto* find = engine::FindObjectOfType<Popup_FindValidStage>();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->TargetIndex, 25) << "the section's highest stage still below three medals";

  // Listed: the list only scrolls, the same entries stay and the selection does not move.
  start->Refresh(21);
  const TycoonGameListItemContainer* before = list->GetItemContainer(21);
  list->OnSelectedStage(21);
  find->FindLevel();
  game().Step();
  EXPECT_EQ(start->MyStageIndex, 25);
  EXPECT_EQ(list->GetItemContainer(21), before);
  EXPECT_EQ(Enlarged(list), 2);
  EXPECT_EQ(engine::FindObjectOfType<Popup_FindValidStage>(), nullptr);

  // Not listed: the list is rebuilt around the target.
  PopupAdministrator::CreatePopupFindValidStage(0, {0, 0, -1100});
  find = engine::FindObjectOfType<Popup_FindValidStage>();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->TargetIndex, 19);
  find->FindLevel();
  EXPECT_EQ(list->selectedSectionLevelIndex, 0);
  EXPECT_EQ(start->MyStageIndex, 19);
  EXPECT_EQ(Enlarged(list), 19);
}

TEST_F(TycoonStageListEntryTaps, AFullyMedalledSectionPointsAtItsLastStageWhichCannotBePlayed) {
  PlayerAt(45, 2, 3);
  BuildSections();
  TycoonGameStart* start = OpenSettled(5);
  EXPECT_FALSE(start->IsPlayableStage);
  start->gameList->GetItemContainer(7)->Process();
  auto* find = engine::FindObjectOfType<Popup_FindValidStage>();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->TargetIndex, 19);
  find->FindLevel();
  EXPECT_EQ(start->MyStageIndex, 19);
  EXPECT_FALSE(start->IsPlayableStage) << "all three medals: shown, not played";
  EXPECT_EQ(Text(start->Text_Title), "Stage 20-3");
}

}  // namespace
