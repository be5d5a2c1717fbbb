/*
 * Drives the note book's two pet shop pages, adoption and decoration, through their own handlers
 * and checks the buttons, the player's candy, the pet records and the models drawn. A purchase
 * takes two steps: the page's buy call opens a confirmation popup, and Answer presses one of its
 * buttons. The decoration tests keep three things apart: the pet's record, the page's preview
 * model and the pet's model in the house. A try-on may change only the preview, while buying,
 * wearing and taking off must reach the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/BuyingPetScrollList.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetAnimation.h"
#include "pets/PetSkinManager.h"
#include "pets/PetSkinScrollList.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitEventManager.h"
#include "story/MasterNote_BuyingPet.h"
#include "story/MasterNote_PetDecoration.h"
#include "tests/pets/PetCareFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

class NoteBookShopPages : public pets_test::PetPopupTest {
 protected:
  NoteBookShopPages() { test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>()); }

  // Answers the candy confirmation; false when none is open.
  bool Answer(bool yes) {
    auto* popup = engine::FindObjectOfType<Popup_Message>();
    // Callers wrap this in ASSERT_TRUE, so a purchase that never asked for confirmation stops the
    // test here instead of failing later on unchanged candy.
    if (!popup) return false;
    EXPECT_TRUE(engine::CallHandler(popup, yes ? "Yes" : "No"));
    harness_.Step();
    return true;
  }
  // Compares whole lines, so the expected text must hold the complete event with its parameters.
  static bool Logged(const std::string& line) {
    const auto lines = test::AnalyticsLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The event runs from one day before to one day after the device clock's present time, so it is
  // active throughout the test.
  static void RunEvent(QuillbitEventType type, float rate) {
    auto* events = engine::GameObject::Create("Events")->AddComponent<QuillbitEventManager>();
    const engine::DateTime now = engine::DeviceClock::Now();
    events->Events[type] = {now.AddDays(-1), now.AddDays(1), rate};
  }
  // Gives an empty string for a slot with no attachment, which is how the tests recognise that
  // nothing is worn there.
  static std::string SpriteAt(PetAnimation* anim, const char* slot) {
    const engine::Skeleton& skeleton = anim->MySkel->skeleton();
    const engine::Attachment* attachment = skeleton.GetSlotAttachment(skeleton.FindSlotIndex(slot));
    return attachment ? attachment->sprite : std::string();
  }
  static int Kinds(int kind) {
    return static_cast<int>(std::count_if(PetManager::Pets.begin(), PetManager::Pets.end(),
                                          [kind](const auto& pet) { return pet->Index == kind; }));
  }
};

// ---- Adopt page ----

class MasterNote_BuyingPetTest : public NoteBookShopPages {};

TEST_F(MasterNote_BuyingPetTest, AdoptPriceFollowsTheDiscountAndOwnedKindsShowTheMessage) {
  RunEvent(QuillbitEventType::DiscountPet, 0.2f);
  // Owned before the page opens, so the page has to notice ownership from the pet records and not
  // from a purchase of its own.
  PetManager::Create(11, true);  // had by other means (mail, roulette)
  auto* page = engine::Resources::Instantiate<MasterNote_BuyingPet>(MasterNote_BuyingPet::TemplatePath);
  page->Initialize();
  EXPECT_TRUE(page->Go_Discount->activeSelf());
  EXPECT_EQ(page->Text_Discount->text(), "-20%");
  page->OnSelectedPet(10);
  // With a rate of 0.2 the player pays 80%: 480 is 80% of 600.
  EXPECT_EQ(page->Text_Price->text(), "480");
  EXPECT_TRUE(page->Go_BuyBtn->activeSelf());
  EXPECT_EQ(page->Text_PetName->text(), PetCV::GetName(10, false));
  ASSERT_NE(page->CurAnimation.get(), nullptr);
  EXPECT_EQ(page->CurAnimation->transform()->parent(), page->Tf_PetPivot);
  page->OnSelectedPet(11);
  EXPECT_FALSE(page->Go_BuyBtn->activeSelf());
  EXPECT_TRUE(page->Go_BuyCompleteMsg->activeSelf());
  harness_.Step();
  // Each pet in the house has an animation of its own, so the expected total is those plus one
  // preview. Selecting 11 must therefore have removed the preview of 10.
  EXPECT_EQ(engine::FindObjectsOfType<PetAnimation>().size(), 1u + engine::FindObjectsOfType<PetAI>().size())
      << "the previous preview is gone";
}

TEST_F(MasterNote_BuyingPetTest, AdoptingAPetPaysAddsItToTheHouseAndRevealsIt) {
  UserManager::user->decorationCurrency = 1000;
  const int adopted = UserManager::user->PetAdoptCount;
  auto* page = engine::Resources::Instantiate<MasterNote_BuyingPet>(MasterNote_BuyingPet::TemplatePath);
  page->transform()->SetPosition({0, 0, -600});
  page->Initialize();
  page->OnSelectedPet(7);
  // Drops what opening the page and selecting a pet may have logged, so the lines checked below
  // come from the purchase.
  test::ClearAnalytics();
  page->BuyPet();
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(UserManager::user->decorationCurrency, 1000 - PetCV::GetPrice(7));
  EXPECT_EQ(UserManager::user->PetAdoptCount, adopted + 1);
  EXPECT_EQ(Kinds(7), 1);
  EXPECT_FALSE(PetManager::Pets.back()->IsConfirmInUI);
  bool walking = false;
  // Compares addresses: the pet in the house must use the very record stored in PetManager, not a
  // copy of it.
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>()) walking |= pet->GetMyPet() == PetManager::Pets.back().get();
  EXPECT_TRUE(walking);
  // The logged id is one higher than the index: pet 7 is reported as 8.
  EXPECT_TRUE(Logged("LogEvent purchase_pet pet_id=8"));
  EXPECT_TRUE(Logged("Resource sink candy " + std::to_string(PetCV::GetPrice(7)) + " buy pet"));
  EXPECT_TRUE(page->Go_BuyCompleteMsg->activeSelf());
  auto* reveal = engine::FindObjectOfType<Effect_CreatePet>();
  ASSERT_NE(reveal, nullptr);
  // The reveal stands 50 units lower in z than the page: -600 - 50 = -650.
  EXPECT_FLOAT_EQ(reveal->transform()->position().z, -650);
}

TEST_F(MasterNote_BuyingPetTest, AdoptDeclinedOrShortOfCandyChangesNothing) {
  struct Case {
    const char* name;
    int candy;
    bool yes, store;
  };
  // The order matters: being short of candy leaves the store popup open, and the declined case
  // expects none. In the second case the answer is yes, so the confirmation comes before the candy
  // check.
  const Case cases[] = {{"declined", 5000, false, false}, {"short of candy", 10, true, true}};
  auto* page = engine::Resources::Instantiate<MasterNote_BuyingPet>(MasterNote_BuyingPet::TemplatePath);
  page->Initialize();
  page->OnSelectedPet(35);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserManager::user->decorationCurrency = c.candy;
    const std::size_t pets = PetManager::Pets.size();
    page->BuyPet();
    ASSERT_TRUE(Answer(c.yes));
    EXPECT_EQ(UserManager::user->decorationCurrency, c.candy);
    EXPECT_EQ(PetManager::Pets.size(), pets);
    EXPECT_EQ(engine::FindObjectOfType<Popup_Store>() != nullptr, c.store);
    EXPECT_EQ(engine::FindObjectOfType<Effect_CreatePet>(), nullptr);
    EXPECT_TRUE(page->Go_BuyBtn->activeSelf());
  }
}

// ---- Decoration page ----

class MasterNote_PetDecorationTest : public NoteBookShopPages {
 protected:
  // Two pets of one kind wear different hats, so a test can tell from the hat which of them the
  // page shows or changes.
  MasterNote_PetDecorationTest() {
    engine::Resources::Instantiate<PetSkinManager>(PetSkinManager::TemplatePath);
    // The first pet of kind 0 wears hat 1; a second pet of the kind wears hat 5.
    first = Walking(0)->GetMyPet();
    // The pet gets the hat first and wears it second; owning and wearing are separate states in
    // the record.
    first->AddSkin(PetSkinType::Hat, 1);
    first->EquipSkin(PetSkinType::Hat, 1, false);
    second = Walking(0)->GetMyPet();
    second->AddSkin(PetSkinType::Hat, 5);
    second->EquipSkin(PetSkinType::Hat, 5, false);
    page = engine::Resources::Instantiate<MasterNote_PetDecoration>(MasterNote_PetDecoration::TemplatePath);
    page->Initialize([this] { ++alerts; });
  }
  PetAnimation* Model() const { return page->CurAnimation.get(); }

  Pet* first = nullptr;
  Pet* second = nullptr;
  MasterNote_PetDecoration* page = nullptr;
  // Counts how often the page calls the callback given to Initialize.
  int alerts = 0;
};

TEST_F(MasterNote_PetDecorationTest, TryOnsChangeOnlyTheModelAndATabSwitchRedressesTheOthers) {
  ASSERT_EQ(page->SelectedPetIndex, 0);
  EXPECT_EQ(page->MyPet(), first) << "two pets of a kind: the first is dressed";
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(SpriteAt(Model(), "hat"), "pet_hat_01");
  EXPECT_EQ(page->SelectedPetSkinIndex, 1) << "the worn hat is selected";
  EXPECT_TRUE(page->Go_UnEquipBtn->activeSelf());

  // Hat 3 is not owned, so it appears on the model only, and the page offers Buy in place of
  // Equip.
  page->OnSelectedPetSkin(PetSkinType::Hat, 3);
  EXPECT_EQ(SpriteAt(Model(), "hat"), "pet_hat_03");
  EXPECT_TRUE(first->IsEquipedSkin(PetSkinType::Hat, 1)) << "the record keeps its hat";
  EXPECT_FALSE(first->ExistSkin(PetSkinType::Hat, 3));
  EXPECT_TRUE(page->Go_BuyBtn->activeSelf());
  EXPECT_FALSE(page->Go_EquipBtn->activeSelf());
  EXPECT_EQ(page->Text_Price->text(), engine::FormatValue(PetCV::GetSkinPrice(PetSkinType::Hat, 3), "N0"));
  EXPECT_GT(alerts, 0);

  // Leaving the hat tab puts the model back to what the record wears, then tries on the first
  // necklace. The tags show the open tab with animation 1 and the closed one with 0.
  page->SelectSkinList_Necklace();
  EXPECT_EQ(page->SelectedSkinType, PetSkinType::Necklace);
  EXPECT_EQ(SpriteAt(Model(), "hat"), "pet_hat_01") << "the unbought hat came off";
  EXPECT_EQ(page->Ps_NecklaceTag->currentAnimation(), 1);
  EXPECT_EQ(page->Ps_HatTag->currentAnimation(), 0);
  EXPECT_EQ(SpriteAt(Model(), "necklace"), "pet_necklace_00") << "necklace 0 is tried on";
  page->SelectSkinList_Hat();
  EXPECT_EQ(SpriteAt(Model(), "necklace"), "") << "and comes off on the way back";
}

TEST_F(MasterNote_PetDecorationTest, BuyingWearsAtOnceAndTakingOffEmptiesTheType) {
  UserManager::user->decorationCurrency = 10000;
  page->OnSelectedPetSkin(PetSkinType::Hat, 3);
  const int price = PetCV::GetSkinPrice(PetSkinType::Hat, 3);
  page->BuySkin();
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(UserManager::user->decorationCurrency, 10000 - price);
  // Only one hat is worn at a time: buying 3 takes off 1, which stays owned, as the Equip button
  // shows further down.
  EXPECT_TRUE(first->IsEquipedSkin(PetSkinType::Hat, 3));
  EXPECT_FALSE(first->IsEquipedSkin(PetSkinType::Hat, 1));
  EXPECT_TRUE(second->IsEquipedSkin(PetSkinType::Hat, 5)) << "the other pet of the kind is untouched";
  EXPECT_FALSE(page->Go_BuyBtn->activeSelf());
  EXPECT_TRUE(page->Go_UnEquipBtn->activeSelf());
  EXPECT_EQ(SpriteAt(Model(), "hat"), "pet_hat_03");

  page->OnSelectedPetSkin(PetSkinType::Hat, 1);
  EXPECT_TRUE(page->Go_EquipBtn->activeSelf());
  page->EquipSkin();
  EXPECT_TRUE(first->IsEquipedSkin(PetSkinType::Hat, 1));
  // Taking off leaves the type empty; hat 3, worn before hat 1, does not come back.
  page->UnEquipSkin();
  EXPECT_FALSE(first->IsEquipedSkin(PetSkinType::Hat, 1));
  EXPECT_EQ(SpriteAt(Model(), "hat"), "");
  // The house model is separate from the page's preview, so it is looked up through the PetAI that
  // holds the same record.
  PetAnimation* house = nullptr;
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (pet->GetMyPet() == first) house = pet->GetMyAnim();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(SpriteAt(house, "hat"), "");
  // Hat 1 is still selected and owned but no longer worn, so Equip is offered again.
  EXPECT_TRUE(page->Go_EquipBtn->activeSelf());
}

TEST_F(MasterNote_PetDecorationTest, DeclinedPurchaseKeepsThePetAndTheTryOn) {
  // The answer below is yes; it is the empty purse that stops the purchase and opens the store.
  // The record keeps hat 1 while the model goes on showing hat 3.
  UserManager::user->decorationCurrency = 0;
  page->OnSelectedPetSkin(PetSkinType::Hat, 3);
  page->BuySkin();
  ASSERT_TRUE(Answer(true));
  EXPECT_NE(engine::FindObjectOfType<Popup_Store>(), nullptr);
  EXPECT_FALSE(first->ExistSkin(PetSkinType::Hat, 3));
  EXPECT_TRUE(first->IsEquipedSkin(PetSkinType::Hat, 1));
  EXPECT_EQ(SpriteAt(Model(), "hat"), "pet_hat_03");
}

}  // namespace
