#include "tycoon_screens/TycoonGameRetry.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "shell/FrequencyFunction.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Tycoon/TycoonGameRetry",
                [] { return PopupTemplates::Bare<TycoonGameRetry>("TycoonGameRetry"); });
}  // namespace

const engine::HandlerTable& TycoonGameRetry::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameRetry>({{"Exit", &TycoonGameRetry::Exit}, {"Retry", &TycoonGameRetry::Retry}});
  return table;
}

void TycoonGameRetry::Initialize(bool hard, TycoonRetryType type, TycoonGameMode gameMode, TycoonGameFailType fail,
                                 int remain, std::function<void(bool)> answer) {
  hardLevel = hard;
  retryType = type;
  mode = gameMode;
  failType = fail;
  remainCount = remain;
  callback = std::move(answer);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void TycoonGameRetry::Answer(bool yes) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (auto answer = std::move(callback)) {
    callback = nullptr;
    answer(yes);
  }
  Die(true);
}

void TycoonGameRetry::DieListener() { RemoveBackKeyAndDestroy(); }
