#include "tycoon/TycoonGameReceiverSpawner.h"

#include "engine/Engine.h"

namespace {
engine::Ref<TycoonGameReceiverSpawner> instance;
}

TycoonGameReceiverSpawner* TycoonGameReceiverSpawner::Instance() { return engine::CachedInstance(instance); }
