#include "tycoon/TycoonGameManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonGameManager> instance;
}

TycoonGameManager* TycoonGameManager::Instance() { return engine::CachedInstance(instance); }

void TycoonGameManager::PauseButton() { PauseRequested.Invoke(); }

void TycoonGameManager::TutorialPause(bool state) {
  if (IsTutorialPause == state) return;
  IsTutorialPause = state;
  TutorialPaused.Invoke(state);
}
