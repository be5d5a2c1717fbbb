#include "backend/Popup_RecommandSocialLogin.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "shell/FrequencyFunction.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_RecommandSocialLogin",
                [] { return PopupTemplates::Bare<Popup_RecommandSocialLogin>("Popup_RecommandSocialLogin"); });
}  // namespace

const engine::HandlerTable& Popup_RecommandSocialLogin::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_RecommandSocialLogin>({{"Exit", &Popup_RecommandSocialLogin::Exit}});
  return table;
}

void Popup_RecommandSocialLogin::Initialize(std::function<void(bool)> answer, const std::string& text) {
  callback = std::move(answer);
  description = text;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_RecommandSocialLogin::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (auto answer = std::move(callback)) {
    callback = nullptr;
    answer(false);
  }
  Die(true);
}

void Popup_RecommandSocialLogin::DieListener() { RemoveBackKeyAndDestroy(); }
