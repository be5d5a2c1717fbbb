/*
 * Asks a yes/no question about watching a video and hands the answer to the caller's callback. The
 * template wires both buttons to handlers by name, Initialize stores the callback and opens the
 * popup, and Yes and No both end in Answer, which reports first and closes afterwards.
 */
#include "shop/Popup_IntendAdvertise.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_IntendAdvertise::TemplatePath, [] {
  engine::GameObject* root = PopupTemplates::Root("Popup_IntendAdvertise");
  auto* popup = root->AddComponent<Popup_IntendAdvertise>();
  PopupTemplates::Text(root->transform(), "Text_Description", {0, 60, -1}, 30, "UI_IntendAdvertiseNote");
  PopupTemplates::Button(root->transform(), "Btn_Yes", {-150, -90, -1}, popup, "Yes");
  PopupTemplates::Button(root->transform(), "Btn_No", {150, -90, -1}, popup, "No");
  return root;
});
}  // namespace

const engine::HandlerTable& Popup_IntendAdvertise::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_IntendAdvertise>({{"Yes", &Popup_IntendAdvertise::Yes}, {"No", &Popup_IntendAdvertise::No}});
  return table;
}

void Popup_IntendAdvertise::Initialize(std::function<void(bool)> callback) {
  callback_ = std::move(callback);
  AddBackKey("No");
  OpenPopup(true, true, nullptr);
}

void Popup_IntendAdvertise::Yes() { Answer(true); }
void Popup_IntendAdvertise::No() { Answer(false); }

void Popup_IntendAdvertise::Answer(bool yes) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The answer first: a yes opens the video popup over this one as it goes.
  if (auto callback = std::move(callback_)) {
    // A moved-from std::function has no guaranteed state, so the member is cleared by hand. A
    // second answer before the popup is gone then finds no callback and reports nothing.
    callback_ = nullptr;
    callback(yes);
  }
  Die();
}

void Popup_IntendAdvertise::DieListener() { RemoveBackKeyAndDestroy(); }
