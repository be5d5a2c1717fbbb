#include "story/CartoonManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/ResolutionController.h"

engine::Ref<CartoonManager> CartoonManager::cache_;

CartoonManager* CartoonManager::Instance() { return engine::CachedInstance(cache_); }

void CartoonManager::Initialize(engine::Color, engine::Color, int next) {
  nextScene = next;
  StartCoroutine(Play());
}

engine::Routine CartoonManager::Play() {
  co_await engine::Seconds(PlaySeconds);
  if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(nextScene);
}

void CartoonManager::BuildScene() { engine::GameObject::Create("CartoonManager")->AddComponent<CartoonManager>(); }
