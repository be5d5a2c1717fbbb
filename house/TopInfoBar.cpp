#include "house/TopInfoBar.h"

#include "engine/Engine.h"

engine::Ref<TopInfoBar> TopInfoBar::cache_;

TopInfoBar* TopInfoBar::Instance() { return engine::CachedInstance(cache_); }

void TopInfoBar::SetInfinityTimer() { ++infinityTimerStarts; }
