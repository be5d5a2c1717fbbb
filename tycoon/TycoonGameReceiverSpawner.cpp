#include "tycoon/TycoonGameReceiverSpawner.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "pets/PetManager.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace {
engine::Ref<TycoonGameReceiverSpawner> instance;
}

TycoonGameReceiverSpawner* TycoonGameReceiverSpawner::Instance() { return engine::CachedInstance(instance); }

void TycoonGameReceiverSpawner::SetSlots(int slotCount) {
  destinationPos.clear();
  const float width = 0.55f * static_cast<float>(engine::Screen::width);
  for (int i = 0; i < slotCount; ++i)
    destinationPos.emplace_back(i, slotCount > 1 ? width / static_cast<float>(slotCount - 1) * static_cast<float>(i) - width / 2 : 0);
}

void TycoonGameReceiverSpawner::Initialize(const std::string& sequence) {
  TycoonStageDataLoader::LoadTycoonData(sequence, GameSequence);
  pastPetIndex = Utilities::RandomValue(0, PetManager::PetCount());
}

void TycoonGameReceiverSpawner::GameStart() {
  if (IsSpawn) return;
  IsSpawn = true;
  spawnLimit = 0;
}

void TycoonGameReceiverSpawner::RetryForCustomerCount(int count) {
  if (IsSpawn) return;
  IsSpawn = true;
  spawnLimit = count;
}

void TycoonGameReceiverSpawner::SetCustomerAllOutCallback(std::function<void()> callback) {
  if (!CustomerAllOut) CustomerAllOut = std::move(callback);
}

void TycoonGameReceiverSpawner::GameEnd() {
  StopAllCoroutines();
  IsSpawn = false;
}
