/*
 * Builds the popup that sells a station upgrade for gold and cash together, and runs the purchase.
 * Build creates the layout and gives the buttons handler names, which Handlers maps to methods.
 * Initialize then stores the station type, fills the labels and opens the popup. SpecialBuy asks
 * UserManager to take both currencies and finishes in a callback, while Exit closes without
 * buying. DoBuy carries the outcome to DieListener, which decides on the video suggestion and
 * destroys the object.
 */
#include "shop/Popup_UpgradeCash.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/StoreType.h"
#include "tycoon/TycoonCV.h"

namespace {

void Icon(engine::Transform* parent, const char* name, engine::Vec3 local, const char* sprite) {
  auto* icon = engine::GameObject::Create(name, parent);
  icon->transform()->SetLocalPosition(local);
  icon->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{56, 56});
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_UpgradeCash");
  auto* popup = root->AddComponent<Popup_UpgradeCash>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, "UI_UpgradeCashTitle", true);
  PopupTemplates::Text(tf, "Text_Note", {0, 130, -1}, 28, "UI_UpgradeCashNote");
  Icon(tf, "Go_RequireIcon", {-120, 60, -1}, "icon_gold");
  popup->Text_RequireValue = PopupTemplates::Text(tf, "Text_RequireValue", {30, 60, -1}, 36, {}, true);
  // The name "SpecialBuy" must match a key in Handlers, as must "Exit" below. The icons and
  // amounts that follow are children of this button, so their positions are relative to it.
  auto* buy = PopupTemplates::Button(tf, "Btn_SpecialBuy", {0, -120, -1}, popup, "SpecialBuy", "btn_common", {360, 110});
  Icon(buy->transform(), "Go_GoldIcon", {-140, 0, -1}, "icon_gold");
  popup->Text_UpgradeCurrency = PopupTemplates::Text(buy->transform(), "Text_UpgradeCurrency", {-70, 0, -1}, 30, {}, true);
  PopupTemplates::Text(buy->transform(), "Text_Plus", {0, 0, -1}, 30, {}, true)->SetText("+");
  Icon(buy->transform(), "Go_CashIcon", {50, 0, -1}, "icon_cash");
  popup->Text_CashCurrency = PopupTemplates::Text(buy->transform(), "Text_CashCurrency", {110, 0, -1}, 30, {}, true);
  PopupTemplates::Button(tf, "Btn_Close", {300, 200, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_UpgradeCash::TemplatePath, Build);

// Without a loaded profile the balance counts as 0.
int GoldHeld() { return UserManager::user ? UserManager::user->upgradeCurrency : 0; }

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

const engine::HandlerTable& Popup_UpgradeCash::Handlers() const {
  // Static because a reference is returned: the table is built on the first call and shared by
  // later ones.
  static const auto table = engine::MakeHandlers<Popup_UpgradeCash>(
      {{"SpecialBuy", &Popup_UpgradeCash::SpecialBuy}, {"Exit", &Popup_UpgradeCash::Exit}});
  return table;
}

int Popup_UpgradeCash::Price() const {
  // The level is looked up afresh on each call, so the labels, the charge and the video suggestion
  // use the price as it stands at that moment.
  return TycoonCV::TycoonUpgradePrice(MyType, UserManager::GetTycoonUpgradeLevel(MyType, false));
}

void Popup_UpgradeCash::Initialize(TycoonObjectType type, std::function<void()> buySuccessCallback) {
  MyType = type;
  // An empty callback leaves one set earlier in place.
  if (buySuccessCallback) BuySuccessCallback = std::move(buySuccessCallback);
  const int price = Price();
  const int gold = GoldHeld();
  // Held before needed: 300 gold against a price of 1000 reads "300/1000".
  SetText(Text_RequireValue, engine::Format("{0}/{1}", gold, price));
  SetText(Text_UpgradeCurrency, engine::FormatValue(gold, "N0"));
  SetText(Text_CashCurrency, engine::FormatValue(TycoonCV::TycoonUpgradePriceToCash(price), "N0"));
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_UpgradeCash::SpecialBuy() {
  const int gold = GoldHeld();
  const int cash = TycoonCV::TycoonUpgradePriceToCash(Price());
  // The callback holds a Ref rather than a bare this, because the popup may be gone when the
  // answer arrives. The amounts are captured by value, so analytics reports the sums passed to the
  // payment and not the balance left afterwards.
  UserManager::UseBothUpgradeCurrencyAndCashCurrency(gold, cash, [self = engine::Ref<Popup_UpgradeCash>(this), gold,
                                                                  cash](bool paid) {
    Popup_UpgradeCash* popup = self.get();
    if (!popup) return;
    // A refused payment opens the cash store and leaves this popup open with DoBuy still false.
    // Another press works out both amounts again.
    if (!paid) {
      FrequencyFunction::OneShotAudio("Sounds/click_common");
      PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_upgrade", popup->transform()->position().z);
      return;
    }
    FrequencyFunction::OneShotAudio("Sounds/upgrade_item");
    if (popup->BuySuccessCallback) popup->BuySuccessCallback();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      const std::string station(TycoonObjectTypeName(popup->MyType));
      analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Upgrade)),
                                  static_cast<float>(gold), "upgrade", station);
      analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)),
                                  static_cast<float>(cash), "upgrade", station);
    }
    // Must be set before Die, because DieListener reads it to tell a purchase from a plain close.
    popup->DoBuy = true;
    popup->Die();
  });
}

void Popup_UpgradeCash::Exit() { ClickAndDie(); }

void Popup_UpgradeCash::DieListener() {
  // Pairs with the AddBackKey call in Initialize.
  RemoveBackKey();
  if (!DoBuy)
    if (MainUIManager* lobby = MainUIManager::Instance())
      lobby->IntendShowVideo(GoldHeld(), TycoonCV::TycoonUpgradePriceToCash(Price()));
  engine::Destroy(gameObject());
}
