// Decoration mode in the house scene: bubbles, the skin row, previews, equipping, buying with candy
// and the quest mode's booking.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/Resources.h"
#include "house/Effect_FurnitureGetReward.h"
#include "house/FurnitureSkinBtnContainer.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/SeveralSpriteSwitcher.h"
#include "house/SpriteSwitcher.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitEventManager.h"
#include "pets/PetAI.h"
#include "platform/AnalyticsManager.h"
#include "tests/house/HouseSceneFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

using Type = FurnitureSkinItemType;

// Fixture for the decoration tests. The tests press the manager's handlers by name through game_
// and then read the manager, the user's data and the stored save. The helpers below look things up
// afresh on each call, so they follow changes made by a purchase or a reload.
class DecorationModeTest : public HouseSceneFixture {
 protected:
  // ClearQuest counts from zero, so 0, 1 and 2 are the quests numbered 1 to 3.
  DecorationModeTest() {
    // The first three quests: the furniture set (quest 3) is open, the stove wall (quest 7) is not.
    for (int quest = 0; quest < 3; ++quest) UserManager::ClearQuest(quest);
    skins_ = FurnitureSkinUIManager::Instance();
  }
  User& user() { return *UserManager::user; }
  // Throws when no bubble has the type, so a missing one fails the test with an exception instead
  // of handing back a bad reference.
  const FurnitureBubbleBtn& Bubble(Type type) const {
    for (const FurnitureBubbleBtn& bubble : skins_->BubbleUIs)
      if (bubble.type == type) return bubble;
    throw std::runtime_error("no bubble");
  }
  // The furniture set is drawn as two sprites: the first one's picture names the skin shown.
  std::string Shown() const {
    for (const FurnitureSkinUI& spot : skins_->skinList)
      if (spot.type == Type::c1_furnitures) return spot.SeveralObject->Switchers[0]->renderer()->sprite();
    // An empty name matches none of the expected sprites, so a missing spot fails the comparison
    // in the test.
    return "";
  }
  // Returns false when no popup is open, which lets a caller assert that a question was really
  // asked. One frame runs after the handler so that its effects are in place before the caller
  // checks them.
  bool Answer(bool yes) {
    auto* popup = engine::FindObjectOfType<Popup_Message>();
    if (!popup) return false;
    EXPECT_TRUE(engine::CallHandler(popup, yes ? "Yes" : "No"));
    game_.Step();
    return true;
  }
  // Enters decoration mode and opens the furniture row. The mode must be closed beforehand. The
  // 0.3 s wait lets the bubbles finish growing before one is pressed. A failed ASSERT here leaves
  // only this helper, not the calling test.
  void OpenRow() {
    ASSERT_TRUE(game_.Press(skins_, "OpenUI"));
    game_.RunFor(0.3);
    ASSERT_TRUE(game_.Press(skins_, "Open_C1_Furniture"));
    game_.Step();
  }
  // The result points into the user's own list, so fetch it again after a purchase or a Load
  // instead of keeping it. Null means the skin is not owned.
  const FurnitureSkin* Owned(Type type, int index) const {
    for (const FurnitureSkin& skin : UserManager::user->FurnitureSkins)
      if (skin.type == type && skin.index == index) return &skin;
    return nullptr;
  }

  FurnitureSkinUIManager* skins_ = nullptr;
};

TEST_F(DecorationModeTest, TheLobbyButtonShowsFromTheThirdClearedQuestWithItsNewSkinDot) {
  skins_->HideMainBtn(false);
  EXPECT_TRUE(skins_->Go_MainBtnAlert->activeSelf()) << "the furniture set's later skins are new";
  // Confirms all six skins of the row, so the only mark left is the stove wall's, set next.
  for (int index = 0; index < 6; ++index) UserCV::SetConfirmNewSkin(Type::c1_furnitures, index);
  // The stove wall's quest is not cleared: its new skins do not count.
  UserCV::SetAlertNewSkin(Type::c1_stovewall, 2);
  skins_->HideMainBtn(false);
  EXPECT_TRUE(skins_->Go_MainBtn->activeSelf());
  EXPECT_FALSE(skins_->Go_MainBtnAlert->activeSelf());
  // The same kind of mark on an open set brings the dot back, which shows that the stove wall's
  // mark was ignored because of its quest.
  UserCV::SetAlertNewSkin(Type::c1_furnitures, 2);
  skins_->HideMainBtn(false);
  EXPECT_TRUE(skins_->Go_MainBtnAlert->activeSelf());
  skins_->HideMainBtn(true);
  EXPECT_FALSE(skins_->Go_MainBtn->activeSelf());
  EXPECT_FALSE(skins_->Go_MainBtnAlert->activeSelf());
  // Drops the last of the three cleared quests straight from the list, leaving two, one short of
  // what the button needs.
  user().ClearedQuestList.pop_back();
  skins_->HideMainBtn(false);
  EXPECT_FALSE(skins_->Go_MainBtn->activeSelf()) << "two cleared quests";
}

