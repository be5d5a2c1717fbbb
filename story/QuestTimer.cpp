#include "story/QuestTimer.h"

#include "engine/Engine.h"

engine::Ref<QuestTimer> QuestTimer::cache_;

QuestTimer* QuestTimer::Instance() { return engine::CachedInstance(cache_); }
