/*
 * Runs two booster popups: one sells a pack for cash currency, the other only shows a name and
 * description. In the purchase popup, Initialize stores the booster and the caller's callback, Buy
 * asks UserManager for the payment, and the payment's callback grants the pack and logs it, or
 * opens the store. Buy's outcome and Exit both restore the currency bar, answer through Answer and
 * then die. The answered_ flag is what they share: once it is set, later presses and late payment
 * results do nothing.
 */
#include "tycoon_screens/Popup_TycoonItemPurchase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "profile/CurrencyType.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/LiveOpsManager.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StoreType.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;

// The booster icons, by booster value.
#define BOOSTER_ICONS                                                                                      \
  {"icon_item_notbreak", "icon_item_doublecoin", "icon_item_immcreate", "icon_item_addpet", "icon_item_addtime", \
   "icon_item_cureall", "icon_item_cureone"}

engine::GameObject* BuildPurchase() {
  auto* root = PopupTemplates::Root("Popup_TycoonItemPurchase");
  auto* popup = root->AddComponent<Popup_TycoonItemPurchase>();
  engine::Transform* tf = root->transform();
  // SetFrame later receives the booster's enum value as an index into this icon list, so the list
  // order must follow TycoonItemType. Value 1, for example, shows icon_item_doublecoin.
  popup->Ps_Icon = parts::Sprite(tf, "Ps_Icon", {0, 90, -1}, BOOSTER_ICONS, {120, 120});
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 190, -1}, 40, {}, true);
  popup->Text_Note = PopupTemplates::Text(tf, "Text_Note", {0, -10, -1}, 26);
  popup->Text_Count = PopupTemplates::Text(tf, "Text_Count", {80, 60, -1}, 34, {}, true);
  // The badge and its text sit under one group, so SetDiscountIcon hides both by switching that
  // single object.
  auto* discount = parts::Group(tf, "Go_Discount", {-100, 140, -2});
  discount->AddComponent<engine::ui::PackedSprite>("badge_discount", engine::Vec2{90, 50});
  popup->Go_Discount = discount;
  popup->Text_Discount = PopupTemplates::Text(discount->transform(), "Text_Discount", {0, 0, -1}, 24, {}, true);
  auto* buy = PopupTemplates::Button(tf, "Btn_Buy", {0, -140, -1}, popup, "Buy");
  parts::Sprite(buy->transform(), "Go_GemIcon", {-60, 0, -1}, {"icon_cash"}, {44, 44});
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, 0, -1}, 32, {}, true);
  PopupTemplates::Button(tf, "Btn_Close", {300, 200, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_TycoonItemPurchase::TemplatePath, BuildPurchase);

engine::GameObject* BuildInformation() {
  auto* root = PopupTemplates::Root("Popup_TycoonItemInformation");
  auto* popup = root->AddComponent<Popup_TycoonItemInformation>();
  engine::Transform* tf = root->transform();
  popup->Ps_Icon = parts::Sprite(tf, "Ps_Icon", {0, 70, -1}, BOOSTER_ICONS, {120, 120});
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 190, -1}, 40, {}, true);
  popup->Text_Note = PopupTemplates::Text(tf, "Text_Note", {0, -60, -1}, 26);
  PopupTemplates::Button(tf, "Btn_Close", {300, 200, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_TycoonItemInformation::TemplatePath, BuildInformation);

// Reads the world z that the bar and follow-up popups are offset from. Subtracting moves them the
// same way children here are stacked over their parents, so the bar at z - 20 lies between this
// popup and a store opened at z - 50. The const_cast only serves to reach transform() from a const
// pointer.
float ZOf(const engine::Component* component) {
  return const_cast<engine::Component*>(component)->transform()->position().z;
}

}  // namespace

// These strings are analytics identifiers, so changing one splits the recorded data for that
// booster.
std::string Popup_TycoonItemPurchase::PurchaseEventName(TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak:
      return "purchase_item_protection";
    case TycoonItemType::DoubleUpgradeCurrency:
      return "purchase_item_doublecoins";
    case TycoonItemType::ImmediatelyCreate:
      return "purchase_item_instantcomplete";
    case TycoonItemType::AddCustomer:
      return "purchase_item_addpet";
    case TycoonItemType::AddTime:
      return "purchase_item_addtime";
    case TycoonItemType::CureAll:
      return "purchase_item_specialtreats";
    default:
      return "";
  }
}

// Static, with everything derived from the type, so it works without an open popup. The price is
// read again from TycoonCV rather than passed in, and without an analytics manager nothing is
// logged.
void Popup_TycoonItemPurchase::LogPurchase(TycoonItemType type) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  const std::string name = PurchaseEventName(type);
  analytics->LogEvent("purchase_item_complete", "item_name", ExternalCV::AnalyticsTycoonitemId(static_cast<int>(type)));
  analytics->LogEvent(name);
  // The leading true goes with currency being spent; the section reward, where currency is gained,
  // passes false. The amount is the price of the pack, not the number of boosters in it.
  analytics->GA_ResourceEvent(true, "jewel", static_cast<float>(TycoonCV::GetItemPrice(type)), "buy", name);
}

const engine::HandlerTable& Popup_TycoonItemPurchase::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_TycoonItemPurchase>(
      {{"Buy", &Popup_TycoonItemPurchase::Buy}, {"Exit", &Popup_TycoonItemPurchase::Exit}});
  return table;
}