TEST_F(DecorationModeTest, BubblesShowForClearedQuestsAndTheRowCentresItsButtons) {
  ASSERT_NE(skins_, nullptr);
  // Whether the press itself succeeds does not matter; this fails only if the handler ran and the
  // row also opened.
  EXPECT_FALSE(game_.Press(skins_, "Open_C1_Furniture") && skins_->IsOpenSkinUI) << "closed mode ignores bubbles";
  engine::GameObject::Create("Pet")->AddComponent<PetAI>();
  game_.Step();
  ASSERT_TRUE(game_.Press(skins_, "OpenUI"));
  EXPECT_TRUE(skins_->IsOpenUI);
  EXPECT_TRUE(camera_->GridUIOnlyActivated);
  // The list is kept so that the same pets can be checked again after the mode is closed.
  const auto pets = engine::FindObjectsOfType<PetAI>(true);
  ASSERT_FALSE(pets.empty());
  for (PetAI* pet : pets) EXPECT_TRUE(pet->IsHide);
  game_.RunFor(0.3);
  EXPECT_EQ(Bubble(Type::c1_furnitures).Tf_Pivot->localScale().x, 1);
  EXPECT_TRUE(Bubble(Type::c1_furnitures).IsShow);
  EXPECT_EQ(Bubble(Type::c1_stovewall).Tf_Pivot->localScale().x, 0) << "quest 7 is not cleared";
  EXPECT_FALSE(Bubble(Type::c1_stovewall).IsShow);

  ASSERT_TRUE(game_.Press(skins_, "Open_C1_Furniture"));
  game_.Step();
  EXPECT_TRUE(skins_->IsOpenSkinUI);
  EXPECT_TRUE(camera_->IsBlockTouchProcess);
  EXPECT_FALSE(skins_->Go_BubbleUI->activeSelf());
  EXPECT_TRUE(skins_->Go_BubbleUIExitBtn->activeSelf());
  ASSERT_EQ(skins_->currentContainers.size(), 6u);
  // Six buttons spaced 175 apart span 875, so centring starts at -437.5: button 0 sits at -437.5,
  // button 2 at -87.5 and button 5 at 437.5.
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(skins_->currentContainers[static_cast<std::size_t>(i)]->transform()->localPosition().x,
                    175.0f * static_cast<float>(i) - 437.5f);

  // Leaving takes two steps: CloseTargetUI only empties the row, and CloseUI then ends the mode,
  // bringing back the pets and the camera's normal handling.
  ASSERT_TRUE(game_.Press(skins_, "CloseTargetUI"));
  EXPECT_TRUE(skins_->currentContainers.empty());
  ASSERT_TRUE(game_.Press(skins_, "CloseUI"));
  EXPECT_FALSE(skins_->IsOpenUI);
  for (PetAI* pet : pets) EXPECT_FALSE(pet->IsHide);
  EXPECT_FALSE(camera_->GridUIOnlyActivated);
  EXPECT_FALSE(skins_->Go_BubbleUI->activeSelf());
}

TEST_F(DecorationModeTest, APreviewIsUndoneByCancellingAndAnOwnedSkinEquipsWithASave) {
  OpenRow();
  EXPECT_EQ(skins_->EquipedIndex, 0);
  // SetSkin only previews: the picture changes while the equipped skin stays 0, which is why
  // cancelling can restore furniture_01_00.
  skins_->SetSkin(3);
  EXPECT_EQ(Shown(), "furniture_01_03");
  ASSERT_TRUE(game_.Press(skins_, "CloseTargetUI"));
  EXPECT_EQ(Shown(), "furniture_01_00");

  // Skin 1 is free and owned: confirming equips it without a question and saves.
  ASSERT_TRUE(game_.Press(skins_, "Open_C1_Furniture"));
  // Cancelling closed the row but not the mode, so the bubble could be pressed again without
  // another OpenUI.
  skins_->SetSkin(1);
  ASSERT_TRUE(game_.Press(skins_, "ConfirmBuyOrEquip"));
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr);
  EXPECT_FALSE(skins_->IsOpenSkinUI);
  EXPECT_EQ(UserManager::GetCurrentEquipIndex(Type::c1_furnitures), 1);
  EXPECT_EQ(Shown(), "furniture_01_01");
  // The test never saves by itself, so finding the entry in the stored text shows that confirming
  // wrote it.
  EXPECT_NE(engine::Prefs::GetString("User5").find("\"e\":1"), std::string::npos);
}

