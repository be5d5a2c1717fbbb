// The store's scene: the tab row, the close button, the scroll list and every slot a page can show
// (each made once, hidden, and laid out by the store).
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "shell/PopupTemplates.h"
#include "shop/Popup_Store.h"
#include "shop/StoreCurrencyCounter.h"
#include "shop/StoreFreeVideoItem.h"
#include "shop/StorePackageItem.h"
#include "shop/StorePurchasingItem.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon_screens/StoreTycoonItem.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::ui::PackedSprite;

// The store is drawn at 0.8, so its list spans 1600 local units of a 1280-wide screen.
constexpr float kStoreScale = 0.8f;
// Fits LayOut's spacing: at an interval of 360 a 330-wide slot leaves a gap of 30. Two half slots
// at y 185 and -185 reach from 350 to 20 and from -20 to -350, which together is the 700 of a
// whole slot.
constexpr Vec2 kHalfSlot{330, 330};
constexpr Vec2 kWholeSlot{330, 700};

PackedSprite* Sprite(Transform* parent, std::string name, Vec3 local, std::string sprite, Vec2 size) {
  auto* object = GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  return object->AddComponent<PackedSprite>(std::move(sprite), size);
}

// A sprite whose frames are the seven boosters, picked by the booster's value.
PackedSprite* BoosterIcon(Transform* parent, std::string name, Vec3 local, Vec2 size) {
  PackedSprite* icon = Sprite(parent, std::move(name), local, "icon_booster_0", size);
  std::vector<std::string> frames;
  // Frame i must be the picture of the booster whose enum value is i, because PackageRow passes
  // the value straight to SetFrame.
  for (int i = 0; i < 7; ++i) frames.push_back("icon_booster_" + std::to_string(i));
  icon->AddAnimation({"boosters", frames});
  icon->PlayAnim(0);
  return icon;
}

GameObject* Alert(Transform* parent, Vec3 local) {
  return Sprite(parent, "Go_Alert", local, "icon_alert", {40, 40})->gameObject();
}

// A tab: its back has two states (0 not selected, 1 selected), its label and alert dot sit on it.
engine::ui::Button* Tab(Transform* parent, const char* name, float x, Popup_Store* store, const char* handler,
                        const char* key) {
  auto* button = PopupTemplates::Button(parent, name, {x, 0, 0}, store, handler, "btn_storetab_off", {220, 90});
  // The order of these two calls gives the animation numbers: off becomes 0 and on becomes 1,
  // which SetMenuBtnState plays.
  button->AddAnimation({"off", {"btn_storetab_off"}});
  button->AddAnimation({"on", {"btn_storetab_on"}});
  PopupTemplates::Text(button->transform(), "Text_Tab", {0, 0, -1}, 30, key, true);
  return button;
}

// The fading group of a slot: every sprite and text under it.
template <typename T>
T* Slot(Transform* store, std::string name, Vec2 size, InAppUISize uiSize) {
  auto* object = GameObject::Create(std::move(name), store);
  auto* slot = object->AddComponent<T>();
  // LayOut reads this to decide between a whole column and half of one, so it must match the size
  // passed in for the back sprite.
  slot->UISize = uiSize;
  Sprite(object->transform(), "Ps_Back", {0, 0, 1}, uiSize == InAppUISize::Package ? "store_slot_package" : "store_slot",
         size);
  return slot;
}

// Takes a snapshot of the children, so it has to run after the slot is complete; a sprite or text
// added later would be left out of the lists.
void CollectFaders(UIAlphaController* slot) {
  slot->packedSprites = slot->gameObject()->GetComponentsInChildren<PackedSprite>(true);
  slot->textMeshPros = slot->gameObject()->GetComponentsInChildren<engine::TextMesh>(true);
}

StoreCurrencyCounter* Counter(Transform* parent, Vec3 local, InAppItemType currency, int index, bool package,
                              bool freeVideo) {
  auto* object = GameObject::Create("StoreCurrencyCounter", parent);
  object->transform()->SetLocalPosition(local);
  // The text first, so its font is in place before the counter measures it.
  engine::TextMesh* text = PopupTemplates::Text(object->transform(), "Text_RewardCount", {20, 0, -1}, 36, {}, true);
  // The icon's picture hangs left of its node, so that at the text's edge it ends where the text begins.
  Transform* icon = GameObject::Create("Tf_TopIcon", object->transform())->transform();
  icon->SetLocalPosition({0, 0, -1});
  // The picture is 48 wide and centred at -28, so its right edge lies 4 units left of Tf_TopIcon.
  // Moving that node moves the picture with it.
  Sprite(icon, "Ps_TopIcon", {-28, 0, 0}, currency == InAppItemType::Cash ? "icon_cash" : "icon_candy", {48, 48});
  auto* counter = object->AddComponent<StoreCurrencyCounter>();
  counter->CurrencyType = currency;
  counter->product_index = index;
  counter->IsPackage = package;
  counter->IsFreeVideo = freeVideo;
  counter->Text_RewardCount = text;
  counter->Tf_TopIcon = icon;
  return counter;
}

