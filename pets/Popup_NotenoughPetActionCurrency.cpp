/*
 * Offers two ways to gain pet-action energy while a countdown runs, and closes once either pays
 * out. Initialize subscribes to the current user's timer event, which drives EnergyTimerUpdate.
 * Buy and ShowVideo hand their work to other managers and finish in callbacks that meet in
 * Success, which adds the energy and closes the popup. The subscription holds a plain pointer to
 * this object, so both ways of going, DieListener and OnDestroy, pass through Unsubscribe.
 */
#include "pets/Popup_NotenoughPetActionCurrency.h"

#include <string>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/AdvertiseManager.h"
#include "shop/InAppItemCV.h"
#include "shop/StoreType.h"

namespace {
engine::GameObject* BuildPopupNotenoughPetActionCurrency() {
  auto* root = PopupTemplates::Root("Popup_NotenoughPetActionCurrency");
  auto* popup = root->AddComponent<Popup_NotenoughPetActionCurrency>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, "UI_NotenoughPAEnergyTitle", true);

  auto* timer = engine::GameObject::Create("Go_TimerObj", tf);
  timer->transform()->SetLocalPosition({0, 60, -1});
  popup->Go_TimerObj = timer;
  popup->Text_PAEnergyTimer = PopupTemplates::Text(timer->transform(), "Text_PAEnergyTimer", {0, 0, 0}, 36);
  auto* message = engine::GameObject::Create("Go_NotConnectMsg", tf);
  message->transform()->SetLocalPosition({0, 60, -1});
  PopupTemplates::Text(message->transform(), "Text_NotConnect", {0, 0, 0}, 28, "UI_NotConnectTimer");
  // The timer object starts visible and the message hidden; EnergyTimerUpdate then keeps exactly
  // one of the two active, which is why they can share the same position.
  message->SetActive(false);
  popup->Go_NotConnectMsg = message;

  auto* video = PopupTemplates::Button(tf, "Go_ShowVideoBtn", {-150, -140, -1}, popup, "ShowVideo");
  PopupTemplates::Text(video->transform(), "Text_Video", {0, 0, -1}, 30, "UI_PAEnergyVideo", true);
  popup->Go_ShowVideoBtn = video->gameObject();
  auto* buy = PopupTemplates::Button(tf, "Go_BuyBtn", {150, -140, -1}, popup, "Buy");
  popup->Go_BuyBtn = buy->gameObject();
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, 0, -1}, 32, {}, true);
  auto* gem = engine::GameObject::Create("Tf_GemIcon", buy->transform());
  gem->transform()->SetLocalPosition({-40, 0, -1});
  gem->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{44, 44});
  popup->Tf_GemIcon = gem->transform();

  PopupTemplates::Button(tf, "Btn_Close", {300, 200, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_NotenoughPetActionCurrency::TemplatePath, BuildPopupNotenoughPetActionCurrency);
}  // namespace

const engine::HandlerTable& Popup_NotenoughPetActionCurrency::Handlers() const {
  // Success has two overloads, so its bare address would be ambiguous here; the cast picks the one
  // without arguments. The table is static, built on the first call and shared by later ones.
  static const auto table = engine::MakeHandlers<Popup_NotenoughPetActionCurrency>({
      {"Exit", &Popup_NotenoughPetActionCurrency::Exit},
      {"Buy", &Popup_NotenoughPetActionCurrency::Buy},
      {"ShowVideo", &Popup_NotenoughPetActionCurrency::ShowVideo},
      {"Success", static_cast<void (Popup_NotenoughPetActionCurrency::*)()>(&Popup_NotenoughPetActionCurrency::Success)},
  });
  return table;
}

