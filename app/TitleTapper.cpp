/*
 * Plays a tap on the screen's centre as two injected touch phases, one a frame, and answers the
 * login recommendation by its handler; an open recommendation goes before a new tap.
 */
#include "app/TitleTapper.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "backend/Popup_RecommandSocialLogin.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "house/MainUIManager.h"

namespace app {

TitleTapper* TitleTapper::Install() {
  auto* object = engine::GameObject::Create("TitleTapper");
  engine::DontDestroyOnLoad(object);
  return object->AddComponent<TitleTapper>();
}

void TitleTapper::Update() {
  const engine::Vec2 centre{static_cast<float>(engine::Screen::width) / 2, static_cast<float>(engine::Screen::height) / 2};
  // A touch begun in the last Update ends here before anything else is looked at, so each tap
  // spans two updates and no second one can begin while it is down.
  if (touching_) {
    engine::Input::InjectTouch(0, centre, engine::TouchPhase::Ended);
    touching_ = false;
    return;
  }
  if (auto* recommendation = engine::FindObjectOfType<Popup_RecommandSocialLogin>();
      recommendation && recommendation->isOpenCounterFlag) {
    engine::CallHandler(recommendation, "Yes");
    ++confirmed;
    return;
  }
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby || touchedLobby_.get() == lobby || lobby->MainTitleSceneBlock || lobby->IsManualTouchToStart || !lobby->Go_TitleUI ||
      !lobby->Go_TitleUI->activeInHierarchy())
    return;
  engine::Input::InjectTouch(0, centre, engine::TouchPhase::Began);
  touching_ = true;
  touchedLobby_ = engine::Ref<MainUIManager>(lobby);
  ++touches;
}

}  // namespace app

#endif