// The price button of a product row; its scene text stands until the store's price arrives.
void PriceButton(StorePurchasingItem* row, float y) {
  // The row is the button's target, so the handler name is looked up there and not in the store.
  auto* buy = PopupTemplates::Button(row->transform(), "Btn_Purchase", {0, y, -1}, row, "Purchase", "btn_price", {240, 80});
  row->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {0, 0, -1}, 30, {}, true);
  row->Text_Price->SetText("-");
}

// Makes one currency row. The index serves three ends: it names the object, picks the picture
// (cash with index 2 gives Row_Cash2 and store_cash_2) and, with the type, is the key PageSlots
// searches by.
StorePurchasingItem* PackRow(Transform* store, Popup_Store* parent, InAppItemType type, int index) {
  const bool cash = type == InAppItemType::Cash;
  auto* row = Slot<StorePurchasingItem>(store, std::string(cash ? "Row_Cash" : "Row_Candy") + std::to_string(index),
                                        kHalfSlot, InAppUISize::Normal);
  row->ItemType = type;
  row->product_index = index;
  row->Parent = parent;
  Sprite(row->transform(), "Ps_Icon", {0, 50, -1},
         std::string(cash ? "store_cash_" : "store_candy_") + std::to_string(index), {160, 120});
  Counter(row->transform(), {0, -40, -1}, type, index, false, false);
  PriceButton(row, -115);
  return row;
}

// Bundles with boosters show the booster block; the pet bundles show their pet's picture instead.
StorePackageItem* PackageRow(Transform* store, Popup_Store* parent, int index) {
  auto* row = Slot<StorePackageItem>(store, "Row_Package" + std::to_string(index), kWholeSlot, InAppUISize::Package);
  row->ItemType = InAppItemType::Package;
  row->product_index = index;
  row->Parent = parent;
  Transform* tf = row->transform();
  row->Text_Name = PopupTemplates::Text(tf, "Text_Name", {0, 300, -1}, 34, {}, true);
  Sprite(tf, "Ps_Icon", {0, 170, -1}, "store_package_" + std::to_string(index), {240, 180});
  // The same two indices are singled out in Popup_Store::Purchase, which opens an offer for them;
  // change both places together.
  const bool pet = index == 5 || index == 6;
  const InAppItemType currency = index >= 4 ? InAppItemType::Candy : InAppItemType::Cash;
  Counter(tf, {0, 40, -1}, currency, index, true, false);
  if (pet) {
    row->Go_SpecialPackageItem = Sprite(tf, "Go_SpecialPackageItem", {0, -110, -1}, "store_pet_" + std::to_string(index),
                                        {220, 200})
                                     ->gameObject();
  } else {
    auto* block = GameObject::Create("Go_Parent", tf);
    block->transform()->SetLocalPosition({0, -110, -1});
    row->itemInfo.Go_Parent = block;
    // The texts do not exist yet, so the table holds the address of each field and the loop stores
    // the new text through it.
    struct Counted {
      const char* name;
      engine::TextMesh** text;
      TycoonItemType type;
    };
    const Counted counters[] = {
        {"Text_NotBreakCount", &row->itemInfo.Text_NotBreakCount, TycoonItemType::NotBreak},
        {"Text_ImmCreateCount", &row->itemInfo.Text_ImmCreateCount, TycoonItemType::ImmediatelyCreate},
        {"Text_DoubleCurrencyCount", &row->itemInfo.Text_DoubleCurrencyCount, TycoonItemType::DoubleUpgradeCurrency},
        {"Text_CureAllCount", &row->itemInfo.Text_CureAllCount, TycoonItemType::CureAll}};
    // Places the four boosters in a grid of two by two: even i goes left, and the first two go to
    // the upper row. For i = 2 the cell is (-75, -50), with the icon at (-105, -50) and the count
    // at (-45, -70).
    for (int i = 0; i < 4; ++i) {
      const float x = (i % 2 == 0) ? -75.0f : 75.0f;
      const float y = (i < 2) ? 50.0f : -50.0f;
      BoosterIcon(block->transform(), std::string("Ps_Booster") + std::to_string(i), {x - 30, y, 0}, {70, 70})
          ->SetFrame(static_cast<int>(counters[i].type));
      *counters[i].text = PopupTemplates::Text(block->transform(), counters[i].name, {x + 30, y - 20, -1}, 28, {}, true);
    }
  }
  // Low in the slot but inside it: 80 high at -290, the button ends at -330, and the whole slot
  // reaches to -350.
  PriceButton(row, -290);
  return row;
}

