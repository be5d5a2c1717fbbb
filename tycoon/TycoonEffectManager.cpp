#include "tycoon/TycoonEffectManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonEffectManager> instance;
}

TycoonEffectManager* TycoonEffectManager::Instance() { return engine::CachedInstance(instance); }

void TycoonEffectManager::Initialize(std::function<void()> complete) {
  if (complete) complete();
}

void TycoonEffectManager::PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float, float) {
  goalFlights.push_back({mode, start, end});
}

void TycoonEffectManager::ShowComboEffect(engine::Vec3, int comboIndex) { comboEffects.push_back(comboIndex); }
