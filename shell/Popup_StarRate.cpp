/*
 * Builds the rating request and handles its two answers. Both buttons end in Die, and the clean-up
 * is left to DieListener, so the answers differ only in what they do before closing.
 */
#include "shell/Popup_StarRate.h"

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildPopupStarRate() {
  auto* root = PopupTemplates::Root("Popup_StarRate");
  auto* popup = root->AddComponent<Popup_StarRate>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 170, -1}, 40, "UI_StarRateTitle", true);
  PopupTemplates::Text(tf, "Text_Description", {0, 30, -1}, 30, "UI_StarRateDescription");
  // The names "Confirm" and "Next" must match the keys in Handlers.
  auto* confirm = PopupTemplates::Button(tf, "Btn_Confirm", {-150, -150, -1}, popup, "Confirm");
  PopupTemplates::Text(confirm->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_StarRateConfirm", true);
  auto* next = PopupTemplates::Button(tf, "Btn_Next", {150, -150, -1}, popup, "Next");
  PopupTemplates::Text(next->transform(), "Text_Next", {0, 0, -1}, 32, "UI_StarRateNext", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_StarRate", BuildPopupStarRate);
}  // namespace

const engine::HandlerTable& Popup_StarRate::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_StarRate>({{"Confirm", &Popup_StarRate::Confirm}, {"Next", &Popup_StarRate::Next}});
  return table;
}

void Popup_StarRate::Initialize() {
  // The back key counts as Next, so leaving that way never sets the flag.
  AddBackKey("Next");
  OpenPopup(true, true, nullptr);
}

void Popup_StarRate::Confirm() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  ExternalManager::OpenURL(false, ExternalCV::QuillbitApplicationURL());
  // Set on the tap itself: nothing is read back from the store page, so the flag says that the
  // player chose Confirm.
  engine::CheckedPrefs::SetInt("ConfirmStarRate", 1);
  Die(true);
}

void Popup_StarRate::Next() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

// Removes the back key for both answers, which is why neither handler does it.
void Popup_StarRate::DieListener() { RemoveBackKeyAndDestroy(); }