StoreFreeVideoItem* FreeVideoSlot(Transform* store, Popup_Store* parent, bool cash) {
  auto* slot = Slot<StoreFreeVideoItem>(store, cash ? "Slot_CashFreeVideo" : "Slot_CandyFreeVideo", kHalfSlot,
                                        InAppUISize::Normal);
  slot->IsCashFreeBtn = cash;
  slot->Parent = parent;
  Transform* tf = slot->transform();
  auto* button = PopupTemplates::Button(tf, "Btn_ShowVideo", {0, -115, -1}, slot, "ShowVideo", "btn_price", {240, 80});
  slot->Ps_BtnBack = button;
  slot->ShowVideoText = PopupTemplates::Text(button->transform(), "ShowVideoText", {20, 0, -1}, 30, "UI_StoreFreeVideo", true)
                            ->gameObject();
  slot->ShowVideoIcon = Sprite(button->transform(), "ShowVideoIcon", {-80, 0, -1}, "icon_video", {50, 40})->gameObject();
  // Shares the button with the text and the icon; z -2 puts it in front of both.
  slot->Text_Timer = PopupTemplates::Text(button->transform(), "Text_Timer", {0, 0, -2}, 30, {}, true);
  Sprite(tf, "Ps_Icon", {0, 50, -1}, cash ? "store_cash_free" : "store_candy_free", {160, 120});
  Counter(tf, {0, -40, -1}, cash ? InAppItemType::Cash : InAppItemType::Candy, 0, false, true);
  slot->Go_Alert = Alert(tf, {140, 140, -2});
  return slot;
}

StoreItemUIEffectController* MoreSlot(Transform* store, Popup_Store* parent) {
  auto* slot = Slot<StoreItemUIEffectController>(store, "Slot_More", kHalfSlot, InAppUISize::Normal);
  // The press goes straight to the store's MoreList, so this slot needs no class of its own and no
  // link to the store.
  auto* button = PopupTemplates::Button(slot->transform(), "Btn_More", {0, 0, -1}, parent, "MoreList", "btn_store_more",
                                        {300, 300});
  PopupTemplates::Text(button->transform(), "Text_More", {0, 0, -1}, 34, "UI_StoreMore", true);
  return slot;
}

// The index only goes into the object's name. The texts are left blank here, and the row's place
// on the page is its place in _storeTycoonItem.items.
StoreTycoonItem* BoosterRow(Transform* store, int index) {
  auto* row = Slot<StoreTycoonItem>(store, "Row_Booster" + std::to_string(index), kHalfSlot, InAppUISize::Normal);
  Transform* tf = row->transform();
  row->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 130, -1}, 30, {}, true);
  row->Ps_Icon = BoosterIcon(tf, "Ps_Icon", {0, 40, -1}, {120, 120});
  row->Ps_CountBack = Sprite(tf, "Ps_CountBack", {100, 90, -1}, "store_countback_none", {60, 40});
  row->Ps_CountBack->AddAnimation({"count", {"store_countback_none", "store_countback_some"}});
  row->Ps_CountBack->PlayAnim(0);
  row->Text_CurrentCount = PopupTemplates::Text(tf, "Text_CurrentCount", {100, 90, -2}, 26, {}, true);
  row->Text_Count = PopupTemplates::Text(tf, "Text_Count", {0, -50, -1}, 28, {}, true);
  auto* price = Sprite(tf, "Ps_Price", {0, -115, -1}, "btn_price", {240, 80});
  row->Text_Price = PopupTemplates::Text(price->transform(), "Text_Price", {0, 0, -1}, 30, {}, true);
  return row;
}