// Must run before the popup can be used, since Buy reads MyType and the answer goes to
// BuyCallback. An empty callback is allowed, because Answer checks it before calling.
void Popup_TycoonItemPurchase::Initialize(TycoonItemType type, std::function<void(bool)> buyCallback) {
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    // The bar is moved to this popup's depth and cut down to cash, the currency spent here.
    // SetTopInfoBarLayer has to undo this on each way out.
    bar->SetLayer(ZOf(this) - 20);
    bar->Open({CurrencyType::Cash}, false);
  }
  MyType = type;
  BuyCallback = std::move(buyCallback);
  if (Ps_Icon) Ps_Icon->SetFrame(static_cast<int>(type));
  if (Text_Title) Text_Title->SetText(TycoonCV::ItemPackName(type));
  if (Text_Note) Text_Note->SetText(TycoonCV::ItemDescription(type));
  if (Text_Price) Text_Price->SetText(engine::FormatValue(TycoonCV::GetItemPrice(type), "N0"));
  if (Text_Count) Text_Count->SetText(engine::Format("x{0}", TycoonCV::ItemSellingCount));
  SetDiscountIcon();
  // The back key runs the same Exit as the close button, so leaving that way also answers the
  // caller with false.
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_TycoonItemPurchase::SetDiscountIcon() {
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  // A missing event manager counts as no discount. The text below may use events without its own
  // null check because running is true only when the pointer is set.
  const bool running = events && events->IsAvailable(QuillbitEventType::DiscountItem);
  if (Go_Discount) Go_Discount->SetActive(running);
  if (running && Text_Discount) Text_Discount->SetText(events->GetEventValueText(QuillbitEventType::DiscountItem));
}

void Popup_TycoonItemPurchase::SetTopInfoBarLayer() {
  TopInfoBar* bar = TopInfoBar::Instance();
  if (!bar) return;
  // Without a LiveOpsManager the bar goes back to what it showed before. With one, its three
  // currencies and its layer are set explicitly instead.
  if (!LiveOpsManager::Instance()) {
    bar->ShowPastType();
    return;
  }
  bar->Open({CurrencyType::GamePlay, CurrencyType::Upgrade, CurrencyType::Cash}, false);
  bar->SetLayer(-200);
}

void Popup_TycoonItemPurchase::Answer(bool bought) {
  if (answered_) return;
  // The flag is set before the callback runs, so a callback that leads back into this popup can't
  // trigger a second answer.
  answered_ = true;
  if (BuyCallback) BuyCallback(bought);
}

// Nothing is granted here directly; the outcome arrives in the callback, which may run after the
// popup has gone. That is why it holds a Ref and tests it before touching any member.
void Popup_TycoonItemPurchase::Buy() {
  if (answered_) return;
  const int price = TycoonCV::GetItemPrice(MyType);
  UserManager::UseCashCurrency(
      price,
      [self = engine::Ref<Popup_TycoonItemPurchase>(this)](bool bought) {
        Popup_TycoonItemPurchase* popup = self.get();
        if (!popup || popup->answered_) return;
        if (bought) {
          FrequencyFunction::OneShotAudio("Sounds/button_buy");
          // The pack size comes from the same ItemSellingCount that Text_Count displayed, so the
          // player receives the number shown.
          UserManager::AddTycoonItem(popup->MyType, "buy", "purchase_booster", TycoonCV::ItemSellingCount);
          LogPurchase(popup->MyType);
          SetTopInfoBarLayer();
        } else {
          FrequencyFunction::OneShotAudio("Sounds/click_common");
          // The bar is restored before the store opens, so this popup's layer and cash-only setup
          // are already gone when the store appears. The store's depth is taken from this popup
          // while it still exists.
          SetTopInfoBarLayer();
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "", ZOf(popup) - 50);
        }
        // The caller hears the result before the popup starts to die. A failed payment answers
        // false even though the store has just been opened.
        popup->Answer(bought);
        popup->Die(true);
      },
      ZOf(this) - 50, true);
}

// After an answer this does nothing, so a close press while the popup is dying neither plays the
// sound nor restores the bar again.
void Popup_TycoonItemPurchase::Exit() {
  if (answered_) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  SetTopInfoBarLayer();
  Answer(false);
  Die(true);
}

void Popup_TycoonItemPurchase::DieListener() { RemoveBackKeyAndDestroy(); }

const engine::HandlerTable& Popup_TycoonItemInformation::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_TycoonItemInformation>({{"Exit", &Popup_TycoonItemInformation::Exit}});
  return table;
}

// Unlike the purchase popup this takes no back key and leaves the currency bar alone, so closing
// has nothing to give back.
void Popup_TycoonItemInformation::Initialize(TycoonItemType type) {
  if (Ps_Icon) Ps_Icon->SetFrame(static_cast<int>(type));
  if (Text_Title) Text_Title->SetText(TycoonCV::ItemName(type));
  if (Text_Note) Text_Note->SetText(TycoonCV::ItemDescription(type));
  OpenPopup(true, true, nullptr);
}

void Popup_TycoonItemInformation::Exit() { ClickAndDie(); }

// Destroys the object directly because Initialize registered no back key to remove.
void Popup_TycoonItemInformation::DieListener() { engine::Destroy(gameObject()); }
