#include "pets/PetInteractionManager.h"

#include "engine/Engine.h"

engine::Ref<PetInteractionManager> PetInteractionManager::cache_;

PetInteractionManager* PetInteractionManager::Instance() { return engine::CachedInstance(cache_); }
