/*
 * Checks the dictionary from the lists down to single cells, then the detail popup, the way from a
 * cell to its pet and the page that holds both lists. What they show comes from the static
 * DictionaryManager collection, which the tests fill with Create before building a screen. Create
 * takes a pet kind or dialogue number, while cells, popups and Confirm work with dictionary
 * indexes, so many tests convert between the two. A cell's care countdown depends on a walking pet
 * of its kind and is driven by both game time and device time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollList.h"
#include "pets/PetAnimation.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "story/DictionaryItem.h"
#include "story/DictionaryItemContainer.h"
#include "story/DictionaryManager.h"
#include "story/DictionaryScrollList.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Dictionary.h"
#include "story/Popup_DictionaryInformation.h"
#include "tests/pets/PetCareFixture.h"

namespace {

using State = DictionaryItem::DecoCurrencyState;

// The collection and its callback are static, so they are emptied around each test; an entry left
// behind would change the order of the rows and the marks.
class DictionaryScreens : public pets_test::PetPopupTest {
 protected:
  DictionaryScreens() { DictionaryManager::dictionaryList.clear(); }
  ~DictionaryScreens() override {
    DictionaryManager::dictionaryList.clear();
    DictionaryManager::ConfirmCallback = nullptr;
  }

  // Converts a pet kind to the dictionary index that cells and popups expect, for example kind 8
  // to 1.
  static int DicIndex(int kind) { return DictionaryManager::IndexToDicIndex(DictionaryType::Pet, kind); }
  static DictionaryScrollList* List(DictionaryType type, bool existFirst = true) {
    auto* list = DictionaryScrollList::Build(nullptr, "List", type);
    // Must be set before Initialize, which builds the rows in the order this flag decides.
    list->IsExistItemToFirst = existFirst;
    list->Initialize();
    return list;
  }
  // What each row shows: the dictionary index of each cell, -1 for a hidden one.
  static std::vector<std::vector<int>> Rows(const DictionaryScrollList& list) {
    std::vector<std::vector<int>> rows;
    for (const DictionaryItemContainer* row : list.CreatedContainers) {
      std::vector<int> cells;
      for (const DictionaryItem* cell : row->Item) cells.push_back(cell->gameObject()->activeSelf() ? cell->TargetIndex : -1);
      rows.push_back(cells);
    }
    return rows;
  }
  // Builds a single cell as the first of a two-cell row, with -1 hiding the second. What the cell
  // shows is worked out from the collection and the pets at this moment, so both have to be set up
  // before the call.
  static DictionaryItem* Cell(DictionaryType type, int dic_index) {
    auto* row = engine::Resources::Instantiate<DictionaryItemContainer>(DictionaryItemContainer::TemplatePath);
    row->Initialize(type, std::vector<int>{dic_index, -1});
    return row->Item[0];
  }
  // A walking pet of that kind whose four cares were done `secondsAgo` seconds ago.
  Pet* Rested(int kind, double secondsAgo) {
    PetAI* ai = Walking(kind);
    Pet* pet = ai->GetMyPet();
    // All four cares must be complete for the wait to count; a pet with open cares is shown as On
    // whatever its time.
    pet->IsCompleteEatGame = pet->IsCompleteWashGame = pet->IsCompletePlayGame = pet->IsCompleteStrokeGame = true;
    pet->ActCompleteTime = engine::DeviceClock::Now().AddSeconds(-secondsAgo);
    return pet;
  }
  // Replaces the played stages with 0 up to and including stageIndex, so ReachStage(3) leaves four
  // entries.
  static void ReachStage(int stageIndex) {
    UserManager::user->PlayedStageInfo.clear();
    for (int i = 0; i <= stageIndex; ++i) UserManager::user->PlayedStageInfo.emplace_back(i, 0);
  }
};

// These four add nothing to the base; they only group the tests by the class they check.
class DictionaryScrollListTest : public DictionaryScreens {};
class DictionaryItemTest : public DictionaryScreens {};
class Popup_DictionaryInformationTest : public DictionaryScreens {};
class MasterNote_DictionaryTest : public DictionaryScreens {};

// ---- Lists ----

TEST_F(DictionaryScrollListTest, ListsPutOwnedEntriesFirstAndEndAnOddLengthWithAHiddenCell) {
  // Kinds 2 and 8 sit at dictionary indexes 15 and 1.
  DictionaryManager::Create(DictionaryType::Pet, 2, true);
  DictionaryManager::Create(DictionaryType::Pet, 8, true);
  DictionaryManager::Create(DictionaryType::Character, 4, true);

  const auto pets = Rows(*List(DictionaryType::Pet));
  // 39 pets in pairs make 19 full rows and one with a hidden cell. The owned ones come first by
  // dictionary index, not in the order they were created, so 1 stands before 15. The rest follow
  // from 0 without those two: the 14 indexes from 0 to 14 except 1 fill rows 1 to 7, and row 8
  // starts at 16.
  ASSERT_EQ(pets.size(), 20u);
  EXPECT_EQ(pets[0], (std::vector<int>{1, 15}));
  EXPECT_EQ(pets[1], (std::vector<int>{0, 2}));
  EXPECT_EQ(pets[7], (std::vector<int>{13, 14}));
  EXPECT_EQ(pets[8], (std::vector<int>{16, 17})) << "15 is not repeated among the others";
  EXPECT_EQ(pets.back(), (std::vector<int>{38, -1}));

  // With the flag off, ownership is ignored and the indexes simply run from 0 to 38.
  const auto unordered = Rows(*List(DictionaryType::Pet, false));
  EXPECT_EQ(unordered[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(unordered.back(), (std::vector<int>{38, -1}));

  // Character 4 is dictionary index 2; six cells fill three rows.
  EXPECT_EQ(Rows(*List(DictionaryType::Character)), (std::vector<std::vector<int>>{{2, 0}, {1, 3}, {4, 5}}));
}

// Initialising a list again must replace its rows and not append to them: the count stays at 20,
// not 40, and the newly owned 38 moves to the first cell.
TEST_F(DictionaryScrollListTest, ListInitializeDestroysTheRowsAndBuildsThemAgain) {
  auto* list = List(DictionaryType::Pet);
  engine::Ref<DictionaryItemContainer> first(list->CreatedContainers.front());
  DictionaryManager::Create(DictionaryType::Pet, 38, true);
  list->Initialize();
  // The old row is expected to be gone only after a frame has passed.
  harness_.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(list->ScList->Count(), 20);
  EXPECT_EQ(list->CreatedContainers.front()->Item[0]->TargetIndex, 38);
}

// ---- Cells ----

TEST_F(DictionaryItemTest, CellShowsFoundLookNewMarkAndName) {
  DictionaryManager::Create(DictionaryType::Pet, 1, false);  // dictionary index 4, new
  struct Case {
    int dic_index;
    int picture;
    bool alert;
    std::string name;
  };
  // Animation 1 is the look of a found pet and 0 that of one not found yet. Index 5 is not in the
  // collection, so it has no mark and no real name.
  const std::vector<Case> cases = {{4, 1, true, DictionaryManager::GetName(DictionaryType::Pet, 4)}, {5, 0, false, "???"}};
  for (const Case& c : cases) {
    DictionaryItem* cell = Cell(DictionaryType::Pet, c.dic_index);
    // Counts the active pictures over all families, because a picture left on in another family
    // would not be noticed by checking the expected one alone.
    int shown = 0;
    for (const DictionaryPictures& family : cell->Pictures)
      for (const auto* picture : family.Ps_Items) shown += picture->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << c.dic_index;
    const auto* picture = cell->Pictures[0].Ps_Items[static_cast<std::size_t>(c.dic_index)];
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_EQ(picture->currentAnimation(), c.picture);
    EXPECT_EQ(cell->Go_Alert->activeSelf(), c.alert);
    EXPECT_EQ(cell->Text_Name->text(), c.name);
    EXPECT_EQ(cell->CurrentDecoState(), State::Invalid) << "no walking pet of the kind";
  }
  EXPECT_NE(cases[0].name, "???");
}

// On appears in two situations: the cares are still open, or they are done and the wait is over.
// Owning the entry is not enough, as kind 3 shows: without a walking pet the state is Invalid.
TEST_F(DictionaryItemTest, CellCareCycleStates) {
  PetAI* open = Walking(0);
  ASSERT_NE(open, nullptr);
  // Exactly the full wait has passed, which already counts as over.
  Rested(6, PetCV::PetActionWaitSecond);
  DictionaryManager::Create(DictionaryType::Pet, 3, true);  // owned, but no walking pet
  EXPECT_EQ(Cell(DictionaryType::Pet, DicIndex(0))->CurrentDecoState(), State::On) << "cares still open";
  EXPECT_EQ(Cell(DictionaryType::Pet, DicIndex(6))->CurrentDecoState(), State::On) << "the wait has run out";
  EXPECT_EQ(Cell(DictionaryType::Pet, DicIndex(3))->CurrentDecoState(), State::Invalid);
  DictionaryItem* on = Cell(DictionaryType::Pet, DicIndex(0));
  EXPECT_TRUE(on->Go_DecorationCurrency->activeSelf());
  EXPECT_FALSE(on->Go_DecorationCurrencyProgress->activeSelf());
  EXPECT_FLOAT_EQ(on->Ps_DecorationCurrencyProgressBack->material().GetFloat("_EffectAmount"), 1);
}

// Starts with 10 s of the wait left. The countdown moves in whole seconds, so after 5.5 s it has
// made five steps and shows 00:05, and the bar is 5 s short of full. At 10.5 s it has run out, and
// the time text gives way to the currency.
TEST_F(DictionaryItemTest, CellCountdownRunsOutOnGameTime) {
  Rested(6, PetCV::PetActionWaitSecond - 10);
  DictionaryItem* cell = Cell(DictionaryType::Pet, DicIndex(6));
  EXPECT_EQ(cell->CurrentDecoState(), State::Off);
  EXPECT_TRUE(cell->Go_DecorationCurrencyProgress->activeSelf());
  EXPECT_EQ(cell->Text_RemainTime->text(), "00:10");
  harness_.RunFor(5.5);
  EXPECT_EQ(cell->Text_RemainTime->text(), "00:05");
  EXPECT_NEAR(cell->PgBar_Decoration->value(), 1.0f - 5.0f / PetCV::PetActionWaitSecond, 1e-6);
  harness_.RunFor(5);
  EXPECT_EQ(cell->CurrentDecoState(), State::On);
  EXPECT_TRUE(cell->Go_DecorationCurrency->activeSelf());
  EXPECT_FALSE(cell->Text_RemainTime->gameObject()->activeSelf());
}

// A cell must not lose time while it cannot count for itself. On being enabled again, or after a
// pause, it subtracts the device time that passed and goes on from there.
TEST_F(DictionaryItemTest, CellCountdownCountsDeviceTimeWhileDisabledAndPaused) {
  Rested(6, PetCV::PetActionWaitSecond - 100);
  DictionaryItem* cell = Cell(DictionaryType::Pet, DicIndex(6));
  harness_.RunFor(0.5);  // 100 shown, 99 left
  cell->gameObject()->SetActive(false);
  Advance(30);
  harness_.RunFor(3);  // a disabled cell does not count on game time
  cell->gameObject()->SetActive(true);
  harness_.Step();
  // 99 s were left and the device clock moved by 30, which gives 69 s, shown as 01:09. The 3 s of
  // game time spent disabled are not taken off as well.
  EXPECT_EQ(cell->Text_RemainTime->text(), "01:09");

  // After showing 69 the cell has 68 s left, and the 40 s pause leaves 28.
  harness_.Pause(40);
  harness_.Step();
  EXPECT_EQ(cell->CurrentDecoState(), State::Off);
  EXPECT_EQ(cell->Text_RemainTime->text(), "00:28") << "the restarted countdown replaced the running one";
  // One second takes off one step. A second countdown still running beside the new one would
  // disturb this.
  harness_.RunFor(1);
  EXPECT_EQ(cell->Text_RemainTime->text(), "00:27");

  // The pause is longer than the time left, so the countdown ends at On and not at a negative
  // time. Disabling and enabling the cell afterwards does not start it again.
  harness_.Pause(60);
  harness_.Step();
  EXPECT_EQ(cell->CurrentDecoState(), State::On);
  cell->gameObject()->SetActive(false);
  Advance(5);
  cell->gameObject()->SetActive(true);
  EXPECT_EQ(cell->CurrentDecoState(), State::On);
}

// ---- Detail popup ----

TEST_F(DictionaryItemTest, OpenDetailPopupConfirmsAndOpensInFrontOfTheCellUncounted) {
  DictionaryManager::Create(DictionaryType::Pet, 6, false);
  // Kind 7 is not in the collection, so touching its cell opens nothing.
  DictionaryItem* missing = Cell(DictionaryType::Pet, DicIndex(7));
  missing->OpenDetailPopup();
  EXPECT_EQ(harness_.FindComponent<Popup_DictionaryInformation>(), nullptr);

  DictionaryItem* cell = Cell(DictionaryType::Pet, DicIndex(6));
  // The cell is moved so that the popup's depth can be traced back to it: it opens 50 nearer, at
  // -660.
  cell->transform()->SetPosition({0, 0, -610});
  ASSERT_TRUE(cell->Go_Alert->activeSelf());
  const int openBefore = PopupAdministrator::PopupOpenCount;
  cell->OpenDetailPopup();
  auto* popup = harness_.FindComponent<Popup_DictionaryInformation>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(cell->Go_Alert->activeSelf());
  EXPECT_TRUE(DictionaryManager::IsConfirm(DictionaryType::Pet, DicIndex(6)));
  EXPECT_FLOAT_EQ(popup->transform()->position().z, -660);
  // This popup is left out of the open count, so code that reads the count does not notice it.
  EXPECT_EQ(PopupAdministrator::PopupOpenCount, openBefore);
  EXPECT_EQ(popup->Text_Name->text(), DictionaryManager::GetName(DictionaryType::Pet, DicIndex(6)));
  EXPECT_EQ(popup->Text_Story->text(), DictionaryManager::GetStory(DictionaryType::Pet, DicIndex(6)));
  EXPECT_TRUE(popup->Go_Pets[6]->activeSelf());
  ASSERT_NE(popup->MyPet.get(), nullptr);
  EXPECT_EQ(popup->MyPet->transform()->localScale(), engine::Vec3(270, 270, 1));

  harness_.RunFor(0.7);  // the back key ignores a press right after an entry was pushed
  harness_.PressBack();
  harness_.Step();
  EXPECT_EQ(harness_.FindComponent<Popup_DictionaryInformation>(), nullptr);
}

// The model's scale depends on the pet's category: 220 for this one, against 270 for the cat in
// the test above.
TEST_F(Popup_DictionaryInformationTest, DetailPopupScalesByCategoryAndShowsCharacters) {
  DictionaryManager::Create(DictionaryType::Pet, 28, true);  // a big "other"
  auto* big = PopupAdministrator::CreatePopupDictionaryInformation(DictionaryType::Pet, DicIndex(28), {0, 0, -700})
                  ->GetComponent<Popup_DictionaryInformation>();
  EXPECT_EQ(big->MyPet->transform()->localScale(), engine::Vec3(220, 220, 1));

  // Dialogue character 6 is character number 5, dictionary index 4.
  DictionaryManager::Create(DictionaryType::Character, 6, true);
  auto* character = PopupAdministrator::CreatePopupDictionaryInformation(DictionaryType::Character, 4, {0, 0, -700})
                        ->GetComponent<Popup_DictionaryInformation>();
  EXPECT_EQ(character->MyPet.get(), nullptr);
  // The two arrays are indexed differently: Go_Characters by character number, here 5, and
  // Go_DictionaryCharacters by dictionary index, here 4.
  EXPECT_TRUE(character->Go_Characters[5]->activeSelf());
  EXPECT_TRUE(character->Go_DictionaryCharacters[4]->activeSelf());
  EXPECT_FALSE(character->Go_Characters[4]->activeSelf());
  EXPECT_EQ(character->Text_Name->text(), DictionaryManager::GetName(DictionaryType::Character, 4));
  character->TouchCharacter();  // no model: nothing
  EXPECT_FALSE(character->DoingAnimation);
}

TEST_F(Popup_DictionaryInformationTest, TouchPlaysOneClipOfTheCategoryAndIgnoresTouchesWhileItPlays) {
  DictionaryManager::Create(DictionaryType::Pet, 6, true);  // a cat
  auto* popup = PopupAdministrator::CreatePopupDictionaryInformation(DictionaryType::Pet, DicIndex(6), {0, 0, -700})
                    ->GetComponent<Popup_DictionaryInformation>();
  // Names the clip now playing on track 0, or gives an empty text when the track has none.
  auto current = [&] {
    const auto* entry = popup->MyPet->MySkel->state().GetCurrent(0);
    return entry ? entry->animationName() : std::string();
  };
  for (int pick : {0, 1}) {
    // Fixes the random choice, so pick 0 must give "wink" and pick 1 "lovely".
    engine::Random::ScriptInts({pick});
    popup->TouchCharacter();
    EXPECT_TRUE(popup->DoingAnimation);
    const std::string clip = current();
    EXPECT_EQ(clip, pick == 0 ? "wink" : "lovely");
    // Scripts the other clip for the second touch, so a touch that was not ignored would show up
    // as a different name.
    engine::Random::ScriptInts({1 - pick});
    popup->TouchCharacter();
    EXPECT_EQ(current(), clip) << "a touch during the clip is ignored";
    // Runs just past the end of the clip, when touches are accepted again.
    harness_.RunFor(popup->MyPet->MySkel->state().Duration(clip) + 0.1);
    EXPECT_FALSE(popup->DoingAnimation);
    EXPECT_NE(current(), clip) << "stands again";
  }
  // The scripted picks are global, so none may be left for a later test.
  engine::Random::ClearScripts();
  // The number of clips differs by category, so a random pick has to stay within the list of the
  // pet's own category.
  EXPECT_EQ(Popup_DictionaryInformation::TouchClips(PETCATEGORY::SmallDog),
            (std::vector<std::string>{"bark", "stretch", "lovely"}));
  EXPECT_EQ(Popup_DictionaryInformation::TouchClips(PETCATEGORY::OthersSmall), (std::vector<std::string>{"stretch", "lovely"}));
}

// ---- Going to the pet ----

TEST_F(DictionaryItemTest, GoToTargetWaitsForThePetStageOrTutorial) {
  PetAI* pet = Walking(6);
  ASSERT_NE(pet, nullptr);
  auto* note = engine::Resources::Instantiate<MasterNote>("Prefabs/Popup/MasterNote");
  note->Initialize(false, false, false);
  auto* page = engine::Resources::Instantiate<MasterNote_Dictionary>(MasterNote_Dictionary::TemplatePath);
  page->Initialize(nullptr);
  DictionaryItem* cell = Cell(DictionaryType::Pet, DicIndex(6));
  DictionaryItem* character = Cell(DictionaryType::Character, 2);
  // The character's entry is created after its cell was built, yet the popup opens later on, so
  // ownership is looked up when the cell is used. Dialogue number 4 is the entry at index 2.
  DictionaryManager::Create(DictionaryType::Character, 4, false);

  // One stage short of the one needed.
  ReachStage(PetCV::PetAccessValidStage - 1);
  cell->GoToTarget();
  character->GoToTarget();
  EXPECT_TRUE(note->IsOpen);
  EXPECT_FALSE(DictionaryManager::IsConfirm(DictionaryType::Pet, DicIndex(6)));
  EXPECT_EQ(harness_.FindComponent<Popup_DictionaryInformation>(), nullptr);

  // The tutorial alone lifts the lock, with the stage still one short.
  UserManager::user->ClearedTutorialList.push_back(46);
  character->GoToTarget();
  EXPECT_NE(harness_.FindComponent<Popup_DictionaryInformation>(), nullptr) << "a character cell opens its popup";

  // The tutorial is taken away again so that only the stage can lift the lock for the pet cell.
  UserManager::user->ClearedTutorialList.clear();
  ReachStage(PetCV::PetAccessValidStage);
  cell->GoToTarget();
  // For a pet that is walking, the cell closes the note and the page to leave the view to the pet,
  // and marks the entry as looked at.
  EXPECT_FALSE(note->IsOpen);
  EXPECT_FALSE(page->IsInit);
  EXPECT_TRUE(DictionaryManager::IsConfirm(DictionaryType::Pet, DicIndex(6)));
}

// ---- The page ----

TEST_F(MasterNote_DictionaryTest, PageSwitchesListsAndKeepsItsMarksWhileInitialised) {
  DictionaryManager::Create(DictionaryType::Pet, 1, false);
  auto* page = engine::Resources::Instantiate<MasterNote_Dictionary>(MasterNote_Dictionary::TemplatePath);
  int tabAlerts = 0, otherAlerts = 0;
  page->Initialize([&] { ++tabAlerts; });
  EXPECT_TRUE(page->PetList->gameObject()->activeSelf());
  EXPECT_FALSE(page->CharacterList->gameObject()->activeSelf());
  EXPECT_EQ(page->Ps_PetListBtn->currentAnimation(), 1);
  EXPECT_EQ(page->Ps_CharacterListBtn->currentAnimation(), 0);
  EXPECT_TRUE(page->Go_PetAlert->activeSelf());
  EXPECT_FALSE(page->Go_CharacterAlert->activeSelf());

  page->SelectCharacterListUI();
  EXPECT_FALSE(page->PetList->gameObject()->activeSelf());
  EXPECT_EQ(page->CharacterList->CreatedContainers.size(), 3u);
  EXPECT_EQ(page->Ps_CharacterListBtn->currentAnimation(), 1);

  // A second opening keeps the first callback and registers nothing more.
  page->Initialize([&] { ++otherAlerts; });
  // Only calls caused by the confirm below are to be counted.
  tabAlerts = 0;
  // Index 4 is the only pet not looked at yet, so confirming it turns off the pet mark.
  DictionaryManager::Confirm(DictionaryType::Pet, 4);
  EXPECT_FALSE(page->Go_PetAlert->activeSelf());
  EXPECT_EQ(tabAlerts, 1);
  EXPECT_EQ(otherAlerts, 0);

  // Close releases the static callback, which lets the next Initialize register a new one.
  page->Close();
  EXPECT_FALSE(DictionaryManager::ConfirmCallback);
  page->Initialize([&] { ++otherAlerts; });
  DictionaryManager::Create(DictionaryType::Character, 0, false);
  // The pet was confirmed before, but Confirm calls back all the same, and that makes the page
  // notice the new character and light its mark.
  DictionaryManager::Confirm(DictionaryType::Pet, 4);
  EXPECT_TRUE(page->Go_CharacterAlert->activeSelf());
  EXPECT_EQ(otherAlerts, 1) << "after Close the next opening's callback is kept";
}

}  // namespace
