/*
 * Builds the energy popup's objects in code, registers them under its template path and runs the
 * popup. Start listens to the energy timer and then makes the user record publish its values, so
 * the first fill and later ticks go through the same handler. Buying and watching a video finish
 * in callbacks that can outlive the popup, so these reach it through a Ref that they test first.
 * The timer texts follow each tick, while the buttons change only when SetButtons runs.
 */
#include "shop/Popup_BuyEnergy.h"

#include <string>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/BoxCollider.h"
#include "engine/Layers.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/AdvertiseManager.h"
#include "shop/EnergyTimer.h"
#include "shop/StoreType.h"

namespace {

engine::GameObject* Group(engine::Transform* parent, const char* name, engine::Vec3 local) {
  auto* group = engine::GameObject::Create(name, parent);
  group->transform()->SetLocalPosition(local);
  return group;
}

// Creates the tree and binds the popup's fields to it. The last names given to the buttons, such
// as "ShowVideo" and "Exit", are keys of the table in Handlers, so a renamed key must change in
// both places.
engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_BuyEnergy");
  auto* popup = root->AddComponent<Popup_BuyEnergy>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, "UI_BuyEnergyTitle", true);
  auto* icon = Group(tf, "Go_EnergyIcon", {-60, 90, -1});
  icon->AddComponent<engine::ui::PackedSprite>("icon_energy", engine::Vec2{80, 80});
  popup->Text_GamePlayCurrencyCount = PopupTemplates::Text(tf, "Text_GamePlayCurrencyCount", {40, 90, -1}, 48, {}, true);

  // The countdown, the full message and the offline message share one position.
  // OnEnergyTimerUpdate switches on exactly one of them at each update, so they do not overlap.
  auto* time = Group(tf, "Go_RemainTimeItems", {0, 10, -1});
  auto* clock = Group(time->transform(), "Go_TimerIcon", {-70, 0, 0});
  clock->AddComponent<engine::ui::PackedSprite>("icon_timer", engine::Vec2{40, 40});
  popup->Go_RemainTimeItems = time;
  popup->Text_RemainTime = PopupTemplates::Text(time->transform(), "Text_RemainTime", {20, 0, 0}, 34, {}, true);
  auto* full = Group(tf, "Go_MaxChargedGamePlayCurrency", {0, 10, -1});
  PopupTemplates::Text(full->transform(), "Text_MaxCharged", {0, 0, 0}, 34, "UI_EnergyFull", true);
  popup->Go_MaxChargedGamePlayCurrency = full;
  auto* offline = Group(tf, "Go_NotConnectInternetMsg", {0, 10, -1});
  PopupTemplates::Text(offline->transform(), "Text_NotConnect", {0, 0, 0}, 28, "UI_NotConnectTimer", true);
  offline->SetActive(false);
  popup->Go_NotConnectInternetMsg = offline;

  // The video button sits at x -150 and the buy button at 150; SetButtons moves the buy button to
  // the middle when it stands alone.
  auto* video = PopupTemplates::Button(tf, "Go_AdvertiseBtn", {-150, -140, -1}, popup, "ShowVideo");
  PopupTemplates::Text(video->transform(), "Text_Video", {0, 0, -1}, 30, "UI_EnergyVideo", true);
  popup->Go_AdvertiseBtn = video->gameObject();
  auto* buy = PopupTemplates::Button(tf, "Go_BuyBtn", {150, -140, -1}, popup, "Buy");
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, 0, -1}, 32, {}, true);
  auto* gem = Group(buy->transform(), "Go_GemIcon", {-50, 0, -1});
  gem->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{44, 44});
  popup->Go_BuyBtn = buy->gameObject();
  // Placed in the middle, between the video and buy buttons, because SetButtons shows it only
  // while both of those are hidden.
  auto* confirm = PopupTemplates::Button(tf, "Go_ConfirmBtn", {0, -140, -1}, popup, "Exit");
  PopupTemplates::Text(confirm->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_Ok", true);
  popup->Go_ConfirmBtn = confirm->gameObject();
  PopupTemplates::Button(tf, "Btn_Close", {300, 200, -1}, popup, "Exit", "btn_close", {70, 70});

  // The video's reward, over the rest of the popup.
  auto* reward = Group(tf, "Go_RewardPopup", {0, 0, -10});
  auto* panel = Group(reward->transform(), "Go_RewardBack", {0, 0, 0});
  panel->AddComponent<engine::ui::PackedSprite>("popup_panel", engine::Vec2{560, 360});
  // Swallows touches, so that only the panel's own button answers while it shows.
  auto* block = Group(reward->transform(), "Go_RewardBlock", {0, 0, 0.5f});
  block->SetLayer(engine::Layers::UI);
  // At 720 by 460 the collider reaches past the 560 by 360 panel on every side, so touches just
  // beside the panel are caught too.
  block->AddComponent<engine::BoxCollider>()->SetSize({720, 460, 0});
  auto* rewardIcon = Group(reward->transform(), "Go_RewardIcon", {0, 60, -1});
  rewardIcon->AddComponent<engine::ui::PackedSprite>("icon_energy", engine::Vec2{100, 100});
  popup->Text_Reward = PopupTemplates::Text(reward->transform(), "Text_Reward", {0, -30, -1}, 40, {}, true);
  auto* take = PopupTemplates::Button(reward->transform(), "Btn_GetReward", {0, -120, -1}, popup, "GetReward");
  PopupTemplates::Text(take->transform(), "Text_GetReward", {0, 0, -1}, 32, "UI_ReceiveRewardButton", true);
  popup->Go_RewardPopup = reward;
  return root;
}
ENGINE_TEMPLATE(Popup_BuyEnergy::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_BuyEnergy::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_BuyEnergy>({
      {"ShowVideo", &Popup_BuyEnergy::ShowVideo},
      {"Buy", &Popup_BuyEnergy::Buy},
      {"Exit", &Popup_BuyEnergy::Exit},
      {"GetReward", &Popup_BuyEnergy::GetReward},
  });
  return table;
}

