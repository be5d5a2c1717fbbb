/*
 * Offers the sign-in buttons and passes the chosen one on to BackendManager. Two callbacks given
 * to Initialize carry the outcome: DoConnectTryCallback hears at once whether a sign-in was tried,
 * while ResultCallback is handed to the login itself and gets its result later. The platform
 * buttons share the path through Connect, and Exit takes the other one, where no login starts.
 * Either way the popup closes itself.
 */
#include "backend/Popup_SelectLoginPlatform.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_SelectLoginPlatform");
  auto* popup = root->AddComponent<Popup_SelectLoginPlatform>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, "UI_SelectLoginPlatformTitle", true);
  auto* google = PopupTemplates::Button(tf, "Go_GoogleBtn", {0, 80, -1}, popup, "ConnectGoogle", "btn_google", {360, 90});
  PopupTemplates::Text(google->transform(), "Text_Google", {0, 0, -1}, 28, "UI_LoginGoogle");
  // The Google and Apple objects are kept because Initialize switches them on or off by code after
  // the build.
  popup->Go_GoogleBtn = google->gameObject();
  auto* apple = PopupTemplates::Button(tf, "Go_AppleBtn", {0, -20, -1}, popup, "ConnectApple", "btn_apple", {360, 90});
  PopupTemplates::Text(apple->transform(), "Text_Apple", {0, 0, -1}, 28, "UI_LoginApple");
  popup->Go_AppleBtn = apple->gameObject();
  auto* facebook =
      PopupTemplates::Button(tf, "Btn_Facebook", {0, -120, -1}, popup, "ConnectFacebook", "btn_facebook", {360, 90});
  PopupTemplates::Text(facebook->transform(), "Text_Facebook", {0, 0, -1}, 28, "UI_LoginFacebook");
  popup->Tf_FacebookBtn = facebook->transform();
  auto* badge = engine::GameObject::Create("Go_FirstLoginReward", tf);
  badge->transform()->SetLocalPosition({220, 140, -2});
  popup->Go_FirstLoginReward = badge;
  popup->Text_RewardCount = PopupTemplates::Text(badge->transform(), "Text_RewardCount", {0, 0, -1}, 28, {}, true);
  PopupTemplates::Button(tf, "Btn_Exit", {300, 220, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_SelectLoginPlatform", Build);

}  // namespace

// The table is built on the first call and shared by later ones. Its keys must match the names
// that Build gives to the buttons.
const engine::HandlerTable& Popup_SelectLoginPlatform::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_SelectLoginPlatform>({
      {"ConnectGoogle", &Popup_SelectLoginPlatform::ConnectGoogle},
      {"ConnectApple", &Popup_SelectLoginPlatform::ConnectApple},
      {"ConnectFacebook", &Popup_SelectLoginPlatform::ConnectFacebook},
      {"Exit", &Popup_SelectLoginPlatform::Exit},
  });
  return table;
}

void Popup_SelectLoginPlatform::Initialize(std::function<void(bool)> doConnectTryCallback,
                                           std::function<void(BackendManager::LoginResult)> resultCallback) {
  DoConnectTryCallback = std::move(doConnectTryCallback);
  ResultCallback = std::move(resultCallback);
  // The badge shows only while the first-login reward has not been received, and its amount is
  // written only then. A count of 50 would read "+50".
  const bool rewardDue = !UserManager::IsReceivedLoginReward();
  if (Go_FirstLoginReward) Go_FirstLoginReward->SetActive(rewardDue);
  if (rewardDue && Text_RewardCount) Text_RewardCount->SetText(engine::Format("+{0}", UserCV::FirstLoginRewardCount_Cash));
  // The template creates both buttons active or not as it likes; these two lines decide what is
  // offered, which is Google without Apple.
  if (Go_GoogleBtn) Go_GoogleBtn->SetActive(true);
  if (Go_AppleBtn) Go_AppleBtn->SetActive(false);
  AddBackKey("Exit");
  OpenPopup(false, true, nullptr);
}

// Takes the login as a pointer to a member of BackendManager, so the buttons differ only in the
// method they pass. The login receives its own copy of ResultCallback, which therefore outlives
// this popup.
void Popup_SelectLoginPlatform::Connect(void (BackendManager::*login)(std::function<void(BackendManager::LoginResult)>)) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (BackendManager* backend = BackendManager::Instance()) (backend->*login)(ResultCallback);
  // The local copy keeps the callable alive while it runs, even if the call replaces the member.
  if (auto tried = DoConnectTryCallback) tried(true);
  Die(true);
}

void Popup_SelectLoginPlatform::ConnectGoogle() { Connect(&BackendManager::GPGSLogin); }
void Popup_SelectLoginPlatform::ConnectApple() { Connect(&BackendManager::AppleLogin); }
void Popup_SelectLoginPlatform::ConnectFacebook() { Connect(&BackendManager::FacebookLogin); }

void Popup_SelectLoginPlatform::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // False tells the caller that no sign-in was tried. ResultCallback is not called on this path,
  // so the caller must not wait for it.
  if (auto tried = DoConnectTryCallback) tried(false);
  Die(true);
}

void Popup_SelectLoginPlatform::DieListener() { RemoveBackKeyAndDestroy(); }
