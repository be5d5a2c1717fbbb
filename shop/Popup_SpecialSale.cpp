/*
 * Sells the timed package and counts down to the end of the offer. Initialize fills in the
 * contents, asks the purchase service for the price and starts the countdown from the stored end
 * date. The remaining seconds live in a member that the coroutine, the timer text and the return
 * from a pause share. Buy passes its result to PurchaseCallback, which on success ends the offer
 * and closes the popup, while Exit closes it with the offer left running.
 */
#include "shop/Popup_SpecialSale.h"

#include <algorithm>

#include <string>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/Utilities.h"
#include "shop/InAppItemCV.h"
#include "shop/InAppPurchaseService.h"
#include "shop/OfferClock.h"

namespace {

// Spaces four icons evenly around the centre: slots 0 to 3 land at x = -210, -70, 70 and 210. The
// count sits 30 units right of its icon and 50 below it.
engine::TextMesh* Item(engine::Transform* parent, int slot, const char* sprite) {
  const float x = -210 + 140.f * static_cast<float>(slot);
  auto* icon = engine::GameObject::Create(std::string("Go_ItemIcon") + std::to_string(slot), parent);
  icon->transform()->SetLocalPosition({x, -10, -1});
  icon->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{90, 90});
  return PopupTemplates::Text(parent, "Text_ItemCount" + std::to_string(slot), {x + 30, -60, -2}, 28, {}, true);
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_SpecialSale");
  auto* popup = root->AddComponent<Popup_SpecialSale>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 230, -1}, 44, "UI_InappPackageName0", true);
  auto* badge = engine::GameObject::Create("Go_Discount", tf);
  badge->transform()->SetLocalPosition({300, 180, -2});
  badge->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{110, 110});
  popup->Go_Discount = badge;
  popup->Text_DiscountPercent = PopupTemplates::Text(badge->transform(), "Text_DiscountPercent", {0, 0, -1}, 30, {}, true);
  popup->Text_DiscountPercent->SetText("50%");
  auto* cash = engine::GameObject::Create("Go_CashIcon", tf);
  cash->transform()->SetLocalPosition({-60, 110, -1});
  cash->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{90, 90});
  popup->Text_CashCount = PopupTemplates::Text(tf, "Text_CashCount", {50, 110, -1}, 40, {}, true);
  // The four boosters; the last shares the first's count.
  popup->Text_ItemCount0 = Item(tf, 0, "icon_item_notbreak");
  popup->Text_ItemCount1 = Item(tf, 1, "icon_item_double");
  popup->Text_ItemCount2 = Item(tf, 2, "icon_item_create");
  Item(tf, 3, "icon_item_customer");
  popup->Text_Timer = PopupTemplates::Text(tf, "Text_Timer", {0, -120, -1}, 32, {}, true);
  auto* buy = PopupTemplates::Button(tf, "Btn_Buy", {0, -200, -1}, popup, "Buy");
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {0, 0, -1}, 32, {}, true);
  PopupTemplates::Button(tf, "Btn_Exit", {400, 230, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(Popup_SpecialSale::TemplatePath, Build);

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

const engine::HandlerTable& Popup_SpecialSale::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_SpecialSale>({{"Buy", &Popup_SpecialSale::Buy}, {"Exit", &Popup_SpecialSale::Exit}});
  return table;
}

void Popup_SpecialSale::Initialize() {
  MyType = InAppItemType::Package;
  SetText(Text_CashCount, "x" + engine::FormatValue(InAppItemCV::GetCashValue(MyType, 0), "N0"));
  const std::string items = "x" + std::to_string(InAppItemCV::GetItemValue(MyType, 0));
  // One count is read for the package and written to all three labels, so they cannot differ.
  for (engine::TextMesh* text : {Text_ItemCount0, Text_ItemCount1, Text_ItemCount2}) SetText(text, items);
  // The answer may come after the popup has closed, so the callback tests its Ref before touching
  // the price label.
  if (InAppPurchaseService* service = InAppPurchaseService::Instance())
    service->Products(
        [self = engine::Ref<Popup_SpecialSale>(this)](const InAppProductAnswer& answer) {
          if (self) OfferClock::ShowPrice(self->Text_Price, answer, self->MyType, 0, "W 1,000");
        },
        this);
  AddBackKey("Exit");
  FrequencyFunction::OneShotAudio("Sounds/popup_specialsale");
  // One reading of the clock serves both calls, so the stored date and the remaining time are
  // judged against the same moment.
  const engine::DateTime now = BackendManager::DateTimeNow();
  StartCoroutine(Countdown(OfferClock::WholeSecondsTo(OfferClock::StoredDate(EndDateKey, now), now)));
  OpenPopup(true, false, nullptr);
}

// An end date already past gives a negative count, which is raised to 0, so the loop is skipped
// and "00:00" shows at once. Starting from 3, the timer shows 3, 2 and 1 for a second each.
engine::Routine Popup_SpecialSale::Countdown(int seconds) {
  second = std::max(0, seconds);
  while (second > 0) {
    ShowTimer();
    co_await engine::Seconds(1);
    --second;
  }
  // The loop draws positive values only, so the final "00:00" needs this call.
  ShowTimer();
}

void Popup_SpecialSale::ShowTimer() {
  SetText(Text_Timer, second > 0 ? Utilities::ConvertToTime(second, false, false) : "00:00");
}

// The time away is taken off and shown at once, not at the next tick.
void Popup_SpecialSale::OnApplicationPause(bool paused) {
  // Going into a pause changes nothing, and a countdown that has already ended has nothing to
  // catch up.
  if (paused || second <= 0) return;
  // The coroutine reads the same member, so it goes on from the lowered value without a restart.
  // If this leaves 0, the next tick makes it -1, the loop ends and the timer still reads "00:00".
  second = OfferClock::CaughtUp(second);
  ShowTimer();
}

void Popup_SpecialSale::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (InAppPurchaseService* service = InAppPurchaseService::Instance())
    service->Purchase(
        InAppItemCV::GetID(MyType, 0),
        [self = engine::Ref<Popup_SpecialSale>(this)](bool success) {
          if (self) self->PurchaseCallback(success);
        },
        this);
}

// A failed purchase leaves the popup open and the end date as it was, so the player can try again.
void Popup_SpecialSale::PurchaseCallback(bool success) {
  if (!success) return;
  // Moves the end of the offer to the present moment. This comes before the lobby's buttons are
  // updated, so the new date is already stored by then.
  engine::Prefs::SetString(EndDateKey, BackendManager::DateTimeNow().ToString("yyyyMMddHHmmss"));
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetSpecialButtons();
  Die(true);
}

void Popup_SpecialSale::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetSpecialButtons();
  Die(true);
}

void Popup_SpecialSale::DieListener() { RemoveBackKeyAndDestroy(); }
