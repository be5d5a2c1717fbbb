#include "pets/Grid.h"

#include "engine/Engine.h"

namespace {
engine::Ref<Grid> instance;
}

Grid* Grid::Instance() { return engine::CachedInstance(instance); }
