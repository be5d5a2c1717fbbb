#include "tycoon/TycoonGameTutorialManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonGameTutorialManager> instance;
}

TycoonGameTutorialManager* TycoonGameTutorialManager::Instance() { return engine::CachedInstance(instance); }
