/*
 * A booster row is built from a template, filled from the profile and the tycoon tables by
 * Refresh, and filled again after each purchase that goes through. Buying is asynchronous: the
 * cash request gets a callback, which either adds one pack of boosters to the profile or opens the
 * jewel page. The list struct ties array positions to booster types, and the small package struct
 * writes one shared count to the labels of a package row.
 */
#include "shop/StoreTycoonItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/StoreType.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;

engine::GameObject* Build() {
  auto* root = PopupTemplates::NewRoot("StoreTycoonItem");
  auto* row = root->AddComponent<StoreTycoonItem>();
  engine::Transform* tf = root->transform();
  parts::Sprite(tf, "Ps_RowBack", {0, 0, 0}, {"store_row_back"}, {600, 110});
  // Refresh uses the booster type's number as the frame number, so these seven pictures must stay
  // in the order of TycoonItemType; swapping two would show the wrong icon beside a correct title.
  row->Ps_Icon = parts::Sprite(tf, "Ps_Icon", {-240, 0, -1},
                               {"icon_item_notbreak", "icon_item_doublecoin", "icon_item_immcreate", "icon_item_addpet",
                                "icon_item_addtime", "icon_item_cureall", "icon_item_cureone"},
                               {90, 90});
  row->Text_Title = PopupTemplates::Text(tf, "Text_Title", {-60, 20, -1}, 30, {}, true);
  // Frame 0 is the off badge and frame 1 the on badge, the order Refresh counts on when it picks a
  // frame from the owned count.
  row->Ps_CountBack = parts::Sprite(tf, "Ps_CountBack", {-200, -35, -2}, {"badge_count_off", "badge_count_on"}, {50, 34});
  row->Text_CurrentCount = PopupTemplates::Text(row->Ps_CountBack->transform(), "Text_CurrentCount", {0, 0, -1}, 22, {}, true);
  row->Text_Count = PopupTemplates::Text(tf, "Text_Count", {-60, -25, -1}, 24);
  auto* buy = PopupTemplates::Button(tf, "Btn_Buy", {200, 0, -1}, row, "Buy", "btn_common", {160, 70});
  parts::Sprite(buy->transform(), "Go_GemIcon", {-45, 0, -1}, {"icon_cash"}, {36, 36});
  row->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {15, 0, -1}, 28, {}, true);
  auto* info = parts::Group(tf, "Btn_Info", {-285, 35, -2});
  row->infoBtn = info->AddComponent<TycoonItemInfoBtn>();
  // The press goes to the info component and not to the row, which is why Refresh has to hand the
  // booster type on to infoBtn.
  info->AddComponent<engine::ui::Button>("btn_info", engine::Vec2{36, 36})->SetHandler(row->infoBtn, "OpenInformation");
  return root;
}
ENGINE_TEMPLATE(StoreTycoonItem::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& StoreTycoonItem::Handlers() const {
  static const auto table = engine::MakeHandlers<StoreTycoonItem>({{"Buy", &StoreTycoonItem::Buy}});
  return table;
}

// Everything shown is read again from the profile and the tables, so calling this repeatedly is
// harmless. MyType is set here and later decides what Buy charges for and adds, so a row needs a
// Refresh before it can sell the right booster.
void StoreTycoonItem::Refresh(TycoonItemType type) {
  MyType = type;
  if (infoBtn) infoBtn->MyType = type;
  const int owned = UserManager::GetTycoonItemCount(type);
  if (Text_Title) Text_Title->SetText(TycoonCV::ItemName(type));
  if (Ps_Icon) Ps_Icon->SetFrame(static_cast<int>(type));
  if (Text_CurrentCount) Text_CurrentCount->SetText(std::to_string(owned));
  if (Ps_CountBack) Ps_CountBack->SetFrame(owned > 0 ? 1 : 0);
  if (Text_Count) Text_Count->SetText(engine::Format(Localization::Get("Counting"), TycoonCV::ItemSellingCount));
  // The price is for the whole pack: Buy charges it once and adds ItemSellingCount boosters.
  if (Text_Price) Text_Price->SetText(engine::FormatValue(TycoonCV::GetItemPrice(type), "N0"));
}

void StoreTycoonItem::Buy() {
  UserManager::UseCashCurrency(
      TycoonCV::GetItemPrice(MyType),
      [self = engine::Ref<StoreTycoonItem>(this)](bool bought) {
        StoreTycoonItem* row = self.get();
        if (!row) return;
        if (!bought) {
          FrequencyFunction::OneShotAudio("Sounds/click_common");
          // The store's own top layer, so the jewel page opens over the store itself.
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "", PopupAdministrator::NoPopupLayer);
          return;
        }
        FrequencyFunction::OneShotAudio("Sounds/button_buy");
        // The boosters are added before Refresh, because Refresh reads the owned count from the
        // profile and would otherwise show the old number and badge.
        UserManager::AddTycoonItem(row->MyType, "buy", "purchase_booster", TycoonCV::ItemSellingCount);
        row->Refresh(row->MyType);
        Popup_TycoonItemPurchase::LogPurchase(row->MyType);
      },
      transform()->position().z - 50, true);
}

// The array index is cast straight to the booster type, so index 2 always becomes the type with
// value 2. Empty places are skipped without shifting the rows after them.
void StoreTycoonItemInfo::Initialize() {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (!items[i]) continue;
    items[i]->gameObject()->SetActive(true);
    items[i]->Refresh(static_cast<TycoonItemType>(i));
  }
}

void StoreTycoonItemInfo::Build(engine::Transform* parent) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    items[i] = engine::Resources::Instantiate<StoreTycoonItem>(StoreTycoonItem::TemplatePath);
    if (!items[i]) continue;
    items[i]->transform()->SetParent(parent, false);
    // The position comes from the index: row 0 sits at y 0, row 1 at -120 and row 6 at -720. A
    // template that fails to load therefore leaves a gap instead of moving the later rows up.
    items[i]->transform()->SetLocalPosition({0, -120.0f * i, -1});
  }
}

void StorePackageInTycoonItemInfo::SetActive(bool state) {
  if (Go_Parent) Go_Parent->SetActive(state);
}

// A package holds the same number of each of its four boosters, so one text serves all the labels:
// a count of 5 gives "x5" everywhere.
void StorePackageInTycoonItemInfo::SetInfo(int itemCount) {
  if (!Go_Parent) return;
  const std::string text = "x" + engine::FormatValue(itemCount, "N0");
  for (engine::TextMesh* counter : {Text_NotBreakCount, Text_ImmCreateCount, Text_DoubleCurrencyCount, Text_CureAllCount})
    if (counter) counter->SetText(text);
}
