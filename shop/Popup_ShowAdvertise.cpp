/*
 * Runs a ladder of video rewards, with a wait between videos and a countdown to the ladder's
 * reset. Refresh is the centre: it reads the user's ladder and level, sets up the rungs, and
 * decides whether the button is ready, waiting or hidden. A finished video pays the current rung,
 * stores the next allowed time, raises the level and refreshes again. The button timer, the reset
 * countdown and the return from a pause lead back to Refresh too, so the display follows the
 * stored state.
 */
#include "shop/Popup_ShowAdvertise.h"

#include <string>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "profile/CurrencyEffect.h"
#include "profile/CurrencyType.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/TextMeshProTimer.h"
#include "shell/Utilities.h"
#include "shop/AdvertiseManager.h"
#include "shop/AdvertiseRewardListOjbect.h"
#include "shop/OfferClock.h"

namespace {

CurrencyEffect* Icon(engine::Transform* parent, const char* name) {
  auto* icon = PopupTemplates::Group(parent, name, {0, 20, -1});
  icon->AddComponent<engine::SkeletonAnimation>()->Initialize("CurrencyEffect");
  return icon->AddComponent<CurrencyEffect>();
}

// Places the rungs in a centred row, 150 units apart: index 0 sits at x = -450, index 3 at 0 and
// index 6 at 450. The block and the check mark get the lowest z values of the rung's parts.
AdvertiseRewardListOjbect* Rung(engine::Transform* parent, int index) {
  auto* object =
      PopupTemplates::Group(parent, "Reward" + std::to_string(index), {-450 + 150.f * static_cast<float>(index), 40, -1});
  auto* rung = object->AddComponent<AdvertiseRewardListOjbect>();
  engine::Transform* tf = object->transform();
  PopupTemplates::Sprite(tf, "Go_Back", {0, 0, 0}, "popup_panel", {130, 150});
  rung->Go_Current = PopupTemplates::Sprite(tf, "Go_Current", {0, 0, -0.5f}, "btn_skin_back_selected", {140, 160});
  rung->Currency_Back = Icon(tf, "Currency_Back");
  rung->Currency_Effector = Icon(tf, "Currency_Effector");
  rung->Text_Count = PopupTemplates::Text(tf, "Text_Count", {0, -45, -2}, 28, {}, true);
  rung->Go_Block = PopupTemplates::Sprite(tf, "Go_Block", {0, 0, -3}, "fade_back", {130, 150});
  rung->Go_Check = PopupTemplates::Sprite(tf, "Go_Check", {0, 0, -4}, "icon_check", {70, 70});
  return rung;
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_ShowAdvertise");
  auto* popup = root->AddComponent<Popup_ShowAdvertise>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 240, -1}, 44, "UI_ShowAdvertiseTitle", true);
  popup->Go_TimeLimiter = PopupTemplates::Group(tf, "Go_TimeLimiter", {380, 240, -1});
  popup->Text_ListRefreshTimer =
      PopupTemplates::Text(popup->Go_TimeLimiter->transform(), "Text_ListRefreshTimer", {0, 0, 0}, 26, {}, true);
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 170, -1}, 28);
  // The loop follows the array's size, so the row and the array cannot differ in length. A longer
  // array would also need new spacing to stay centred.
  for (int i = 0; i < static_cast<int>(popup->rewardObjects.size()); ++i) popup->rewardObjects[i] = Rung(tf, i);
  auto* icon = PopupTemplates::Sprite(tf, "Ps_ShowAdIcon", {-200, -150, -1}, "icon_video", {90, 90});
  popup->Ps_ShowAdIcon = icon->GetComponent<engine::ui::PackedSprite>();
  popup->Go_IconGlowEffect = PopupTemplates::Sprite(icon->transform(), "Go_IconGlowEffect", {0, 0, 0.5f}, "white", {120, 120});
  auto* btn = PopupTemplates::Button(tf, "Go_Btn", {60, -150, -1}, popup, "ShowAdvertise", "btn_common", {300, 100});
  popup->Go_Btn = btn->gameObject();
  popup->Ps_BtnBack = btn;
  popup->Ps_BtnIcon = PopupTemplates::Sprite(btn->transform(), "Ps_BtnIcon", {-100, 0, -1}, "icon_video", {50, 50})
                          ->GetComponent<engine::ui::PackedSprite>();
  auto* caption = PopupTemplates::Text(btn->transform(), "Go_BtnShowAdText", {20, 0, -1}, 30, "UI_EnergyVideo", true);
  popup->Go_BtnShowAdText = caption->gameObject();
  // Shares its position with the "UI_EnergyVideo" caption. Refresh shows one and hides the other,
  // depending on whether the wait is over.
  auto* timerText = PopupTemplates::Text(btn->transform(), "btnTimer", {20, 0, -1}, 30, {}, true);
  popup->btnTimer = timerText->gameObject()->AddComponent<TextMeshProTimer>();
  popup->btnTimer->TMPRO = timerText;
  PopupTemplates::Button(tf, "Btn_Exit", {520, 240, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(Popup_ShowAdvertise::TemplatePath, Build);

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Sets the material's _EffectAmount to 1 for the grey look or 0 for the normal one; a missing
// sprite is skipped.
void Grey(engine::ui::PackedSprite* sprite, bool grey) {
  if (sprite) sprite->material().SetFloat("_EffectAmount", grey ? 1.0f : 0.0f);
}

}  // namespace

const engine::HandlerTable& Popup_ShowAdvertise::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ShowAdvertise>(
      {{"ShowAdvertise", &Popup_ShowAdvertise::ShowAdvertise}, {"Exit", &Popup_ShowAdvertise::Exit}});
  return table;
}

