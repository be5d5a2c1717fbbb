/*
 * Restarts the game without ending the process: a temporary object clears the session state, then
 * loads scene 0 in a coroutine and removes itself.
 */
#include "shell/ResetManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"

engine::Ref<ResetManager> ResetManager::s_Instance;

ResetManager* ResetManager::Instance() { return engine::CachedInstance(s_Instance); }

void ResetManager::ForceReset() {
  if (Instance()) return;  // a restart already runs
  auto* object = engine::GameObject::Create("ResetManager");
  object->AddComponent<ResetManager>()->Reset();
}

void ResetManager::Reset() {
  StaticSetting::ResetSession();
  // Ends any scene change while the controller still exists; the controller's object is destroyed
  // next.
  ResolutionController::EndSceneChange();
  if (ResolutionController* controller = ResolutionController::Instance())
    engine::Destroy(controller->gameObject());
  if (QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance()) tutorial->ForceQuit();
  TycoonCV::TycoonInfoForServer.clear();
  StartCoroutine(ReloadRoutine());
}

engine::Routine ResetManager::ReloadRoutine() {
  auto operation = engine::SceneManager::LoadSceneAsync(0);
  while (!operation->isDone()) co_await engine::NextFrame();
  // Destroyed only once the load is done; until then ForceReset finds this instance and returns,
  // so two restarts cannot overlap.
  engine::Destroy(gameObject());
}
