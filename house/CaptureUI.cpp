/*
 * Opens photo mode over a given camera and closes it through the button or the back key.
 * Initialize has to run before Exit, since it stores the closing callback and registers the back
 * entry; Exit then tells the lobby, runs the callback and destroys the screen.
 */
#include "house/CaptureUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "house/MainUIManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"

namespace {
ENGINE_TEMPLATE(CaptureUI::TemplatePath, [] {
  auto* root = engine::GameObject::Create("CaptureUI");
  root->AddComponent<CaptureUI>();
  return root;
});
}  // namespace

const engine::HandlerTable& CaptureUI::Handlers() const {
  static const auto table = engine::MakeHandlers<CaptureUI>({{"Exit", &CaptureUI::Exit}});
  return table;
}

void CaptureUI::Initialize(engine::Camera* target, bool isChapterShareMode, std::function<void()> dieCallback) {
  targetCamera = target;
  IsChapterShareMode = isChapterShareMode;
  DieCallback = std::move(dieCallback);
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Add(this, "Exit");
}

void CaptureUI::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetCaptureAlert();
  // Moved out and cleared before the call, so a callback that reaches Exit again finds nothing to
  // run twice.
  if (auto callback = std::move(DieCallback)) {
    DieCallback = nullptr;
    callback();
  }
  engine::Destroy(gameObject());
}