// Runs three purchases against one user. Each case uses a different skin index, because the skin
// bought in the first case stays owned during the later ones.
TEST_F(DecorationModeTest, BuyingASkinAsksFirstAndOpensTheCandyStoreOnAShortage) {
  struct Case {
    const char* name;
    int index, price, candy;
    bool yes;
    bool bought, store;
  };
  // With 150 candy, a price of 100 leaves 50 after a yes and 150 after a no. A price of 200 cannot
  // be paid, so even a yes keeps the 150 and opens the store.
  const Case cases[] = {
      {"yes with enough candy", 3, 100, 150, true, true, false},
      {"no", 4, 100, 150, false, false, false},
      {"too little candy", 5, 200, 150, true, false, true},
  };
  test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the lines of the previous case; otherwise the first purchase would still be found
    // when the later cases expect no report.
    test::ClearAnalytics();
    // Set again for each case, since the first purchase leaves only 50.
    user().decorationCurrency = c.candy;
    OpenRow();
    skins_->SetSkin(c.index);
    ASSERT_TRUE(game_.Press(skins_, "ConfirmBuyOrEquip"));
    ASSERT_TRUE(Answer(c.yes));
    EXPECT_EQ(Owned(Type::c1_furnitures, c.index) != nullptr, c.bought);
    EXPECT_EQ(user().decorationCurrency, c.bought ? c.candy - c.price : c.candy);
    EXPECT_EQ(engine::FindObjectOfType<Popup_Store>() != nullptr, c.store);
    EXPECT_EQ(skins_->IsOpenSkinUI, !c.bought) << "the row stays open unless bought";
    const auto lines = test::AnalyticsLines();
    // The reported id counts skins from one, so index 3 appears as skin0104. The other two cases
    // must not produce this line.
    const bool reported = std::find(lines.begin(), lines.end(), "LogEvent purchase_furniture furniture_id=skin0104") != lines.end();
    EXPECT_EQ(reported, c.bought);
    if (c.bought) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), "Resource sink candy 100 buy furnitureSkin"), lines.end());
      EXPECT_EQ(UserManager::GetCurrentEquipIndex(Type::c1_furnitures), 3);
      const std::string saved = engine::Prefs::GetString("User5");
      EXPECT_NE(saved.find("\"i\":3"), std::string::npos) << saved;
    }
    // Puts the house back for the next case: the store goes, the row is closed if no purchase
    // closed it, and the mode ends, since OpenRow starts by entering it.
    if (auto* store = engine::FindObjectOfType<Popup_Store>()) engine::Destroy(store->gameObject());
    if (skins_->IsOpenSkinUI) game_.Press(skins_, "CloseTargetUI");
    game_.Press(skins_, "CloseUI");
    game_.Step();
  }
}

