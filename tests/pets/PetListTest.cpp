/*
 * Exercises the owned-pet selector, the accessory list and the adoption list by building each from
 * its template and reading back its rows. Initialize hands a list the callback that receives
 * choices, and the tests compare what it recorded with the rows, selection frames and scroll
 * state. The accessory fixture extends the basic one, so both share its restoring of the static
 * adoption order. Many checks follow a call with no frame stepped between, so they pin what the
 * list does within the call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "pets/BuyingPetScrollList.h"
#include "pets/PetItem.h"
#include "pets/PetItemContainer.h"
#include "pets/PetScrollList.h"
#include "pets/PetSkinItemContainer.h"
#include "pets/PetSkinManager.h"
#include "pets/PetSkinScrollList.h"
#include "pets/PetUIManager.h"
#include "shop/QuillbitEventManager.h"
#include "tests/pets/PetCareFixture.h"

namespace pets_test {
namespace {

using Kinds = std::vector<int>;

class PetList : public PetPopupTest {
 protected:
  // The adoption list sorts this static list in place, and the static outlives the test. Putting
  // the saved copy back keeps a later test from starting with an order left by this one.
  ~PetList() override { PetCV::AdoptedPetIndexList = adoptable_; }

  // The kind shown by each row's slots (-1 for a hidden slot).
  template <typename Row>
  static std::vector<Kinds> Rows(const std::vector<Row*>& rows) {
    std::vector<Kinds> shown;
    for (const Row* row : rows) {
      Kinds kinds;
      // A hidden slot is written as -1 instead of being dropped, so the result keeps the row's
      // width: {24, -1} is a two-slot row with one pet in it.
      for (const PetItem* slot : row->Item) kinds.push_back(slot->gameObject()->activeSelf() ? slot->PetIndex() : -1);
      shown.push_back(kinds);
    }
    return shown;
  }
  // Which rows show their selection frame.
  static std::vector<bool> Framed(const std::vector<PetItemContainer*>& rows) {
    std::vector<bool> framed;
    // Reads slot 0 alone, which suffices for the selector because its rows hold one pet each. A
    // row without slots must not be passed in.
    for (const PetItemContainer* row : rows) framed.push_back(row->Item[0]->Go_SelectedFrame->activeSelf());
    return framed;
  }

  const std::vector<int> adoptable_ = PetCV::AdoptedPetIndexList;
};

// ---- Owned-pet selector ----

TEST_F(PetList, TheSelectorListsPetsInDictionaryOrderKeepingPetsOfOneKindInTheirOrder) {
  // Dictionary positions: kind 0 first, kind 3 third, kind 2 sixteenth.
  for (int kind : {2, 3, 0, 3}) PetManager::Create(kind, false);
  // Creation order is 2, 3, 0, 3, so the two pets of kind 3 stand at 1 and 3. Their kinds are
  // equal, so only the codes can show that sorting to 0, 3, 3, 2 kept them in order at 1 and 2.
  const std::string firstThree = PetManager::Pets[1]->Code, secondThree = PetManager::Pets[3]->Code;
  auto* list = engine::Resources::Instantiate<PetScrollList>(PetScrollList::TemplatePath);
  Kinds reported;
  list->Initialize([&](int kind) { reported.push_back(kind); });
  EXPECT_EQ(Rows(list->CreatedContainers), (std::vector<Kinds>{{0}, {3}, {3}, {2}}));
  EXPECT_EQ(list->ScList->Count(), 4);
  EXPECT_EQ(PetManager::Pets[1]->Code, firstThree) << "the roster itself is sorted, stably";
  EXPECT_EQ(PetManager::Pets[2]->Code, secondThree);
  // Without care mode kind 0 is chosen.
  EXPECT_EQ(list->CurrentScListIndex, 0);
  EXPECT_EQ(reported.back(), 0);
  EXPECT_EQ(Framed(list->CreatedContainers), (std::vector<bool>{true, false, false, false}));

  // Next walks every row, both of kind 3 framed together, and stops at the end.
  const std::vector<std::pair<int, Kinds>> steps = {{1, {3}}, {2, {3}}, {3, {2}}, {3, {2}}};
  // The list moves by row but reports a kind, so rows 1 and 2 both report 3. The last pair repeats
  // row 3 because Next on the final row stays there. Only the latest report is read, so the number
  // of callbacks is not pinned here.
  for (const auto& [row, kind] : steps) {
    list->ShowNextPet();
    EXPECT_EQ(list->CurrentScListIndex, row);
    EXPECT_EQ(reported.back(), kind[0]);
  }
  // Two steps back from row 3 land on row 1. Row 2 is framed as well because the frame follows the
  // chosen kind, not the chosen row.
  list->ShowPreviousPet();
  list->ShowPreviousPet();
  EXPECT_EQ(list->CurrentScListIndex, 1);
  EXPECT_EQ(Framed(list->CreatedContainers), (std::vector<bool>{false, true, true, false}));
  EXPECT_TRUE(list->ScList->scrolling());
  harness_.RunFor(0.25);
  EXPECT_FALSE(list->ScList->scrolling()) << "each step scrolls in 0.2 s";
  // One step would already reach row 0 from row 1; the two extra presses are the ones that test
  // the stop.
  for (int i = 0; i < 3; ++i) list->ShowPreviousPet();
  EXPECT_EQ(list->CurrentScListIndex, 0) << "no wrap at the start";
}

TEST_F(PetList, TheSelectorPicksCareModesPetAndRebuildsOnlyWhenThePetCountChanges) {
  Walking(0);
  PetAI* cared = Walking(8);
  auto* care = engine::GameObject::Create("PetUIManager")->AddComponent<PetUIManager>();
  // Care mode is read during Initialize, so both the flag and the current pet have to be set
  // before the list is initialized.
  care->IsConnectPet = true;
  care->currentPetAI = cared;
  auto* list = engine::Resources::Instantiate<PetScrollList>(PetScrollList::TemplatePath);
  int chosen = -1;
  list->Initialize([&](int kind) { chosen = kind; });
  EXPECT_EQ(Rows(list->CreatedContainers), (std::vector<Kinds>{{0}, {8}}));
  EXPECT_EQ(chosen, 8);
  EXPECT_EQ(list->CurrentScListIndex, 1);

  // Holds the row pointers, so the later comparison shows that the same row objects were kept, not
  // that equal ones were built again.
  const std::vector<PetItemContainer*> before = list->CreatedContainers;
  // currentPetAI still points at the pet of kind 8, so the choice falling back to kind 0 shows
  // that the flag decides whether that pet is used.
  care->IsConnectPet = false;
  list->Refresh();
  EXPECT_EQ(list->CreatedContainers, before) << "same count: only the selection again";
  EXPECT_EQ(chosen, 0);
  // 99 could only appear if this second callback were run, either now or by a new selection.
  list->Initialize([&](int) { chosen = 99; });
  EXPECT_EQ(chosen, 0) << "a second Initialize does nothing";

  PetManager::Create(4, false);
  list->Refresh();
  harness_.Step();
  EXPECT_EQ(Rows(list->CreatedContainers), (std::vector<Kinds>{{0}, {8}, {4}}));
  EXPECT_EQ(list->ScList->Count(), 3);
}

// ---- Accessories ----

class PetSkinList : public PetList {
 protected:
  // The accessory service has to exist before Refresh, which makes no rows without it. Initialize
  // alone chooses nothing: the callback first runs when a Refresh names a pet and a type.
  PetSkinList() {
    engine::Resources::Instantiate<PetSkinManager>(PetSkinManager::TemplatePath);
    list = engine::Resources::Instantiate<PetSkinScrollList>(PetSkinScrollList::TemplatePath);
    list->Initialize([this](PetSkinType type, int index) { chosen.emplace_back(type, index); });
    pet = PetManager::Create(3, false);
  }
  // Gives accessory indexes in row order. The two differ once something is owned: with 4, 9 and 12
  // owned, row 0 holds index 4 and row 3 holds index 0.
  std::vector<int> RowIndexes() const {
    std::vector<int> indexes;
    for (const PetSkinItemContainer* row : list->CreatedContainers) indexes.push_back(row->MyIndex());
    return indexes;
  }
  PetSkinScrollList* list = nullptr;
  Pet* pet = nullptr;
  std::vector<std::pair<PetSkinType, int>> chosen;
};

TEST_F(PetSkinList, OwnedAccessoriesComeFirstAndTheWornOneIsSelected) {
  // Added out of order on purpose, so the expected 4, 9, 12 cannot be mistaken for the order of
  // adding.
  for (int index : {9, 4, 12}) pet->AddSkin(PetSkinType::Hat, index);
  pet->EquipSkin(PetSkinType::Hat, 12, false);
  list->Refresh(pet, PetSkinType::Hat);
  const std::vector<int> indexes = RowIndexes();
  // Must stop the test on failure, since the next check takes four elements from the front and
  // would run past the end of a shorter list.
  ASSERT_EQ(indexes.size(), 28u);
  EXPECT_EQ((std::vector<int>(indexes.begin(), indexes.begin() + 4)), (std::vector<int>{4, 9, 12, 0}))
      << "owned in the service's order, then the rest";
  EXPECT_EQ(list->Text_ExistCounting->text(), "3/28");
  EXPECT_EQ(chosen.back(), std::make_pair(PetSkinType::Hat, 12));
  for (const PetSkinItemContainer* row : list->CreatedContainers) {
    SCOPED_TRACE(row->MyIndex());
    // The two checks exclude each other: 12 is worn and shows only the equip check, 4 and 9 show
    // only the owned check, and the remaining rows show neither.
    const bool owned = row->MyIndex() == 4 || row->MyIndex() == 9 || row->MyIndex() == 12;
    EXPECT_EQ(row->Go_SelectedFrame->activeSelf(), row->MyIndex() == 12);
    EXPECT_EQ(row->Go_EquipCheck->activeSelf(), row->MyIndex() == 12);
    EXPECT_EQ(row->Go_ExistCheck->activeSelf(), owned && row->MyIndex() != 12);
    EXPECT_TRUE(row->Ps_Hat->gameObject()->activeSelf());
    EXPECT_FALSE(row->Ps_Glasses->gameObject()->activeSelf());
  }
  // Index 12 sits in row 2, behind 4 and 9, so two row heights with their spacing lie above it.
  EXPECT_FLOAT_EQ(list->ScList->scrollOffset(), 2 * (list->CreatedContainers[0]->size().y + list->ScList->itemSpacing()))
      << "jumped at once to the worn one's row";

  // Wearing another one shows without a rebuild.
  pet->EquipSkin(PetSkinType::Hat, 4, false);
  // Rows are ordered by ownership, not by what is worn, so index 4 is still row 0 and index 12
  // still row 2; only their checks change over.
  list->EquipRefresh(pet);
  EXPECT_TRUE(list->CreatedContainers[0]->Go_EquipCheck->activeSelf());
  EXPECT_TRUE(list->CreatedContainers[2]->Go_ExistCheck->activeSelf());
}

TEST_F(PetSkinList, ATypeWithNothingOwnedSelectsTheFirstIndex) {
  // The pet owns a hat but no glasses, so a count that ignored the type would show 1/9 instead of
  // 0/9.
  pet->AddSkin(PetSkinType::Hat, 3);
  list->Refresh(pet, PetSkinType::Glasses);
  EXPECT_EQ(list->CreatedContainers.size(), 9u);
  EXPECT_EQ(list->Text_ExistCounting->text(), "0/9");
  EXPECT_EQ(chosen.back(), std::make_pair(PetSkinType::Glasses, 0));
  EXPECT_TRUE(list->CreatedContainers[0]->Go_SelectedFrame->activeSelf());
  EXPECT_FLOAT_EQ(list->ScList->scrollOffset(), 0);
}

TEST_F(PetSkinList, PressingANewAccessoryClearsItsMarkForGood) {
  list->Refresh(pet, PetSkinType::Hat);
  // Looks the row up anew on each call because Refresh rebuilds the rows and a kept pointer could
  // be stale. The result is used unchecked, so the index must be in the list.
  auto row = [&](int index) {
    for (PetSkinItemContainer* r : list->CreatedContainers)
      if (r->MyIndex() == index) return r;
    // The cast gives both returns the same type; with a bare nullptr the lambda's return type
    // could not be deduced.
    return static_cast<PetSkinItemContainer*>(nullptr);
  };
  ASSERT_TRUE(row(25)->Go_Alert->activeSelf()) << "added by the newest version";
  EXPECT_FALSE(row(3)->Go_Alert->activeSelf());
  ASSERT_TRUE(harness_.Press(row(25), "Select"));
  EXPECT_FALSE(row(25)->Go_Alert->activeSelf());
  EXPECT_EQ(chosen.back(), std::make_pair(PetSkinType::Hat, 25));
  // The seen mark is stored in the preferences, which is how it outlives the row. The key for
  // index 25 ends in 0026, so its number is not the bare index.
  EXPECT_EQ(engine::Prefs::GetInt("pSkinAlert_0026"), 1);
  list->Refresh(pet, PetSkinType::Hat);
  EXPECT_FALSE(row(25)->Go_Alert->activeSelf()) << "still seen after a rebuild";
  // Index 26 was never pressed, so its mark has to remain: a press clears one accessory, not the
  // whole set.
  EXPECT_TRUE(row(26)->Go_Alert->activeSelf());
}

TEST_F(PetSkinList, WithoutTheAccessoryServiceTheListStaysEmpty) {
  engine::Destroy(PetSkinManager::Instance()->gameObject());
  harness_.Step();
  list->Refresh(pet, PetSkinType::Hat);
  EXPECT_TRUE(list->CreatedContainers.empty());
  EXPECT_TRUE(chosen.empty());
}

// ---- Adoption ----

TEST_F(PetList, TheAdoptionListPairsTheCheapestKindsSideBySide) {
  auto* list = engine::Resources::Instantiate<BuyingPetScrollList>(BuyingPetScrollList::TemplatePath);
  Kinds chosen;
  list->Initialize([&](int kind) { chosen.push_back(kind); });
  EXPECT_EQ(PetCV::AdoptedPetIndexList,
            (Kinds{7, 14, 19, 18, 10, 11, 13, 20, 22, 23, 24, 25, 26, 27, 29, 30, 33, 34, 35, 36, 37}));
  // Rows are filled by column. The 21 kinds need 11 rows, and row i holds positions i and i + 11:
  // row 0 pairs 7 with 25, and row 10 has no position 21 left, so its second slot is hidden.
  EXPECT_EQ(Rows(list->CreatedContainers),
            (std::vector<Kinds>{{7, 25}, {14, 26}, {19, 27}, {18, 29}, {10, 30}, {11, 33}, {13, 34}, {20, 35}, {22, 36},
                                {23, 37}, {24, -1}}));
  EXPECT_EQ(chosen, Kinds{7});
  EXPECT_TRUE(list->CreatedContainers[0]->Item[0]->Go_SelectedFrame->activeSelf());
  // Row 3, slot 1 is position 3 + 11 = 14 of the sorted list, which is kind 29.
  ASSERT_TRUE(harness_.Press(list->CreatedContainers[3]->Item[1], "Select"));
  EXPECT_EQ(chosen.back(), 29);
  EXPECT_TRUE(list->CreatedContainers[3]->Item[1]->Go_SelectedFrame->activeSelf());
  EXPECT_FALSE(list->CreatedContainers[0]->Item[0]->Go_SelectedFrame->activeSelf());
}

TEST_F(PetList, TheExchangeSortKeepsTheLeadAndOrdersTheRestByTheRunningPrices) {
  auto* events = engine::GameObject::Create("Events")->AddComponent<QuillbitEventManager>();
  const engine::DateTime now = engine::DeviceClock::Now();
  // The window runs from a day before to a day after the device clock's present time, so the event
  // is active for the whole test. 0.3 is the part taken off: 300 becomes 210.
  events->Events[QuillbitEventType::DiscountPet] = {now.AddDays(-1), now.AddDays(1), 0.3f};
  // A dear lead stays first; ties are settled by the exchange, not kept in order (19 before 18 is
  // the original order, 300 and 300: no swap).
  Kinds kinds{35, 26, 7, 19, 18, 13};
  // Sorts the vector in place. 35 keeps the front whatever it costs, while 26 goes from second
  // place to last.
  BuyingPetScrollList::SortByPrice(kinds);
  EXPECT_EQ(kinds, (Kinds{35, 7, 19, 18, 13, 26}));
  EXPECT_EQ(PetCV::GetPrice(7), 210) << "the discount is in the prices sorted by";

  auto* list = engine::Resources::Instantiate<BuyingPetScrollList>(BuyingPetScrollList::TemplatePath);
  // Initialize selects the first kind straight away, so this also checks that a list without a
  // callback gets through that selection.
  list->Initialize(nullptr);
  EXPECT_EQ(list->CreatedContainers.size(), 11u);
  // Starts with positions 1 and 2, leaving out the pair of 0 and 1, because the lead is not sorted
  // and may cost more than its follower.
  for (std::size_t i = 2; i < PetCV::AdoptedPetIndexList.size(); ++i)
    EXPECT_LE(PetCV::GetPrice(PetCV::AdoptedPetIndexList[i - 1]), PetCV::GetPrice(PetCV::AdoptedPetIndexList[i]));
}

}  // namespace
}  // namespace pets_test