void Popup_ShowAdvertise::Initialize(std::function<void()> /*dieCallback*/) {
  // The bar is shared with other screens, so the currencies, layer and store button changed here
  // are put back in DieListener.
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->Open({CurrencyType::Upgrade, CurrencyType::Cash, CurrencyType::Decoration_Right}, false);
    bar->SetLayer(transform()->position().z - 30);
    bar->SetActivationStoreBtn(false);
  }
  AddBackKey("Exit");
  // Sets the rungs and the button before the popup opens, so that it does not appear with the
  // template's blank labels.
  Refresh();
  StartCoroutine(ResetCountdown());
  OpenPopup(true, true, nullptr);
}

// Rebuilds the whole display from the user's state and may be called at any time. The old reward
// callback is dropped first, so with no user, no list or no rung at the current level, none is
// left over from an earlier state.
void Popup_ShowAdvertise::Refresh() {
  RewardEffectCallback = nullptr;
  User* user = UserManager::user.get();
  if (!user) return;
  const auto list = UserCV::AdvertiseRewardList(user->AdvertiseListIndex);
  const int level = user->AdvertiseLevel;
  if (list) {
    // Stops at the shorter of the list and the row, so a list of another length cannot index past
    // either one.
    for (std::size_t i = 0; i < list->size() && i < rewardObjects.size(); ++i) {
      AdvertiseRewardListOjbect* rung = rewardObjects[i];
      if (!rung) {
        engine::Log::Warning("Popup_ShowAdvertise: no object for rung " + std::to_string(i));
        continue;
      }
      // The callback may outlive the popup, so it holds a Ref and tests it instead of keeping a
      // bare this.
      engine::Ref<Popup_ShowAdvertise> self(this);
      rung->Initialize((*list)[i].Type, (*list)[i].Count, level, static_cast<int>(i), [self] {
        if (self) self->EffectEndCallback();
      });
      // The rung whose index equals the level is the one the next video pays. At level 2 that is
      // the third rung; at a level beyond the row, no callback is set.
      if (static_cast<int>(i) == level) {
        engine::Ref<AdvertiseRewardListOjbect> current(rung);
        RewardEffectCallback = [current] {
          if (current) current->ReceiveSuccess();
        };
      }
    }
  }
  if (user->IsValidOpenAdvertiseListSystem()) {
    const engine::DateTime now = BackendManager::DateTimeNow();
    // The wait runs from the backend clock to the stored time. With 20 seconds left the button is
    // greyed and shows the timer; at 0 or less it is ready.
    const int wait = OfferClock::WholeSecondsTo(OfferClock::StoredDate(ValidShowAdTimeKey, now), now);
    IsValidShowVideo = wait <= 0;
    if (Text_Description) Text_Description->SetText(Localization::Get("UI_ShowAdvertiseDescription"));
    Grey(Ps_ShowAdIcon, false);
    Show(Go_IconGlowEffect, true);
    Show(Go_Btn, true);
    if (IsValidShowVideo) {
      Show(Go_BtnShowAdText, true);
      if (btnTimer) {
        btnTimer->StopTimer();
        btnTimer->gameObject()->SetActive(false);
      }
      Grey(Ps_BtnBack, false);
      Grey(Ps_BtnIcon, false);
    } else {
      Grey(Ps_BtnBack, true);
      Grey(Ps_BtnIcon, true);
      Show(Go_BtnShowAdText, false);
      if (btnTimer) {
        btnTimer->gameObject()->SetActive(true);
        // Stops a run left from an earlier Refresh before starting one with the new wait. When it
        // ends, Refresh works out the wait again instead of just unlocking the button.
        btnTimer->StopTimer();
        engine::Ref<Popup_ShowAdvertise> self(this);
        btnTimer->Init(wait, [self] {
          if (self) self->Refresh();
        });
      }
    }
    return;
  }
  // Reached when the ladder takes no more videos: the button goes away and the completion text
  // replaces the description.
  Show(Go_Btn, false);
  if (Text_Description) Text_Description->SetText(Localization::Get("UI_CompleteAdvertiseDescription"));
  Grey(Ps_ShowAdIcon, true);
  Show(Go_IconGlowEffect, false);
}

