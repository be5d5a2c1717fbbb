/*
 * Configures the bound camera, or the one on its own object, once at Awake.
 */
#include "house/CameraSettings.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void CameraSettings::Awake() {
  if (!camera) camera = GetComponent<engine::Camera>();
  if (!camera) return;
  camera->SetOrthographic(true);
  // Half the height: 1080 pixels give size 540, so 1080 units span the view.
  camera->SetOrthographicSize(static_cast<float>(camera->pixelHeight()) * 0.5f);
  camera->SetFarClipPlane(IsMaskingCamera ? MaskingFarClip : FarClip);
  if (!IsMaskingCamera) transform()->SetLocalPosition({0, 0, StandZ});
}
