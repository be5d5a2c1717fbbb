#include "house/MainUIManager.h"

#include "backend/BackendChatUI.h"
#include "shell/FrequencyFunction.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "house/QuillbitGameManager.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonCV.h"

engine::Ref<MainUIManager> MainUIManager::cache_;

MainUIManager* MainUIManager::Instance() { return engine::CachedInstance(cache_); }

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
void MainUIManager::SetMailBtn() { ++mailBtnRefreshes; }
void MainUIManager::SetLiveOpsBtn() { ++liveOpsBtnRefreshes; }
void MainUIManager::SetChatBtn() { ++chatBtnRefreshes; }

const engine::HandlerTable& MainUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<MainUIManager>({{"ShowChatUI", &MainUIManager::ShowChatUI}});
  return table;
}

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
