/*
 * Closes a social login by either setting up a new account or settling which of two saves wins.
 * Initialize stores the server's texts, and ConnectSuccess branches on whether the user text is
 * empty. The empty case pays the reward if it is due, uploads the local data and closes. The other
 * case hides the success view and waits for the choice popup, whose answer comes back through
 * OnDataChoice. After a chosen server save has loaded, AfterServerDataLoaded refreshes the
 * displays and loads a scene.
 */
#include "backend/Popup_LoginSuccess.h"

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetActionEnergyTimer.h"
#include "platform/AnalyticsManager.h"
#include "profile/RewardType.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shop/EnergyTimer.h"
#include "shop/TreatDispenserTimer.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_LoginSuccess");
  auto* popup = root->AddComponent<Popup_LoginSuccess>();
  auto* success = engine::GameObject::Create("Go_Success", root->transform());
  popup->Go_Success = success;
  PopupTemplates::Text(success->transform(), "Text_Title", {0, 120, -1}, 40, "UI_LoginSuccessTitle", true);
  PopupTemplates::Text(success->transform(), "Text_Description", {0, 20, -1}, 30, "UI_LoginSuccessDescription");
  auto* button = PopupTemplates::Button(success->transform(), "Btn_ConnectSuccess", {0, -130, -1}, popup, "ConnectSuccess");
  PopupTemplates::Text(button->transform(), "Text_ConnectSuccess", {0, 0, -1}, 32, "UI_Done", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_LoginSuccess", Build);

}  // namespace

const engine::HandlerTable& Popup_LoginSuccess::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_LoginSuccess>({{"ConnectSuccess", &Popup_LoginSuccess::ConnectSuccess}});
  return table;
}

// An empty userData is what marks a new account for ConnectSuccess. Both texts are kept because an
// overwrite later sends them back for comparison with the server's copy.
void Popup_LoginSuccess::Initialize(const std::string& userData, const std::string& stageData) {
  ServerUserData = userData;
  ServerStageData = stageData;
  // No back-key entry: the player must answer.
  OpenPopup(true, true, nullptr);
}

void Popup_LoginSuccess::ConnectSuccess() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Read before it is set: a device pays the first-login reward once, however many new accounts
  // sign in on it.
  const bool rewardDue = !UserManager::IsReceivedLoginReward();
  // Set before the branch below, so a login that finds a server save uses up the device's reward
  // too.
  UserManager::SetReceivedLoginReward();
  // Leaves before the reward and the upload, so the server's copy isn't touched until the player
  // has chosen.
  if (!ServerUserData.empty()) {
    OpenDataChoice();
    return;
  }
  if (rewardDue) {
    PopupAdministrator::CreatePopupReceiveReward(RewardType::Currency_Cash, UserCV::FirstLoginRewardCount_Cash,
                                                 transform()->position(), [] {
                                                   // The lobby's thanks check waits for this callback
                                                   // when a reward is shown. Without a reward the
                                                   // branch further down calls it directly, so the two
                                                   // never both run for one click.
                                                   if (MainUIManager* lobby = MainUIManager::Instance())
                                                     lobby->CheckThanksReward();
                                                 });
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, "jewel", static_cast<float>(UserCV::FirstLoginRewardCount_Cash), "reward",
                                  "facebookLogin");
  } else if (MainUIManager* lobby = MainUIManager::Instance()) {
    lobby->CheckThanksReward();
  }
  // Runs with or without a reward, and doesn't wait for the reward popup to be answered.
  if (BackendManager* backend = BackendManager::Instance()) {
    backend->InitDataSavedIndates();
    backend->SaveData();
    backend->SetMyInformation();
  }
  Die(true);
}

// Only hides the success view. The popup itself must live on to receive the answer.
void Popup_LoginSuccess::OpenDataChoice() {
  if (Go_Success) Go_Success->SetActive(false);
  // A Ref instead of a bare this: if the popup is gone when the answer comes, get() gives null and
  // the answer is dropped.
  engine::Ref<Popup_LoginSuccess> self(this);
  const engine::Vec3 position = transform()->position();
  PopupAdministrator::CreatePopupConfirmData(ServerUserData, ServerStageData, [self](DataConfirmType type) {
    if (Popup_LoginSuccess* popup = self.get()) popup->OnDataChoice(type);
  }, {0, 0, position.z - 30});
}

// Each of the three answers ends in Die below, which doesn't wait for the upload or the load
// started here. Their callbacks therefore hold nothing of this popup.
void Popup_LoginSuccess::OnDataChoice(DataConfirmType type) {
  BackendManager* backend = BackendManager::Instance();
  switch (type) {
    case DataConfirmType::Overwrite:
      if (backend) {
        // The player chose the device's save over the copy shown: that one upload passes the
        // ahead guard, and only while the server still holds what was shown.
        backend->SaveDataOverwrite(ServerUserData, ServerStageData, [](const BackendManager::SaveReport& report) {
          // Another device changed the copy meanwhile: the player decides again on the new one.
          if (report.outcome != BackendManager::SaveOutcome::Changed) return;
          // The manager is fetched anew, since the report may come long after this function has
          // returned. OpenLoginSuccess then starts the login result over.
          if (BackendManager* manager = BackendManager::Instance()) manager->OpenLoginSuccess();
        });
        backend->SetMyInformation();
      }
      break;
    case DataConfirmType::Read:
      if (backend) backend->LoadData(false, [] { AfterServerDataLoaded(); });
      break;
    case DataConfirmType::None:
      // Neither save is copied over the other here.
      if (backend) backend->SetMyInformation();
      break;
  }
  Die(true);
}

// Brings what is already on screen in line with the loaded user before the scene changes. Each
// manager is tested for null, so the steps that can run do so even if some of these objects don't
// exist.
void Popup_LoginSuccess::AfterServerDataLoaded() {
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->UpdateInformationImmediatly();
  if (EnergyTimer* timer = EnergyTimer::Instance()) timer->ForcedRefresh();
  if (PetActionEnergyTimer* timer = PetActionEnergyTimer::Instance()) timer->ForcedRefresh();
  if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance()) timer->ForcedRefresh();
  // Copies the loaded user's count into the prefs, so the stored value belongs to the same save as
  // the user now in memory.
  if (UserManager::user)
    engine::CheckedPrefs::SetInt("PastReceiveRewardDoingCount", UserManager::user->ReceiveRewardDoingCount);
  // Cleared before the scene load, so that back-key entries made in the present scene don't carry
  // over into the next.
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Clear();
  if (ResolutionController* resolution = ResolutionController::Instance()) resolution->LoadScene(3);
}

void Popup_LoginSuccess::DieListener() { engine::Destroy(gameObject()); }
