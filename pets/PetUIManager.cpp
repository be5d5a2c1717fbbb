#include "pets/PetUIManager.h"

#include "engine/Engine.h"

engine::Ref<PetUIManager> PetUIManager::cache_;

PetUIManager* PetUIManager::Instance() { return engine::CachedInstance(cache_); }