// Follows a quest purchase through its two stages: buying stores the skin unequipped and takes the
// candy at once, while the later hand-over equips it. QuestBuySkin is set between the two.
TEST_F(DecorationModeTest, AQuestPurchaseIsOwnedAndSavedWithItsSpendAndEquippedAtTheHandOver) {
  user().decorationCurrency = 150;
  int next = 0;
  skins_->SetCallback([&] { ++next; });
  // The second argument selects quest mode, which opens the row directly, without OpenUI or a
  // bubble press.
  skins_->OpenTargetUI(Type::c1_furnitures, true);
  EXPECT_TRUE(skins_->IsOpenSkinUI);
  EXPECT_FALSE(skins_->Go_BubbleUIExitBtn->activeSelf()) << "the quest makes the player choose";
  skins_->SetSkin(3);
  ASSERT_TRUE(game_.Press(skins_, "ConfirmBuyOrEquip"));
  ASSERT_TRUE(Answer(true));
  ASSERT_TRUE(skins_->QuestBuySkin);
  // Owned and saved together with the lower candy, so no other save can keep one without the other.
  ASSERT_NE(Owned(Type::c1_furnitures, 3), nullptr);
  // The house already shows skin 3 although it is not equipped yet; that waits for the hand-over.
  EXPECT_FALSE(Owned(Type::c1_furnitures, 3)->equip);
  EXPECT_NE(engine::Prefs::GetString("User5").find("\"i\":3"), std::string::npos);
  EXPECT_EQ(user().decorationCurrency, 50);
  EXPECT_EQ(Shown(), "furniture_01_03");
  // A process ended now comes back with the lower candy and the skin, never one of them alone.
  UserManager::Load();
  EXPECT_EQ(user().decorationCurrency, 50);
  EXPECT_NE(Owned(Type::c1_furnitures, 3), nullptr);

  // The two waits bracket the 1.5 s delay: nothing has happened after 1.4 s, and after 1.6 s the
  // callback has run exactly once.
  game_.RunFor(1.4);
  EXPECT_EQ(next, 0);
  game_.RunFor(0.2);
  EXPECT_EQ(next, 1) << "the quest goes on 1.5 s after the row closes";

  // Counted after the purchase, so a hand-over that added the skin a second time would show up as
  // a larger list.
  const std::size_t count = user().FurnitureSkins.size();
  skins_->RealRegistredToQuestBuyItem();
  EXPECT_EQ(user().FurnitureSkins.size(), count) << "the hand-over only equips";
  EXPECT_EQ(UserManager::GetCurrentEquipIndex(Type::c1_furnitures), 3);
  EXPECT_FALSE(skins_->QuestBuySkin);
}

TEST_F(DecorationModeTest, TheFirstViewClearsANewMarkAndTheBadgeFollowsTheDiscount) {
  // The mark and the discount are both set before the row opens, so that its buttons are built
  // with them.
  UserCV::SetAlertNewSkin(Type::c1_furnitures, 4);
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  // The period is a century long, so the discount is running whenever the test is run. The rate
  // 0.3 becomes the text "-30%".
  events->Events[QuillbitEventType::DiscountFurniture] = {engine::DateTime(2000, 1, 1), engine::DateTime(2100, 1, 1), 0.3f};
  OpenRow();
  FurnitureSkinBtnContainer* button = skins_->currentContainers[4];
  EXPECT_TRUE(button->Go_Alert->activeSelf());
  EXPECT_TRUE(button->Go_Discount->activeSelf());
  EXPECT_EQ(button->Text_Discount->text(), "-30%");
  EXPECT_FALSE(skins_->currentContainers[1]->Go_Discount->activeSelf()) << "owned: no price, no badge";
  // Previewing counts as viewing: it hides the button's mark and also clears the stored one, so
  // the mark does not return when the row is opened again.
  skins_->SetSkin(4);
  EXPECT_FALSE(button->Go_Alert->activeSelf());
  EXPECT_FALSE(UserCV::IsExistNewSkin(Type::c1_furnitures, 4));
}

}  // namespace

namespace {

TEST_F(DecorationModeTest, TheRewardEffectShowsTheSkinAndIgnoresTapsForItsFirstSecondAndAHalf) {
  auto* effect = engine::Resources::Instantiate<Effect_FurnitureGetReward>(Effect_FurnitureGetReward::TemplatePath);
  ASSERT_NE(effect, nullptr);
  effect->Initialize(Type::c1_carpet2, 2);
  EXPECT_EQ(effect->Text_Furniture->text(), "Forest Carpet");
  for (const SkinButtonInformation& entry : effect->Skin_Furnitures)
    EXPECT_EQ(entry.Ps_Icon->gameObject()->activeSelf(), entry.type == Type::c1_carpet2);
  // The reference turns false once the effect is destroyed, so it can be tested afterwards, when
  // the raw pointer must no longer be used.
  engine::Ref<Effect_FurnitureGetReward> alive(effect);
  game_.RunFor(1.4);
  // The handler is found and runs even this early, so the call returns true; the tap is ignored
  // inside Touch.
  EXPECT_TRUE(engine::CallHandler(effect, "Touch"));
  game_.Step();
  EXPECT_TRUE(alive) << "too early";
  // Brings the total past 1.5 s, when the tap text shows and the next Touch closes the effect.
  game_.RunFor(0.2);
  EXPECT_TRUE(effect->Go_TapText->activeSelf());
  EXPECT_TRUE(engine::CallHandler(effect, "Touch"));
  game_.Step();
  EXPECT_FALSE(alive);
}

}  // namespace
