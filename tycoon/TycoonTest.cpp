#include "tycoon/TycoonTest.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonTest> instance;
}

TycoonTest* TycoonTest::Instance() { return engine::CachedInstance(instance); }

int TycoonTest::GetLevel(TycoonObjectType type) const {
  const auto found = levels.find(type);
  return found == levels.end() ? 0 : found->second;
}
