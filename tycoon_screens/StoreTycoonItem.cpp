#include "tycoon_screens/StoreTycoonItem.h"

#include "engine/Handlers.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shop/StoreType.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonItemSettingUI.h"

const engine::HandlerTable& StoreTycoonItem::Handlers() const {
  static const auto table =
      engine::MakeHandlers<StoreTycoonItem>({{"Buy", &StoreTycoonItem::Buy}});
  return table;
}

void StoreTycoonItem::Refresh(TycoonItemType type) {
  MyType = type;
  if (infoBtn) infoBtn->MyType = type;
  const int value = static_cast<int>(type);
  if (Text_Title) Text_Title->SetText(TycoonCV::ItemName(type));
  if (Ps_Icon) Ps_Icon->SetFrame(value);
  const int owned = UserManager::GetTycoonItemCount(type);
  if (Text_CurrentCount) Text_CurrentCount->SetText(std::to_string(owned));
  if (Ps_CountBack) Ps_CountBack->SetFrame(owned > 0 ? 1 : 0);
  if (Text_Count) Text_Count->SetText(engine::Format(Localization::Get("Counting"), TycoonCV::ItemSellingCount));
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
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "", PopupAdministrator::NoPopupLayer);
          return;
        }
        FrequencyFunction::OneShotAudio("Sounds/button_buy");
        UserManager::AddTycoonItem(row->MyType, "buy", "purchase_booster", TycoonCV::ItemSellingCount);
        row->Refresh(row->MyType);
        Popup_TycoonItemPurchase::LogPurchase(row->MyType);
      },
      transform()->position().z - 50, true);
}
