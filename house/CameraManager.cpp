#include "house/CameraManager.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace {
engine::Ref<CameraManager> instance;
}

CameraManager* CameraManager::Instance() { return engine::CachedInstance(instance); }

engine::Camera* CameraManager::MainCamera() const { return mainCamera ? mainCamera : engine::Camera::main(); }
