// The pet constants: kinds, prices through the server default and the price events, accessories,
// the new marks by app version, voices, pools and the pet texts in all four languages.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "pets/PetCV.h"
#include "shell/Localization.h"
#include "shop/QuillbitEventManager.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

// Pins the values that PetCV's static lookups return, mostly by running rows of expected results
// through them. The lookups take no context object, so a test changes their answers through shared
// state: the event manager that Event() fills, the application version, and the stored
// preferences. Within a test the order of steps therefore matters, since a later check sees every
// event started and every mark confirmed before it. Tests that never call Event() see the
// undiscounted prices.
class PetRosterConstants : public PetTest {
 protected:
  // A price event of that kind running now (or, with `running` false, one that has ended).
  QuillbitEventManager& Event(QuillbitEventType type, float value, bool running = true) {
    // Created on the first call and then reused, so events of different types can run side by side
    // in one test.
    if (!events_) events_ = engine::GameObject::Create("Events")->AddComponent<QuillbitEventManager>();
    const engine::DateTime now = profile_test::Start();
    // Events is keyed by type, so a second call for the same type replaces the first. The price
    // test uses this to turn an ended decoration discount into a running one.
    events_->Events[type] = {running ? now.AddDays(-1) : now.AddDays(-3), running ? now.AddDays(1) : now.AddDays(-2), value};
    return *events_;
  }
  QuillbitEventManager* events_ = nullptr;
};

TEST_F(PetRosterConstants, KindsReadTheirTableAndOutOfRangeKindsReadAsTheFirstValues) {
  struct Case {
    int kind;
    PETCATEGORY category;
    PETSIZE size;
    int scale;
    int price;
  };
  // In these rows the scale goes with the size: 300 up to M, 250 for L and 220 for XL. Kinds 39
  // and -1 step past either end of the table and must both give BigDog, SS, 300 and price 0.
  const Case cases[] = {
      {0, PETCATEGORY::SmallDog, PETSIZE::S, 300, 0},        {7, PETCATEGORY::ShortFurCat, PETSIZE::S, 300, 300},
      {11, PETCATEGORY::ShortFurCat, PETSIZE::SS, 300, 600}, {13, PETCATEGORY::BigDog, PETSIZE::L, 250, 600},
      {21, PETCATEGORY::SmallDog, PETSIZE::SS, 300, 600},    {28, PETCATEGORY::OthersBig, PETSIZE::XL, 220, 0},
      {31, PETCATEGORY::OthersSmall, PETSIZE::M, 300, 0},    {32, PETCATEGORY::BigDog, PETSIZE::S, 300, 0},
      {37, PETCATEGORY::ShortFurCat, PETSIZE::S, 300, 1000}, {38, PETCATEGORY::OthersBig, PETSIZE::L, 250, 0},
      {39, PETCATEGORY::BigDog, PETSIZE::SS, 300, 0},        {-1, PETCATEGORY::BigDog, PETSIZE::SS, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(PetCV::GetCategory(c.kind), c.category);
    EXPECT_EQ(PetCV::GetSize(c.kind), c.size);
    EXPECT_EQ(PetCV::GetPetScale(c.kind), c.scale);
    EXPECT_EQ(PetCV::GetPrice(c.kind), c.price);
  }
  // The overload that takes a size has no such fallback: an unknown size gives 0, not the 300 of
  // an unknown kind.
  EXPECT_EQ(PetCV::GetPetScale(static_cast<PETSIZE>(5)), 0);
  // Vectors compare element by element, so the order counts as well: 19 stands before 18, and
  // sorting the list would fail here.
  EXPECT_EQ(PetCV::AdoptedPetIndexList,
            (std::vector<int>{7, 10, 11, 13, 14, 19, 18, 20, 22, 23, 24, 25, 26, 27, 29, 30, 33, 34, 35, 36, 37}));
  EXPECT_EQ(PetCV::GetSummonLevelToPool(0), (std::vector<int>{0, 1, 2, 6, 7, 8, 12, 13, 16, 17}));
  EXPECT_EQ(PetCV::GetSummonLevelToPool(1), (std::vector<int>{3, 4, 9, 10, 14, 18}));
  EXPECT_EQ(PetCV::GetSummonLevelToPool(2), std::vector<int>{15});
  // A level without a pool gives an empty list, so a caller must check for that before drawing
  // from it.
  EXPECT_TRUE(PetCV::GetSummonLevelToPool(3).empty());
}

TEST_F(PetRosterConstants, AccessoryCountsAndPriceBands) {
  struct Case {
    PetSkinType type;
    int index;
    int price;
  };
  // Most rows sit on both sides of a price step, such as hat 5 at 50 and hat 6 at 100. The rows
  // for hat 28, necklace 26 and glasses 9 use the count itself as index, the first one past the
  // end, and cost 0.
  const Case cases[] = {
      {PetSkinType::Hat, 0, 50},        {PetSkinType::Hat, 5, 50},        {PetSkinType::Hat, 6, 100},
      {PetSkinType::Hat, 12, 100},      {PetSkinType::Hat, 13, 150},      {PetSkinType::Hat, 24, 150},
      {PetSkinType::Hat, 27, 200},      {PetSkinType::Hat, 28, 0},        {PetSkinType::Necklace, 9, 50},
      {PetSkinType::Necklace, 10, 100}, {PetSkinType::Necklace, 16, 100}, {PetSkinType::Necklace, 17, 200},
      {PetSkinType::Necklace, 23, 250}, {PetSkinType::Necklace, 26, 0},   {PetSkinType::Necklace, -1, 0},
      {PetSkinType::Glasses, 5, 100},   {PetSkinType::Glasses, 6, 200},   {PetSkinType::Glasses, 9, 0},
      {static_cast<PetSkinType>(3), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.index));
    EXPECT_EQ(PetCV::GetSkinPrice(c.type, c.index), c.price);
    EXPECT_EQ(PetSkin(c.type, c.index).Price(), c.price);
  }
  EXPECT_EQ(PetCV::GetSkinCount(PetSkinType::Hat), 28);
  EXPECT_EQ(PetCV::GetSkinCount(PetSkinType::Necklace), 26);
  EXPECT_EQ(PetCV::GetSkinCount(PetSkinType::Glasses), 9);
  EXPECT_EQ(PetCV::GetSkinCount(static_cast<PetSkinType>(3)), 0);
  EXPECT_EQ(PetCV::GetSkinName(PetSkinType::Hat, 1), "");
}

