/*
 * Requests are kept as entries in public vectors instead of being drawn, and the scale, speed and
 * combo position arguments are not used. Only the absorbing flights have a lifetime:
 * PlayAbsorbingEffect counts one up and Land counts it down a frame later.
 */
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

void TycoonEffectManager::PlayAbsorbingEffect(bool, const std::string& skinName, engine::Vec3 start, engine::Vec3 end,
                                              float, float, std::function<void()> endCallback) {
  // With six in the air, a seventh call runs its callback before returning and adds no entry.
  if (busyAbsorbing_ >= AbsorbingPoolSize) {
    if (endCallback) endCallback();
    return;
  }
  ++busyAbsorbing_;
  absorbingFlights.push_back({skinName, start, end});
  StartCoroutine(Land(std::move(endCallback)));
}

engine::Routine TycoonEffectManager::Land(std::function<void()> endCallback) {
  co_await engine::NextFrame();
  // Freed before the callback, which may start another flight and needs the place.
  --busyAbsorbing_;
  if (endCallback) endCallback();
}

void TycoonEffectManager::ShowLikeFailEffect(engine::Vec3 createPos) { likeFailEffects.push_back(createPos); }

void TycoonEffectManager::FixedEffect(TycoonEffectType effectType, engine::Vec3 pos) {
  fixedEffects.push_back({effectType, pos});
}
