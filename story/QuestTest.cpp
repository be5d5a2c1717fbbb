#include "story/QuestTest.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuestTest> instance;
}

QuestTest* QuestTest::Instance() { return engine::CachedInstance(instance); }