// Counts down to one day after the user's last reset time. The total is taken from the clock once
// and then lowered each second: 23 hours after the reset it starts at 3600. At zero the user's
// ladder check runs before Refresh, so the rungs are drawn from its result.
engine::Routine Popup_ShowAdvertise::ResetCountdown() {
  const User* user = UserManager::user.get();
  if (!user) co_return;
  int total = OfferClock::WholeSecondsTo(user->AdvertiseResetTime.AddDays(1), BackendManager::DateTimeNow());
  while (true) {
    if (total <= 0) {
      // The user is fetched again here, because the pointer read at the start may be stale after
      // the waits.
      if (User* owner = UserManager::user.get()) owner->SetCheckAdvertiseListSystem(true);
      Refresh();
      co_return;
    }
    // The time left stays hidden until it has dropped to the threshold, which itself already
    // counts as shown.
    if (total > UserCV::ShowAdRewardRenewTimerValue) {
      Show(Go_TimeLimiter, false);
    } else {
      Show(Go_TimeLimiter, true);
      if (Text_ListRefreshTimer) Text_ListRefreshTimer->SetText(Utilities::ConvertToTime(total, false, true));
    }
    co_await engine::Seconds(1);
    --total;
  }
}

void Popup_ShowAdvertise::OnApplicationPause(bool paused) {
  if (paused) return;
  // The countdown subtracts ticks and does not reread the clock, so after a pause it is started
  // afresh. The old one must stop first, or two would run side by side.
  StopAllCoroutines();
  StartCoroutine(ResetCountdown());
  Refresh();
}

void Popup_ShowAdvertise::ShowAdvertise() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // A tap during the wait or without a connection makes the click sound and does nothing more.
  if (!IsValidShowVideo || !BackendManager::IsConnectedInternet()) return;
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo(
        [self = engine::Ref<Popup_ShowAdvertise>(this)] {
          if (self) self->RewardVideoCompleteCallback();
        },
        Placement);
}

// The order matters: the rung is paid while RewardEffectCallback still points at the current
// level, then the next allowed time and the new level are recorded and saved, and only then does
// Refresh move on to the next rung.
void Popup_ShowAdvertise::RewardVideoCompleteCallback() {
  // Set before paying, because the rung may report the end of its effect at once; setting it
  // afterwards would undo that and keep Exit blocked.
  IsEffecting = true;
  // Runs a copy, so the member can be replaced during the call without destroying the function
  // being run.
  if (auto pay = RewardEffectCallback) pay();
  engine::Prefs::SetString(ValidShowAdTimeKey, BackendManager::DateTimeNow()
                                                   .AddSeconds(UserCV::NextShowValidAdDelay)
                                                   .ToString("yyyyMMddHHmmss"));
  if (UserManager::user) UserManager::user->AdvertiseLevel += 1;
  UserManager::Save(false);
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetFreeVideoActivation();
  Refresh();
}

void Popup_ShowAdvertise::EffectEndCallback() { IsEffecting = false; }

void Popup_ShowAdvertise::Exit() {
  // Holds the popup open while a reward effect plays. The back key uses this handler too, so it
  // waits as well.
  if (IsEffecting) return;
  ClickAndDie();
}

void Popup_ShowAdvertise::DieListener() {
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->ShowPastType();
    bar->SetActivationStoreBtn(true);
  }
  RemoveBackKeyAndDestroy();
}