void Popup_BuyEnergy::Start() {
  if (EnergyTimer* timer = EnergyTimer::Instance()) {
    engine::Ref<Popup_BuyEnergy> self(this);
    // The listener has to be in place before UpdateGamePlayCurrencyValues is called below. Added
    // later, it would miss that first event, and the count and the time would stay unfilled until
    // the next tick.
    timerListener_ = timer->OnUpdateGamePlayCurrencyTimer.Add([self](int count, int seconds) {
      if (Popup_BuyEnergy* popup = self.get()) popup->OnEnergyTimerUpdate(count, seconds);
    });
    // Set only when a timer was found. Unsubscribe relies on this flag, not on the value of
    // timerListener_, to know that there is something to remove.
    subscribed_ = true;
  }
  // Fills the popup at once through the timer's event.
  if (User* user = UserManager::user.get()) user->UpdateGamePlayCurrencyValues();
  if (Text_Price) Text_Price->SetText(engine::FormatValue(UserCV::EnergyChargePrice(), "N0"));
  if (Go_RewardPopup) Go_RewardPopup->SetActive(false);
  SetButtons();
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

// Can be reached twice in one close, from DieListener and then from OnDestroy. The flag is cleared
// before the removal, so the second call returns at once; a timer that no longer exists is
// skipped.
void Popup_BuyEnergy::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (EnergyTimer* timer = EnergyTimer::Instance()) timer->OnUpdateGamePlayCurrencyTimer.Remove(timerListener_);
}

// A popup taken away without its close path (a scene change) stops listening all the same.
void Popup_BuyEnergy::OnDestroy() { Unsubscribe(); }

void Popup_BuyEnergy::SetButtons() {
  const User* user = UserManager::user.get();
  // A missing user record counts as full, which leaves only the confirm button and offers nothing
  // that could not be credited.
  const bool full = !user || user->gamePlayCurrency >= UserCV::GetMaxGamePlayCurrencyRange();
  if (Go_ConfirmBtn) Go_ConfirmBtn->SetActive(full);
  if (full) {
    if (Go_BuyBtn) Go_BuyBtn->SetActive(false);
    if (Go_AdvertiseBtn) Go_AdvertiseBtn->SetActive(false);
    return;
  }
  const AdvertiseManager* ads = AdvertiseManager::Instance();
  const bool video = ads && ads->IsReadyToRewardAd();
  if (Go_BuyBtn) Go_BuyBtn->SetActive(true);
  if (Go_AdvertiseBtn) Go_AdvertiseBtn->SetActive(video);
  // Only x changes, from 150 to 0; height and depth stay as the template set them.
  if (!video && Go_BuyBtn) {
    engine::Transform* buy = Go_BuyBtn->transform();
    const engine::Vec3 at = buy->localPosition();
    buy->SetLocalPosition({0, at.y, at.z});
  }
}

