#include "house/CameraManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<CameraManager> instance;
}

CameraManager* CameraManager::Instance() { return engine::CachedInstance(instance); }
