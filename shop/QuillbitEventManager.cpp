#include "shop/QuillbitEventManager.h"

#include "engine/Engine.h"

engine::Ref<QuillbitEventManager> QuillbitEventManager::cache_;

QuillbitEventManager* QuillbitEventManager::Instance() { return engine::CachedInstance(cache_); }

int QuillbitEventManager::ApplyPrice(QuillbitEventType, int basePrice) const { return basePrice; }

bool QuillbitEventManager::IsAvailable(QuillbitEventType) const { return false; }
