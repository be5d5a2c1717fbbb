// The chain of popups that greets the player when the lobby opens normally: each shows when its
// once-a-day (or once-a-period) rule allows and is waited for until it is gone.
#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "house/MainUIManager.h"
#include "platform/KRVMManager.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"
#include "shell/StaticSetting.h"
#include "shop/InAppItemCV.h"
#include "shop/QuillbitEventManager.h"

namespace {

// Stays set while the object lives; a popup that never appeared reads as gone at once.
engine::Routine UntilGone(engine::GameObject* popup, float poll) {
  engine::Ref<engine::GameObject> open(popup);
  while (open) {
    // With a poll of 0.05 the popup's end is noticed up to about 0.05 seconds late; a poll of zero
    // checks once a frame.
    if (poll > 0)
      co_await engine::Seconds(poll);
    else
      co_await engine::NextFrame();
  }
}

}  // namespace

// Each condition is read only when the chain reaches it, so what the player did in an earlier
// popup counts for the later ones.
engine::Routine MainUIManager::AutoPopupSequence() {
  const float poll = PopupPollSeconds;

  if (UserManager::IsOpenValidDailyReward())
    co_await UntilGone(PopupAdministrator::CreatePopupDailyReward(AutoPopupPosition), poll);

  if (!UserManager::IsReceiveAlarm() && InAppItemCV::IsCanOfferAlarm()) {
    Popup_Message* offer = PopupAdministrator::CreateYesNoPopup(
        Localization::Get("UI_AlertAgreeTitle"), Localization::Get("UI_AlertAgreeNote"), Localization::Get("UI_Yes"),
        Localization::Get("UI_No"), AlarmOfferPosition,
        [](bool answer) {
          // Both answers are stored and passed on, so a No also reaches the backend as false.
          UserManager::SetReceiveAlarm(answer);
          if (BackendManager* backend = BackendManager::Instance()) backend->SetPushToken(answer);
        },
        false, false);
    co_await UntilGone(offer ? offer->gameObject() : nullptr, 0);
  }

  if (InAppItemCV::IsOpenValidSpecialPackageProduct() && UserManager::CurStageIndex() >= 5) {
    if (UserManager::user && UserManager::user->PurchasedToSpecial1 == 0) {
      // The end time is written before the popup is created, and each pass through here moves it
      // to the current time plus Special1ShowSecond.
      const engine::DateTime end = BackendManager::DateTimeNow().AddSeconds(InAppItemCV::Special1ShowSecond);
      engine::Prefs::SetString("special1_endDate", end.ToString("yyyyMMddHHmmss"));
      co_await UntilGone(PopupAdministrator::CreatePopupSpecialSale(AutoPopupPosition), poll);
    }
    if (QuillbitEventManager* events = QuillbitEventManager::Instance()) {
      // The chain sleeps between rounds, so the manager is held by a Ref and tested again before
      // each request.
      engine::Ref<QuillbitEventManager> service(events);
      for (QuillbitPurchaseEventType type :
           {QuillbitPurchaseEventType::Fox, QuillbitPurchaseEventType::Reindeer, QuillbitPurchaseEventType::Ostrich}) {
        if (!service) break;
        // The reply may come during the call or later, so the callback and the loop below share
        // one heap flag. It has to be cleared on every way out (no running offer, no popup
        // created, the popup's own closing callback); otherwise the loop never ends and the
        // remaining packages are not asked about.
        auto stuck = std::make_shared<bool>(true);
        service->GetPurchaseProductEvent(type, [stuck, type](QuillbitEvent event) {
          if (!PackageOfferRuns(type, event)) {
            *stuck = false;
            return;
          }
          engine::GameObject* popup = PopupAdministrator::CreatePopupSpecialSalePackage(
              type, AutoPopupPosition, event.StartDate, event.EndDate, [stuck] { *stuck = false; });
          if (!popup) *stuck = false;
        });
        while (*stuck) co_await engine::Seconds(poll);
      }
    }
  }

  if (engine::CheckedPrefs::GetInt("ConfirmStarRate", 0) <= 0 && StaticSetting::IsEnterBonusMode)
    co_await UntilGone(PopupAdministrator::CreatePopupStarRate(AutoPopupPosition), poll);

  // Counts 4, 8 and 12 pass, while 0 needs its own test because 0 % 4 is also 0. The chain does
  // not wait for the interstitial.
  if (StaticSetting::GamePlayCount > 0 && StaticSetting::GamePlayCount % 4 == 0)
    if (KRVMManager* promotion = KRVMManager::Instance()) promotion->ShowInterstitial("Default Shared", nullptr);

  if (!StaticSetting::SetOpenStory) ShowTycoonPlayIndicate();
}