void Popup_NotenoughPetActionCurrency::Initialize() {
  if (Text_PAEnergyTimer) Text_PAEnergyTimer->SetText("");
  // Set before the listener is added, because EnergyTimerUpdate compares the count with this value
  // to decide between a countdown and a blank.
  maxEnergyCount = UserCV::GetMaxPetActionCurrencyRange();
  if (User* user = UserManager::user.get()) {
    // The user is remembered along with the listener id, since the id means something only to the
    // event that issued it.
    subscribedUser_ = user;
    timerListener_ = user->OnPetActionCurrencyTimerUpdate.Add(
        [this](int count, int seconds) { EnergyTimerUpdate(count, seconds); });
    user->UpdatePetActionCurrencyValues();
  }
  AdvertiseManager* ads = AdvertiseManager::Instance();
  // Without a ready video its button is hidden and the buy button takes the middle: from the
  // template's x of 150 it moves to 0, with y and z kept. A missing ad manager counts as no video.
  if (!ads || !ads->IsReadyToRewardAd()) {
    if (Go_ShowVideoBtn) Go_ShowVideoBtn->SetActive(false);
    if (Go_BuyBtn) {
      engine::Transform* buy = Go_BuyBtn->transform();
      const engine::Vec3 at = buy->localPosition();
      buy->SetLocalPosition({0, at.y, at.z});
    }
  }
  if (Text_Price) {
    Text_Price->SetText(engine::FormatValue(InAppItemCV::PetActionCurrencyChargingPrice(), "N0"));
    if (Tf_GemIcon) {
      // The price has to be set first, because the icon is placed by its measured width. With the
      // text at x 20 and a width of 60, the icon goes to 20 - 60 / 2 = -10, so a longer price
      // pushes it further left.
      const engine::Vec3 icon = Tf_GemIcon->localPosition();
      Tf_GemIcon->SetLocalPosition(
          {Text_Price->transform()->localPosition().x - Text_Price->preferredWidth() / 2, icon.y, icon.z});
    }
  }
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_NotenoughPetActionCurrency::EnergyTimerUpdate(int curCount, int remainSeconds) {
  const bool online = BackendManager::IsConnectedInternet();
  if (Go_TimerObj) Go_TimerObj->SetActive(online);
  if (Go_NotConnectMsg) Go_NotConnectMsg->SetActive(!online);
  // Offline the text keeps its last value, hidden with its parent, until the next online update
  // rewrites it.
  if (!online || !Text_PAEnergyTimer) return;
  // Minutes are not wrapped into hours: 125 seconds give "02:05" and 3725 give "62:05". At or
  // above the maximum there is nothing to wait for, so the text is blank.
  Text_PAEnergyTimer->SetText(curCount < maxEnergyCount
                                  ? engine::Format("{0:D2}:{1:D2}", remainSeconds / 60, remainSeconds % 60)
                                  : std::string());
}

void Popup_NotenoughPetActionCurrency::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Read once and captured, so the amount charged and the amount reported to analytics are the
  // same number.
  const int price = InAppItemCV::PetActionCurrencyChargingPrice();
  UserManager::UseCashCurrency(
      price,
      [self = engine::Ref<Popup_NotenoughPetActionCurrency>(this), price](bool spent) {
        // The Ref tells whether the popup still exists when the answer comes. If it has gone,
        // neither the energy nor the analytics event follows.
        if (!self) return;
        // A refused payment opens the cash store and leaves this popup up, so the player can come
        // back and press the button again.
        if (!spent) {
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_petactivity", PopupAdministrator::NoPopupLayer);
          return;
        }
        // The amount added is the full maximum, not the gap up to it: with a maximum of 4, Success
        // receives 4 whatever the current count is.
        const int fill = self->maxEnergyCount;
        self->Success(fill);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
          analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)),
                                      static_cast<float>(price), "charge", "heart");
      },
      transform()->position().z - 50, true);
}

void Popup_NotenoughPetActionCurrency::ShowVideo() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (AdvertiseManager* ads = AdvertiseManager::Instance()) {
    ads->ShowRewardVideo(
        [self = engine::Ref<Popup_NotenoughPetActionCurrency>(this)] {
          // A finished video is worth one energy, through the overload without arguments. If the
          // popup has gone by then, nothing is added here.
          if (self) self->Success();
        },
        "heart");
  }
  // Stored whether or not the video pays out.
  InAppItemCV::SetPetActionCurrencyChargeTime();
}

void Popup_NotenoughPetActionCurrency::Success() { Success(1); }

// The shared end of both offers: the energy is added first, then the popup closes, which leads to
// DieListener and the unsubscribing.
void Popup_NotenoughPetActionCurrency::Success(int charging_count) {
  UserManager::AddPetActionCurrency(charging_count, false);
  Die(true);
}

void Popup_NotenoughPetActionCurrency::Exit() { ClickAndDie(); }

void Popup_NotenoughPetActionCurrency::Unsubscribe() {
  // The stored pointer is only compared, and is followed only when it is still the current user,
  // so a profile replaced while the popup was open is not touched. Clearing it afterwards makes a
  // second call do nothing, which matters because DieListener and OnDestroy can both run for one
  // popup.
  if (subscribedUser_ && subscribedUser_ == UserManager::user.get())
    subscribedUser_->OnPetActionCurrencyTimerUpdate.Remove(timerListener_);
  subscribedUser_ = nullptr;
}

void Popup_NotenoughPetActionCurrency::DieListener() {
  // Comes before the destruction, because the listener captured this object and a later timer
  // event would call into it.
  Unsubscribe();
  RemoveBackKeyAndDestroy();
}

// Also when the popup goes without closing (a scene change, every popup killed at once).
void Popup_NotenoughPetActionCurrency::OnDestroy() { Unsubscribe(); }
