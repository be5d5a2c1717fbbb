/*
 * Shows a two-button prompt and turns the press into one bool for the caller. Build makes the
 * object tree for the template path and gives the buttons handler names, which Handlers maps to
 * methods. Initialize must run on the built popup before it is of use, since it stores the
 * callback, fills the text and opens it. Both buttons end in Answer, which calls back and starts
 * the closing.
 */
#include "backend/Popup_RecommandSocialLogin.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_RecommandSocialLogin");
  auto* popup = root->AddComponent<Popup_RecommandSocialLogin>();
  engine::Transform* tf = root->transform();
  auto* icon = engine::GameObject::Create("Ps_PlatformIcon", tf);
  icon->transform()->SetLocalPosition({0, 140, -1});
  popup->Ps_PlatformIcon = icon->AddComponent<engine::ui::PackedSprite>("icon_platform", engine::Vec2{100, 100});
  // State 0: the platform's own icon.
  popup->Ps_PlatformIcon->AddAnimation({"platform", {"icon_platform"}, 0, true});
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 20, -1}, 30);
  // The last argument is a key of the table in Handlers, so renaming a handler means changing both
  // places.
  auto* yes = PopupTemplates::Button(tf, "Btn_Yes", {-180, -150, -1}, popup, "Yes");
  PopupTemplates::Text(yes->transform(), "Text_Yes", {0, 0, -1}, 28, "UI_RecommandSocialLoginLater", true);
  auto* exit = PopupTemplates::Button(tf, "Btn_Exit", {180, -150, -1}, popup, "Exit");
  PopupTemplates::Text(exit->transform(), "Text_Exit", {0, 0, -1}, 28, "UI_RecommandSocialLoginGo", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_RecommandSocialLogin", Build);

}  // namespace

const engine::HandlerTable& Popup_RecommandSocialLogin::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_RecommandSocialLogin>(
      {{"Yes", &Popup_RecommandSocialLogin::Yes}, {"Exit", &Popup_RecommandSocialLogin::Exit}});
  return table;
}

// Works in two steps: the Description1 text is wrapped in a colour tag, then put where {0} stands
// in the Description0 text. A translation of Description0 without {0} would lose the highlighted
// part.
std::string Popup_RecommandSocialLogin::DefaultDescription() {
  const std::string highlighted = engine::Format("<color=#EE5628>{0}</color>", Localization::Get("UI_RecommandSocialLoginDescription1"));
  return engine::Format(Localization::Get("UI_RecommandSocialLoginDescription0"), highlighted);
}

void Popup_RecommandSocialLogin::Initialize(std::function<void(bool)> callback, const std::string& description) {
  Callback = std::move(callback);
  AddBackKey("Exit");
  if (Ps_PlatformIcon) Ps_PlatformIcon->PlayAnim(0);
  if (Text_Description) Text_Description->SetText(description.empty() ? DefaultDescription() : description);
  OpenPopup(true, true, nullptr);
}

void Popup_RecommandSocialLogin::Answer(bool value) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The callback leaves the member before it runs, so a second press while the popup closes finds
  // nothing to call and the caller gets one answer. The explicit nullptr is needed because a
  // moved-from std::function has no guaranteed state.
  if (auto callback = std::move(Callback)) {
    Callback = nullptr;
    callback(value);
  }
  Die(true);
}

void Popup_RecommandSocialLogin::Yes() { Answer(false); }
void Popup_RecommandSocialLogin::Exit() { Answer(true); }

void Popup_RecommandSocialLogin::DieListener() { RemoveBackKeyAndDestroy(); }
