/*
 * Polls for two popups and answers each through its own handlers, called by name; the consent
 * popup is looked for in each scene, the message popup in the scene with build index 0.
 */
#include "app/StartUpAnswers.h"

#include "backend/Popup_ConfirmService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "shell/Popup_Message.h"

namespace app {

void StartUpAnswers::Install() {
  auto* object = engine::GameObject::Create("StartUpAnswers");
  engine::DontDestroyOnLoad(object);
  object->AddComponent<StartUpAnswers>();
}

void StartUpAnswers::Update() {
  if (auto* consent = engine::FindObjectOfType<Popup_ConfirmService>(); consent && consent->isOpenCounterFlag) {
    // SelectAll is skipped when both boxes are ticked already; Confirm follows in the same frame
    // either way.
    if (!consent->Agree_Gametermsofservice || !consent->Agree_Useagreement) engine::CallHandler(consent, "SelectAll");
    engine::CallHandler(consent, "Confirm");
    ++answered;
  }
  // The only message of the logo scene is the notification offer.
  if (engine::SceneManager::GetActiveSceneBuildIndex() != 0) return;
  if (auto* offer = engine::FindObjectOfType<Popup_Message>(); offer && offer->isOpenCounterFlag) {
    engine::CallHandler(offer, "No");
    ++answered;
  }
}

}  // namespace app