// Runs on each timer event and touches only texts and the three state groups. Without a connection
// the count is still shown, but neither the countdown nor the full message is. Online, a remaining
// time of 0 or less is what counts as fully charged.
void Popup_BuyEnergy::OnEnergyTimerUpdate(int updatedCount, int remainSeconds) {
  if (Text_GamePlayCurrencyCount) Text_GamePlayCurrencyCount->SetText(std::to_string(updatedCount));
  const bool online = BackendManager::IsConnectedInternet();
  if (Go_RemainTimeItems) Go_RemainTimeItems->SetActive(online && remainSeconds > 0);
  if (Go_MaxChargedGamePlayCurrency) Go_MaxChargedGamePlayCurrency->SetActive(online && remainSeconds <= 0);
  if (Go_NotConnectInternetMsg) Go_NotConnectInternetMsg->SetActive(!online);
  // Minutes are not folded into hours: 125 seconds shows 02:05 and 3700 seconds shows 61:40.
  if (online && Text_RemainTime)
    Text_RemainTime->SetText(engine::Format("{0:D2}:{1:D2}", remainSeconds / 60, remainSeconds % 60));
}

void Popup_BuyEnergy::ShowVideo() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo(
        [self = engine::Ref<Popup_BuyEnergy>(this)] {
          // The popup may have been destroyed while the video played, so the Ref is tested before
          // the panel is opened.
          if (self) self->OpenRewardPopup();
        },
        "energy");
}

// Formats the same constant that TakeVideoReward later adds, so the amount announced and the
// amount granted stay equal.
void Popup_BuyEnergy::OpenRewardPopup() {
  if (Text_Reward)
    Text_Reward->SetText(engine::Format(Localization::Get("UI_EnergyCounting"), UserCV::EnergyAdvertiseChargingCount));
  if (Go_RewardPopup) Go_RewardPopup->SetActive(true);
}

// Hiding the panel belongs to the grant: Exit calls this only while the panel is active, so a
// reward already taken here is not added again on closing.
void Popup_BuyEnergy::TakeVideoReward() {
  UserManager::AddGamePlayCurrency(UserCV::EnergyAdvertiseChargingCount, false);
  if (Go_RewardPopup) Go_RewardPopup->SetActive(false);
}

void Popup_BuyEnergy::GetReward() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  TakeVideoReward();
  // The added energy may have reached the maximum, in which case the buy and video buttons must
  // give way to the confirm button.
  SetButtons();
}

// Spends the jewels first and adds the energy only in the callback, once the spend has succeeded.
// Too few jewels lead to the store instead.
void Popup_BuyEnergy::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const User* user = UserManager::user.get();
  if (!user) return;
  // Tested again although SetButtons hides the buy button at the maximum: timer ticks do not
  // refresh the buttons, so the energy may have filled up since they were last set. The player
  // then gets a message and pays nothing.
  if (user->gamePlayCurrency >= UserCV::GetMaxGamePlayCurrencyRange()) {
    if (MainUIManager* lobby = MainUIManager::Instance())
      lobby->DelayOpenYesPopup("", Localization::Get("UI_MaxChargedGamePlayCurrency"), 1);
    Die(true);
    return;
  }
  // Read once and captured, so the amount spent and the amount reported to analytics are the same
  // even if the price changes in between.
  const int price = UserCV::EnergyChargePrice();
  UserManager::UseCashCurrency(
      price,
      [self = engine::Ref<Popup_BuyEnergy>(this), price](bool spent) {
        if (!spent) {
          // The energy popup stays open under the jewel store.
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_lobby", PopupAdministrator::NoPopupLayer);
          return;
        }
        // The grant comes before the popup is tested and does not depend on it, so jewels already
        // spent still bring their energy when the popup has closed meanwhile.
        UserManager::AddGamePlayCurrency(UserCV::GetMaxGamePlayCurrencyRange(), false);
        // The user is fetched anew because the pointer taken before the spend may no longer be
        // valid when the callback runs.
        if (User* owner = UserManager::user.get()) owner->UpdateGamePlayCurrencyValues();
        if (self) self->SetButtons();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
          analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)),
                                      static_cast<float>(price), "charge", "energy");
      },
      transform()->position().z - 50, true);
}

// The back key, the close button and the confirm button all come through here, so the open reward
// panel has to be settled in this one place.
void Popup_BuyEnergy::Exit() {
  // The video's point on an open reward panel is the player's: closing takes it as the panel would.
  if (Go_RewardPopup && Go_RewardPopup->activeSelf()) TakeVideoReward();
  ClickAndDie();
}

// Puts the currency bar back if there is one, then drops the timer listener before the object is
// destroyed, so that no later tick is delivered to a closing popup.
void Popup_BuyEnergy::DieListener() {
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->ShowPastType();
    bar->SetActivationStoreBtn(true);
  }
  IsValidExit = true;
  Unsubscribe();
  RemoveBackKeyAndDestroy();
}
