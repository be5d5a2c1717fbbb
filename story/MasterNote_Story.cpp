#include "story/MasterNote_Story.h"

#include "engine/Engine.h"

namespace {
engine::Ref<MasterNote_Story> instance;
}

MasterNote_Story* MasterNote_Story::Instance() { return engine::CachedInstance(instance); }
