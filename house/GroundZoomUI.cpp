/*
 * Multiplies the scale saved in Awake by a zoom factor, joining the camera's event in OnEnable and
 * leaving it in OnDisable by the stored listener id.
 */
#include "house/GroundZoomUI.h"

#include "engine/Transform.h"
#include "house/CameraManager.h"

void GroundZoomUI::Awake() { curScale = transform()->localScale(); }

void GroundZoomUI::OnEnable() {
  CameraManager* camera = CameraManager::Instance();
  if (!camera || subscribed_) return;
  // Applied once by hand, so the size is right before the first zoom event.
  UpdatedScale(camera->GroundZoomUISizeRate());
  listener_ = camera->Callback_MainCameraOrthoSize.Add([this](float rate) { UpdatedScale(rate); });
  subscribed_ = true;
}

void GroundZoomUI::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (CameraManager* camera = CameraManager::Instance()) camera->Callback_MainCameraOrthoSize.Remove(listener_);
}

void GroundZoomUI::UpdatedScale(float scale_rate) {
  // With MinScale 1 and MaxScale 3, a rate of 0.5 gives 2.
  const float s = MinScale + (MaxScale - MinScale) * scale_rate;
  transform()->SetLocalScale(engine::Vec3{curScale.x * s, curScale.y * s, 1});
}