TEST_F(PetRosterConstants, PricesFollowTheRunningEventsOfTheirKind) {
  // Read before the first Event() call, this is the base that the care event later doubles.
  EXPECT_EQ(PetCV::PetActionCompleteDecorationCurrencyCount(), 10);
  Event(QuillbitEventType::DiscountPet, 0.2f);
  Event(QuillbitEventType::DiscountPetDeco, 0.5f, false);  // ended
  // A discount's value is the share taken off: 300 x (1 - 0.2) = 240.
  EXPECT_EQ(PetCV::GetPrice(7), 240);
  EXPECT_EQ(PetCV::GetPrice(0), 0);
  EXPECT_EQ(PetCV::GetSkinPrice(PetSkinType::Hat, 27), 200);
  Event(QuillbitEventType::DiscountPetDeco, 0.5f);
  Event(QuillbitEventType::IncreasePetCareCandy, 2.0f);
  EXPECT_EQ(PetCV::GetSkinPrice(PetSkinType::Hat, 27), 100);
  EXPECT_EQ(PetCV::GetSkinPrice(PetSkinType::Necklace, 23), 125);
  // The care event's value is a multiplier instead, not a share taken off: 10 x 2.0 = 20.
  EXPECT_EQ(PetCV::PetActionCompleteDecorationCurrencyCount(), 20);
  // An event never touches another kind's prices.
  EXPECT_EQ(PetCV::GetPrice(35), 800);
}