// Assembles the store in an order the later steps depend on: the component first, as buttons and
// slots need its pointer, then the tabs and the list, then the slots, and last a pass over all
// slots once they are complete.
GameObject* Build() {
  GameObject* root = PopupTemplates::NewRoot("Popup_Store");
  root->transform()->SetLocalScale({kStoreScale, kStoreScale, 1});
  auto* store = root->AddComponent<Popup_Store>();
  Transform* tf = root->transform();
  Sprite(tf, "Ps_Background", {0, 0, 10}, "store_background", {1800, 1000});
  PopupTemplates::Button(tf, "Btn_Exit", {740, 400, -5}, store, "Exit", "btn_close", {90, 90});

  // Right of the currency bar, which keeps the top left.
  auto* tabs = GameObject::Create("Go_Tabs", tf);
  // SetMenuBtnLocalPosition sets a tab's y to 0 or -30, which counts from this node; the row as a
  // whole is therefore moved here. Tabs 220 wide at steps of 240 leave gaps of 20.
  tabs->transform()->SetLocalPosition({150, 400, -5});
  auto* cash = Tab(tabs->transform(), "Btn_CashTab", 0, store, "OpenCashCurrency", "UI_StoreTabCash");
  auto* booster = Tab(tabs->transform(), "Btn_BoosterTab", 240, store, "OpenTycoonItem", "UI_StoreTabBooster");
  auto* candy = Tab(tabs->transform(), "Btn_CandyTab", 480, store, "OpenDecorationCurrency", "UI_StoreTabCandy");
  store->Tf_CashBtn = cash->transform();
  store->Ps_CashBtn = cash;
  store->Tf_BoosterBtn = booster->transform();
  store->Ps_BoosterBtn = booster;
  store->Tf_CandyBtn = candy->transform();
  store->Ps_CandyBtn = candy;
  store->Go_CashAlert = Alert(cash->transform(), {95, 35, -2});
  store->Go_CashAlert->SetName("Go_CashAlert");
  store->Go_CandyAlert = Alert(candy->transform(), {95, 35, -2});
  store->Go_CandyAlert->SetName("Go_CandyAlert");
  store->Go_DiscountItem = Sprite(booster->transform(), "Go_DiscountItem", {90, 45, -2}, "store_discount", {110, 70})
                               ->gameObject();
  store->Text_DiscountItem = PopupTemplates::Text(store->Go_DiscountItem->transform(), "Text_DiscountItem", {0, 0, -1}, 16);

  auto* list = GameObject::Create("ScList", tf);
  store->ScList = list->AddComponent<engine::ui::ScrollList>(engine::ui::ListOrientation::Horizontal);
  // FitListToScreen later replaces the width and keeps this height. The row is centred at -20, so
  // a whole slot runs from 330 to -370 and fits into the 760, which reaches from 380 to -380.
  store->ScList->SetViewableArea(1600, 760);
  // The list holds one row, the page: it is as wide as the page's closed columns.
  auto* container = GameObject::Create("Tf_Container");
  container->AddComponent<engine::ui::ListItem>(Vec2{1600, 760});
  store->ScList->AddItem(container->GetComponent<engine::ui::ListItem>());
  store->Tf_Container = container->transform();
  // Without a target, a press on it calls nothing in the store. At z 2 it lies behind the slots,
  // whose backs are at z 1, and LayOut stretches it over a scrolling page.
  store->BlockedBtn = PopupTemplates::Button(container->transform(), "BlockedBtn", {0, 0, 2}, nullptr, "", "store_blocked",
                                             {1600, 760});
  store->BlockedBtn->SetAlpha(0);

  // Starts under the store, as on a page that needs no scrolling. LayOut moves it into the
  // container or back as pages change.
  store->Tf_ItemsParent = GameObject::Create("Tf_ItemsParent", tf)->transform();
  store->Tf_ItemsParent->SetLocalPosition({0, -20, 0});

  // Pushed in display order: PageSlots passes the list on in the same order, and six rows fill
  // three columns.
  for (int i = 0; i < 6; ++i) store->_storeTycoonItem.items.push_back(BoosterRow(tf, i));
  store->moreListBtn = MoreSlot(tf, store);
  store->cashFreeVideoBtn = FreeVideoSlot(tf, store, true);
  store->candyFreeVideoBtn = FreeVideoSlot(tf, store, false);
  // Packages count from 1 but the currency rows below from 0; PageSlots compares these numbers
  // with the page lists, so a shift by one would leave out or swap products.
  for (int i = 1; i <= 6; ++i) store->storePurchasingItems.push_back(PackageRow(tf, store, i));
  for (int i = 0; i < 5; ++i) store->storePurchasingItems.push_back(PackRow(tf, store, InAppItemType::Cash, i));
  for (int i = 0; i < 5; ++i) store->storePurchasingItems.push_back(PackRow(tf, store, InAppItemType::Candy, i));
  // Runs after every slot has been made and listed, since AllSlots sees only what is in the
  // store's fields. Each slot then stays hidden until a page change switches it on.
  for (StoreItemUIEffectController* slot : store->AllSlots()) {
    CollectFaders(slot);
    slot->gameObject()->SetActive(false);
  }
  return root;
}
ENGINE_TEMPLATE(Popup_Store::TemplatePath, Build);

}  // namespace
