#include "story/AchievementManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<AchievementManager> instance;
}

AchievementManager* AchievementManager::Instance() { return engine::CachedInstance(instance); }
