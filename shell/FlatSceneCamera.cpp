/*
 * Builds a tagged orthographic camera from the shared camera settings and the reference
 * resolution.
 */
#include "shell/FlatSceneCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "house/CameraSettings.h"
#include "shell/ResolutionController.h"

engine::Camera* FlatSceneCamera::Create() {
  auto* object = engine::GameObject::Create("Main Camera");
  object->SetTag(engine::Camera::kMainCameraTag);
  object->transform()->SetPosition({0, 0, CameraSettings::StandZ});
  auto* camera = object->AddComponent<engine::Camera>();
  // Orthographic size is half the visible height, so a reference height of 1280 would give 640.
  camera->SetOrthographicSize(ResolutionController::ReferenceResolution.y / 2);
  camera->SetFarClipPlane(CameraSettings::FarClip);
  return camera;
}
