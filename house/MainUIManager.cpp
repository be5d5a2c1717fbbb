// The lobby's badges and the buttons that come and go with the stage, the network, the sign-in and
// the running offers.
#include "house/MainUIManager.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/ObjectActiveTimer.h"
#include "shell/TextMeshProEndTimer.h"
#include "shell/TextMeshProTimer.h"
#include "shop/InAppItemCV.h"
#include "shop/QuillbitEventManager.h"
#include "shop/SpecialBuyBtn.h"
#include "tycoon/TycoonCV.h"

engine::Ref<MainUIManager> MainUIManager::cache_;

MainUIManager* MainUIManager::Instance() { return engine::CachedInstance(cache_); }

namespace {

void Show(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The package's pet, or -1 for a kind without a package button.
int PackagePet(QuillbitPurchaseEventType type) {
  switch (type) {
    case QuillbitPurchaseEventType::Reindeer: return InAppItemCV::Package7_PetIndex;
    case QuillbitPurchaseEventType::Fox: return InAppItemCV::Package8_PetIndex;
    case QuillbitPurchaseEventType::Ostrich: return InAppItemCV::Package9_PetIndex;
  }
  return -1;
}

// Slot 0 belongs to the special sale, so 0 also stands for "no package" and SetSpecialButtons
// turns it away.
std::size_t PackageSlot(QuillbitPurchaseEventType type) {
  switch (type) {
    case QuillbitPurchaseEventType::Fox: return 1;
    case QuillbitPurchaseEventType::Reindeer: return 2;
    case QuillbitPurchaseEventType::Ostrich: return 3;
  }
  return 0;
}

// A stored "yyyyMMddHHmmss" date; `fallback` when missing or unreadable.
engine::DateTime StoredDate(const char* key, engine::DateTime fallback) {
  return engine::DateTime::ParseExact(engine::Prefs::GetString(key), "yyyyMMddHHmmss").value_or(fallback);
}

}  // namespace

// Owning the package's pet ends the offer, even while the event is still running.
bool MainUIManager::PackageOfferRuns(QuillbitPurchaseEventType type, const QuillbitEvent& event) {
  return event.IsAvailable() && !PetManager::IsExist(PackagePet(type));
}

// ---- Badges.

void MainUIManager::SetTycoonAlert(bool check) {
  if (!Go_TycoonStartBtnAlert) return;
  if (!check || !UserManager::user) {
    Go_TycoonStartBtnAlert->SetActive(false);
    return;
  }
  const User& user = *UserManager::user;
  const int lastSection = TycoonCV::GetTargetSectionLevel(TycoonCV::GetStageFullCount() - 1);
  bool on;
  // At the last section the key count no longer matters and a section reward ready to be received
  // decides. Below it, having exactly the needed keys is enough; with fewer, the reward decides
  // too.
  if (user.sectionLevel < lastSection && user.keyCurrency >= UserManager::GetSectionKeyFullCount(user.sectionLevel))
    on = true;
  else
    on = UserManager::IsValidReceiveSectionReward();
  Go_TycoonStartBtnAlert->SetActive(on);
}

void MainUIManager::SetCaptureAlert() {
  // Two pets or a stage index from 11 up are enough; an index of 10 still needs the two pets.
  const bool enoughPets = PetManager::Pets.size() >= 2 || UserManager::CurStageIndex() > 10;
  Show(Go_CaptureAlert, UserCV::IsReceiveValidCaptureReward() && enoughPets);
}

void MainUIManager::SetMissionAlert() {
  Show(Go_MissionAlert, UserManager::user && UserManager::user->volatilityMission.IsValidAlert());
}

// Shows either the alert or the countdown to the next free turn. When the countdown ends it calls
// this method again, which then switches to the alert if a free turn is open, or starts a new
// countdown.
void MainUIManager::SetRouletteAlert() {
  if (UserManager::IsOpenValidFreeRoulette()) {
    Show(Go_RouletteAlert, true);
    if (RouletteTimer) {
      RouletteTimer->StopTimer();
      RouletteTimer->gameObject()->SetActive(false);
    }
    return;
  }
  Show(Go_RouletteAlert, false);
  if (!RouletteTimer) return;
  RouletteTimer->gameObject()->SetActive(true);
  // The timer may outlive this object, so its callback holds a Ref and does nothing once the
  // object is gone.
  engine::Ref<MainUIManager> self(this);
  RouletteTimer->Init(UserManager::RemainFreeRouletteTime(), [self] {
    if (self) self->SetRouletteAlert();
  });
}

void MainUIManager::SetTreatDispenserAlert() {
  if (!UserManager::user || !TycoonCV::IsValidUseItem(TycoonItemType::CureOne)) return;
  // Brings the treat count up to date before it is read; otherwise the badge would follow an old
  // count. Without a user, or while the item cannot be used, the badge is left as it was.
  UserManager::user->UpdateTreatDispenserValues();
  Show(Go_TreatDispenserAlert, UserManager::user->dispenserTreatCount > 0);
}

void MainUIManager::SetChatAlert(bool state) { Show(Go_ChatAlert, state); }

// ---- Buttons that come and go.

void MainUIManager::SetSpecialButtons() {
  const auto hide = [this](std::size_t slot) {
    if (SpecialButtons[slot]) SpecialButtons[slot]->gameObject()->SetActive(false);
  };
  if (UserManager::CurStageIndex() < 5) {
    for (std::size_t slot = 0; slot < SpecialButtons.size(); ++slot) hide(slot);
    return;
  }
  const engine::DateTime now = BackendManager::DateTimeNow();
  float x = 0;
  const auto place = [&x, this](std::size_t slot, engine::TimeSpan span) {
    SpecialBuyBtn* button = SpecialButtons[slot];
    if (!button) return;
    button->gameObject()->SetActive(true);
    button->Initialize(span, false);
    button->transform()->SetLocalPosition({x, 0, 0});
    x += SpecialButtonSpacing;
  };
  const bool bought = UserManager::user && UserManager::user->PurchasedToSpecial1 == 1;
  // With no readable end date the fallback is `now`, the time left is zero, and the test for more
  // than zero seconds keeps the sale hidden.
  const engine::TimeSpan saleLeft = StoredDate("special1_endDate", now) - now;
  if (!bought && BackendManager::IsConnectedInternet() && saleLeft.TotalSeconds() > 0)
    place(0, saleLeft);
  else
    hide(0);
  // Hidden before asking for events, so a package left from an earlier call goes away even if no
  // event is reported for it.
  for (std::size_t slot = 1; slot < SpecialButtons.size(); ++slot) hide(slot);
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  if (!events) return;
  engine::Ref<MainUIManager> self(this);
  events->GetAllPurchaseProductEvent([self, place, now](QuillbitPurchaseEventType type, QuillbitEvent event) {
    MainUIManager* lobby = self.get();
    const std::size_t slot = PackageSlot(type);
    if (!lobby || slot == 0 || slot >= lobby->SpecialButtons.size() || !lobby->SpecialButtons[slot]) return;
    if (!PackageOfferRuns(type, event)) {
      lobby->SpecialButtons[slot]->gameObject()->SetActive(false);
      return;
    }
    place(slot, event.EndDate - now);
  });
}

void MainUIManager::SetFreeVideoActivation() {
  if (!FreeVideoButton) return;
  if (!UserManager::user || !UserManager::user->IsValidOpenAdvertiseListSystem()) {
    FreeVideoButton->SetActive(false);
    return;
  }
  FreeVideoButton->SetActive(true);
  const RewardType last = UserCV::AdRewardListLastRewardType(UserManager::user->AdvertiseListIndex);
  // The two icons follow the last reward in the list; for a reward of another kind both are
  // hidden.
  Show(FreeVideoBtnIcon_Cash, last == RewardType::Currency_Cash);
  Show(FreeVideoBtnIcon_Candy, last == RewardType::Currency_Decoration);
  if (FreeVideoAlert) {
    const engine::DateTime now = BackendManager::DateTimeNow();
    // Whole seconds until the stored time: 12.9 becomes 12. No stored date gives 0, and a date one
    // minute past gives -60.
    FreeVideoAlert->Init(static_cast<int>((StoredDate("ValidShowAdTime", now) - now).TotalSeconds()));
  }
}

void MainUIManager::SetActiveSocialLoginBtn(bool state) {
  Show(Go_SocialLoginBtn, state);
  Show(Go_SocialLoginRewardIcon, state && !UserManager::IsReceivedLoginReward());
}

void MainUIManager::SetLiveOpsBtn() {
  if (!Go_LiveOpsBtn) return;
  BackendManager* backend = BackendManager::Instance();
  if (UserManager::CurStageIndex() < PetCV::PetAccessValidStage || !backend || !backend->liveOpsData) {
    Go_LiveOpsBtn->SetActive(false);
    return;
  }
  const LiveOpsData& data = *backend->liveOpsData;
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The start moment itself is outside the offer, the end moment inside.
  if (!(now > data.StartDate && now <= data.EndDate)) {
    Go_LiveOpsBtn->SetActive(false);
    return;
  }
  Go_LiveOpsBtn->SetActive(true);
  if (Ps_LiveOpsbtn) Ps_LiveOpsbtn->material().SetFloat("_EffectAmount", BackendManager::IsLoggedIn ? 0.0f : 1.0f);
  if (LiveOpsTimer) {
    engine::Ref<MainUIManager> self(this);
    // The end of the countdown runs all the checks again instead of just hiding the button, so
    // event data that has changed since is taken into account.
    LiveOpsTimer->Init(data.EndDate, [self] {
      if (self) self->SetLiveOpsBtn();
    });
  }
}

void MainUIManager::SetChatBtn() {
  const bool show = BackendManager::IsConnectedInternet() && BackendManager::IsLoggedIn;
  Show(Go_ChatBtn, show);
  // Showing the button clears its alert, so a SetChatAlert(true) has to come after this call to be
  // seen.
  if (show) Show(Go_ChatAlert, false);
}

void MainUIManager::SetMailBtn() {
  BackendManager* backend = BackendManager::Instance();
  const bool show = backend && BackendManager::IsConnectedInternet() && BackendManager::IsLoggedIn;
  Show(Go_Mailbtn, show);
  if (!show) return;
  const std::size_t count = backend->MailList.size();
  Show(Go_MailAlert, count > 0);
  // With no mail the alert is switched off and the text keeps its last number.
  if (Text_MailCount && count > 0) Text_MailCount->SetText(std::to_string(count));
}

void MainUIManager::OnEnable() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  engine::Ref<MainUIManager> self(this);
  // Added before the download starts, so that even an answer arriving at once reaches the button.
  mailListener_ = backend->MailDownloadCompleteCallback.Add([self] {
    if (self) self->SetMailBtn();
  });
  backend->DownloadMails();
}

void MainUIManager::OnDisable() {
  // A listener of 0 means none is held, as after an OnEnable without a backend, and then nothing
  // is removed.
  if (BackendManager* backend = BackendManager::Instance(); backend && mailListener_)
    backend->MailDownloadCompleteCallback.Remove(mailListener_);
  mailListener_ = 0;
}

void MainUIManager::OnApplicationPause(bool paused) {
  // Time has passed while the app was paused, so on return the video countdown is worked out
  // afresh from the stored date.
  if (!paused) SetFreeVideoActivation();
}
