#include "house/MainUIManager.h"

#include "backend/BackendChatUI.h"
#include "shell/FrequencyFunction.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "backend/BackendManager.h"
#include "engine/text/TextMesh.h"
#include "house/QuillbitGameManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "pets/PetManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonCV.h"

engine::Ref<MainUIManager> MainUIManager::cache_;

MainUIManager* MainUIManager::Instance() { return engine::CachedInstance(cache_); }

void MainUIManager::OpenPetUI() {
  if (IsOpenPetUI) return;
  IsOpenPetUI = true;
  if (Go_PetUI) Go_PetUI->SetActive(true);
}

void MainUIManager::ClosePetUI() {
  if (Go_PetUI) Go_PetUI->SetActive(false);
  IsOpenPetUI = false;
}

void MainUIManager::OpenMainUI() { ClosePetUI(); }

void MainUIManager::CheckAutoPlayedTutorials() { ++autoTutorialChecks; }

void MainUIManager::ShowMasternote_ForDECOMode() { PopupAdministrator::CreateMasterNote({0, 0, -600}, true, true, true); }

void MainUIManager::SetCaptureAlert() {
  if (!Go_CaptureAlert) return;
  Go_CaptureAlert->SetActive(UserCV::IsReceiveValidCaptureReward() &&
                             (PetManager::Pets.size() >= 2 || UserManager::CurStageIndex() > 10));
}

void MainUIManager::SetTreatDispenserAlert() {
  if (!UserManager::user || !TycoonCV::IsValidUseItem(TycoonItemType::CureOne)) return;
  UserManager::user->UpdateTreatDispenserValues();
  treatDispenserAlert = UserManager::user->dispenserTreatCount > 0;
}

void MainUIManager::Start() {
  if (!QuillbitGameManager::IsApplicationStart) return;
  QuillbitGameManager::IsApplicationStart = false;
  if (engine::GameObject* title = engine::GameObject::FindWithTag("Title"); title && Tf_LogoParent)
    title->transform()->SetParent(Tf_LogoParent);
  MainTitleSceneBlock = true;
}

void MainUIManager::Update() {
  if (MainTitleSceneBlock && engine::Input::touchCount() > 0) ManualGameStart();
}

void MainUIManager::ManualGameStart() {
  MainTitleSceneBlock = false;
  engine::Application::targetFrameRate = 30;
}

void MainUIManager::SetActiveSocialLoginBtn(bool active) { socialLoginBtnActive = active; }
void MainUIManager::SetMailBtn() {
  ++mailBtnRefreshes;
  BackendManager* backend = BackendManager::Instance();
  mailBtnActive = backend && BackendManager::IsConnectedInternet() && BackendManager::IsLoggedIn;
  mailAlertCount = mailBtnActive ? static_cast<int>(backend->MailList.size()) : 0;
  if (Go_Mailbtn) Go_Mailbtn->SetActive(mailBtnActive);
  if (Go_MailAlert) Go_MailAlert->SetActive(mailAlertCount > 0);
  if (Text_MailAlert && mailAlertCount > 0) Text_MailAlert->SetText(std::to_string(mailAlertCount));
}

const engine::HandlerTable& MainUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<MainUIManager>(
      {{"ShowMail", &MainUIManager::ShowMail},
       {"GoRandomUserScene", &MainUIManager::GoRandomUserScene},
       {"ShowChatUI", &MainUIManager::ShowChatUI}});
  return table;
}

void MainUIManager::ShowMail() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (Go_MailAlert) Go_MailAlert->SetActive(false);
  PopupAdministrator::CreateMailPopup({0, 0, -900});
}

void MainUIManager::OnEnable() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  engine::Ref<MainUIManager> self(this);
  mailListener_ = backend->MailDownloadCompleteCallback.Add([self] {
    if (self) self->SetMailBtn();
  });
  backend->DownloadMails();
}

void MainUIManager::OnDisable() {
  if (BackendManager* backend = BackendManager::Instance(); backend && mailListener_)
    backend->MailDownloadCompleteCallback.Remove(mailListener_);
  mailListener_ = 0;
}
void MainUIManager::SetLiveOpsBtn() { ++liveOpsBtnRefreshes; }
void MainUIManager::SetChatBtn() { ++chatBtnRefreshes; }

void MainUIManager::SetChatAlert(bool state) {
  if (Go_ChatAlert) Go_ChatAlert->SetActive(state);
}

void MainUIManager::ShowChatUI() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (BackendChatUI* chat = BackendChatUI::Instance()) chat->OpenChatUI();
}

void MainUIManager::CheckThanksReward() {
  ++thanksRewardChecks;
  MainTitleSceneBlock = false;
}

