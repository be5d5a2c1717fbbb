#include "tycoon/TycoonGameManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonGameManager> instance;
}

TycoonGameManager* TycoonGameManager::Instance() { return engine::CachedInstance(instance); }

void TycoonGameManager::PauseButton() { PauseRequested.Invoke(); }
