/*
 * Drives the summon popups as a player would, by pressing buttons and stepping frames, and checks
 * what is shown, paid and reported. A purchase runs from the chooser to the confirmation, then to
 * a yes or no question, and only the final yes spends jewels and calls the chooser's callback with
 * the tier. Too few jewels open the store instead and leave the chooser standing. The last test
 * covers the pet information card, whose rename changes the record in memory but not the saved
 * user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "platform/Popup_Keyboard.h"
#include "pets/Popup_PetSummonConfirm.h"
#include "pets/Popup_PetSummonReady.h"
#include "pets/Popup_Pet_Information.h"
#include "profile/UserManager.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_Store.h"
#include "tests/pets/PetCareFixture.h"

namespace pets_test {
namespace {

class PetSummonPopup : public PetPopupTest {
 protected:
  // A failed assertion here ends only this helper, and the calling test carries on with its own
  // checks.
  void Yes() {
    ASSERT_TRUE(harness_.PressButton("Popup_Message/Go_Yes"));
    harness_.Steps(2);
  }
};

TEST_F(PetSummonPopup, AConfirmedAndPaidTierIsReportedAndTheChooserCloses) {
  struct Case {
    const char* handler;
    int tier;
    const char* title;
    int jewels;
    bool paid;
  };
  // The tier numbers do not follow the order of the cases: Special is 2 and Rare is 1. Normal
  // leaves 60 - 50 = 10 jewels and Special 250 - 200 = 50, while 99 is too little for Rare, so its
  // balance must stay at 99.
  for (const Case c : {Case{"Normal", 0, "Normal summon", 60, true}, Case{"Special", 2, "Special summon", 250, true},
                       Case{"Rare", 1, "Rare summon", 99, false}}) {
    SCOPED_TRACE(c.handler);
    UserManager::user->cashCurrency = c.jewels;
    std::vector<int> bought;
    PopupAdministrator::CreatePetSummonReadyPopup([&](int tier) { bought.push_back(tier); }, {0, 0, -900});
    harness_.Step();
    EXPECT_EQ(Text("Popup_PetSummonReady/Btn_Normal/Text_Price"), "50");
    EXPECT_EQ(Text("Popup_PetSummonReady/Btn_Special/Text_Price"), "200");
    ASSERT_TRUE(harness_.PressButton(std::string("Popup_PetSummonReady/Btn_") + c.handler));
    harness_.Step();
    auto* confirm = harness_.FindComponent<Popup_PetSummonConfirm>();
    ASSERT_NE(confirm, nullptr);
    // The confirmation lies 50 below the chooser's z of -900, and the question that follows lies
    // 10 below it.
    EXPECT_FLOAT_EQ(confirm->transform()->position().z, -950);
    EXPECT_EQ(confirm->Text_Title->text(), c.title);
    EXPECT_EQ(confirm->Go_GoldIcon->activeSelf(), c.tier == 0);
    EXPECT_EQ(confirm->Go_CashIcon->activeSelf(), c.tier > 0);
    EXPECT_EQ(confirm->Ps_SummonLevel->currentAnimation(), c.tier);
    // Ok does not pay yet. It brings up the question, and the purchase waits for its yes.
    ASSERT_TRUE(harness_.PressButton("Popup_PetSummonConfirm/Btn_Ok"));
    harness_.Steps(2);
    auto* question = harness_.FindComponent<Popup_Message>();
    ASSERT_NE(question, nullptr);
    EXPECT_FLOAT_EQ(question->transform()->position().z, -910);
    Yes();
    const int price = Popup_PetSummonReady::TierPrice(c.tier);
    // Comparing the whole list also catches a callback that runs twice, or one that runs although
    // the purchase failed.
    EXPECT_EQ(bought, c.paid ? std::vector<int>{c.tier} : std::vector<int>{});
    EXPECT_EQ(UserManager::user->cashCurrency, c.paid ? c.jewels - price : c.jewels);
    EXPECT_EQ(harness_.FindComponent<Popup_PetSummonReady>() == nullptr, c.paid);
    EXPECT_EQ(harness_.FindComponent<Popup_Store>() != nullptr, !c.paid) << "too few jewels open the jewel store";
    PopupAdministrator::AllKill();
    // The store is removed separately after AllKill, so that the next case cannot find this one
    // and take it for its own.
    if (auto* store = harness_.FindComponent<Popup_Store>()) engine::Destroy(store->gameObject());
    harness_.Step();
  }
}

TEST_F(PetSummonPopup, CancellingTheConfirmationSpendsNothing) {
  UserManager::user->cashCurrency = 500;
  bool bought = false;
  PopupAdministrator::CreatePetSummonReadyPopup([&](int) { bought = true; }, {0, 0, -900});
  harness_.Step();
  ASSERT_TRUE(harness_.PressButton("Popup_PetSummonReady/Btn_Rare"));
  harness_.Step();
  ASSERT_TRUE(harness_.PressButton("Popup_PetSummonConfirm/Btn_Cancel"));
  harness_.Steps(2);
  EXPECT_EQ(harness_.FindComponent<Popup_PetSummonConfirm>(), nullptr);
  // Cancelling must end the purchase before the question is ever asked, while the chooser below
  // stays open for another choice.
  EXPECT_EQ(harness_.FindComponent<Popup_Message>(), nullptr);
  EXPECT_FALSE(bought);
  EXPECT_EQ(UserManager::user->cashCurrency, 500);
  EXPECT_NE(harness_.FindComponent<Popup_PetSummonReady>(), nullptr);
}

TEST_F(PetSummonPopup, TheConfirmationShowsNoPriceOutsideTheThreeTiers) {
  // These are the two values just outside the valid range of 0 to 2.
  for (const int tier : {-1, 3}) {
    std::vector<bool> answers;
    PopupAdministrator::CreatePetSummonConfirmPopup(tier, [&](bool yes) { answers.push_back(yes); }, {0, 0, -900});
    auto* confirm = harness_.FindComponent<Popup_PetSummonConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Text_Price->text(), "") << tier;
    // The icon depends on the sign alone, so -1 still shows gold and 3 does not, though neither
    // has a price.
    EXPECT_EQ(confirm->Go_GoldIcon->activeSelf(), tier <= 0);
    // Ok still answers yes for a tier without a price, so the caller has to know which tiers are
    // valid.
    confirm->Ok();
    EXPECT_EQ(answers, std::vector<bool>{true});
    harness_.Step();
  }
}

TEST_F(PetSummonPopup, TheInformationCardRenamesInMemoryOnlyAndMarksTheChosenTab) {
  Pet* pet = PetManager::Create(7, false);
  // Taken before the rename, so the comparison further down shows that nothing was written in
  // between.
  const std::string saved = engine::Prefs::GetString("User2");
  auto* card = engine::Resources::Instantiate<Popup_Pet_Information>(Popup_Pet_Information::TemplatePath);
  card->Initialize(pet);
  EXPECT_EQ(card->Picture->currentAnimation(), 7);
  EXPECT_EQ(card->Text_Specie->text(), PetCV::GetName(7, false));
  // The name's box is centred on its position, so half the width leads to the left edge. The
  // button follows the text, not the box: with a box 200 wide at x 0 and a text 80 wide, it sits
  // at -100 + 80 + 45 = 25.
  const float textLeft = card->Text_Name->transform()->localPosition().x - card->Text_Name->boxSize().x / 2;
  EXPECT_FLOAT_EQ(card->Tf_NameChangeBtn->localPosition().x, textLeft + card->Text_Name->preferredWidth() + 45);

  card->ChangeName();
  auto* keyboard = harness_.FindComponent<Popup_Keyboard>();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Text_Title->text(), "이름 바꾸기");
  EXPECT_FLOAT_EQ(keyboard->transform()->position().z, -800);
  // An empty name is refused, so this call must leave the keyboard up for the valid one that
  // follows.
  card->ConfirmName("");
  EXPECT_NE(harness_.FindComponent<Popup_Keyboard>(), nullptr) << "a refused name keeps the keyboard open";
  card->ConfirmName("Pepper");
  harness_.Step();
  EXPECT_EQ(harness_.FindComponent<Popup_Keyboard>(), nullptr);
  EXPECT_EQ(card->Text_Name->text(), "Pepper");
  EXPECT_EQ(pet->CustomName, "Pepper");
  EXPECT_EQ(engine::Prefs::GetString("User2"), saved) << "not saved";

  card->EnableMenuButton(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& tab = card->ToggleBtns[static_cast<std::size_t>(i)];
    EXPECT_EQ(tab.Ps_Back->currentAnimation(), i == 1 ? 1 : 0);
    // The chosen tab cannot be pressed again, while the other two stay open to a press.
    EXPECT_EQ(tab.Btn->interactable(), i != 1);
    EXPECT_EQ(tab.Text->color(), i == 1 ? card->TouchFontColor : engine::Color::White());
    EXPECT_EQ(tab.Ps_Arrow->gameObject()->activeSelf(), i == 1);
  }
}

}  // namespace
}  // namespace pets_test