TEST_F(PetRosterConstants, NewAccessoryMarksFollowTheAppVersionUntilConfirmed) {
  struct Case {
    const char* version;
    PetSkinType type;
    int index;
    bool isNew;
  };
  // A mark belongs to a release line, not to everything up to it: hat 24 is new in 3.7.5 but no
  // longer in 3.8.0, where hats 25 to 27 take over. Glasses 9 stays false because it lies past the
  // last valid index, 8.
  const Case cases[] = {
      {"3.6.9", PetSkinType::Hat, 24, false},     {"3.7.5", PetSkinType::Hat, 24, true},
      {"3.7.5", PetSkinType::Hat, 25, false},     {"3.7.5", PetSkinType::Necklace, 22, true},
      {"3.7.5", PetSkinType::Glasses, 5, true},   {"3.7.5", PetSkinType::Glasses, 6, false},
      {"3.8.0", PetSkinType::Hat, 24, false},     {"3.8.0", PetSkinType::Hat, 25, true},
      {"3.8.0", PetSkinType::Hat, 27, true},      {"3.8.0", PetSkinType::Necklace, 23, true},
      {"3.8.0", PetSkinType::Glasses, 8, true},   {"3.8.0", PetSkinType::Glasses, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.index));
    engine::Application::version = c.version;
    EXPECT_EQ(PetCV::IsExistNewSkin(c.type, c.index), c.isNew);
  }
  // Confirmations are stored under this key, so changing its format would bring back marks that
  // players have already dismissed.
  EXPECT_EQ(PetCV::NewSkinKey(PetSkinType::Necklace, 22), "pSkinAlert_0123");
  engine::Application::version = "3.7.0";
  PetCV::SetConfirmNewSkin(PetSkinType::Necklace, 22);
  EXPECT_EQ(engine::Prefs::GetInt("pSkinAlert_0123"), 1) << "a plain stored integer";
  EXPECT_FALSE(PetCV::IsExistNewSkin(PetSkinType::Necklace, 22));
  // The call without arguments asks about all types together. Hat 24 and glasses 5 are still
  // unconfirmed, so it stays true until both are confirmed below.
  EXPECT_TRUE(PetCV::IsExistNewSkin());
  PetCV::SetConfirmNewSkin(PetSkinType::Hat, 24);
  PetCV::SetConfirmNewSkin(PetSkinType::Glasses, 5);
  EXPECT_FALSE(PetCV::IsExistNewSkin());
  engine::Application::version = "1.0.0";
  // Hats 25 to 27 were never confirmed in this test, so the false comes from the version alone.
  EXPECT_FALSE(PetCV::IsExistNewSkin(PetSkinType::Hat));
}

TEST_F(PetRosterConstants, VoicesAreOneOfThreePerCategoryAndTheOtherAnimalsAreSilent) {
  std::set<std::string> bigDog;
  // The voice is drawn at random, so the set needs enough draws to collect all three. With equal
  // chances, 60 draws miss a given voice with probability (2/3)^60, about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) bigDog.insert(PetCV::PetSoundPath(PETCATEGORY::BigDog));
  EXPECT_EQ(bigDog, (std::set<std::string>{"Sounds/dog_big_01", "Sounds/dog_big_02", "Sounds/dog_big_03"}));
  // Only the prefix is compared, because the number after it changes from draw to draw.
  EXPECT_EQ(PetCV::PetSoundPath(PETCATEGORY::SmallDog).substr(0, 16), "Sounds/dog_small");
  EXPECT_EQ(PetCV::PetSoundPath(PETCATEGORY::ShortFurCat).substr(0, 16), "Sounds/cat_small");
  // The overload that takes a kind finds the category first; kind 18 speaks as a big cat.
  EXPECT_EQ(PetCV::PetSoundPath(18).substr(0, 14), "Sounds/cat_big");
  EXPECT_EQ(PetCV::PetSoundPath(PETCATEGORY::OthersBig), "");
  EXPECT_EQ(PetCV::PetSoundPath(31), "");
}

TEST_F(PetRosterConstants, EveryKindHasItsNameNoteAndStoryInAllFourLanguages) {
  // These three checks expect English text, so they depend on English being the current language
  // under the fixture.
  EXPECT_EQ(PetCV::GetName(0, false), "Maltese");
  EXPECT_EQ(PetCV::GetNote(12), "A big, gentle dog who loves long walks.");
  EXPECT_NE(PetCV::GetDescription(38).find("Ostrich"), std::string::npos);
  for (Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T}) {
    SCOPED_TRACE(LanguageName(language));
    const auto text = engine::Resources::LoadText(Localization::FilePaths(language)[0]);
    // Stops the test before the dereference below if a language file can't be loaded.
    ASSERT_TRUE(text);
    std::set<std::string> keys;
    // An entry that is empty or merely repeats its key counts as missing, so an untranslated
    // placeholder fails the check below.
    for (const auto& [key, value] : Localization::ParseEntries(*text))
      if (!value.empty() && value != key) keys.insert(key);
    // Covers kinds 0 to FullCount - 1, so raising FullCount requires three new texts per kind in
    // each language, for example PetName0, PetNote0 and PetDescription0 for kind 0.
    for (int kind = 0; kind < PetCV::FullCount; ++kind)
      for (const char* prefix : {"PetName", "PetNote", "PetDescription"})
        EXPECT_TRUE(keys.contains(prefix + std::to_string(kind))) << prefix << kind;
  }
}

}  // namespace
}  // namespace pets_test
