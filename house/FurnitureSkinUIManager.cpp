#include "house/FurnitureSkinUIManager.h"

#include "engine/Engine.h"

engine::Ref<FurnitureSkinUIManager> FurnitureSkinUIManager::cache_;

FurnitureSkinUIManager* FurnitureSkinUIManager::Instance() { return engine::CachedInstance(cache_); }
