/*
 * Multiplies the object's own x and y scale by factors chosen from the aspect ratio and the flags,
 * which must therefore be set before Awake runs.
 */
#include "shell/ResolutionScale.h"

#include "engine/GameObject.h"
#include "shell/ResolutionController.h"

void ResolutionScale::Awake() {
  float ax = 1;
  float ay = 1;
  if (ResolutionController::ScreenRatio() < 1.4f) {  // tablet-like
    if (IsBackGround) {
      ax = ResolutionController::XScale();
      ay = ResolutionController::Scale();
    } else {
      // A popup at 1024 x 768 with the default reference gets 768 / 720 * 0.85 = 0.907.
      ax = ay = ResolutionController::Scale() * (IsSetOriginalSize ? 1.0f : IsPopup_ForPad ? 0.85f : 0.95f);
    }
  } else {
    const float a = IsXScale ? ResolutionController::XScale() : ResolutionController::Scale();
    ax = ay = a * (IsSetOriginalSize ? 1.0f : 0.95f);
  }
  const engine::Vec3 s = transform()->localScale();
  transform()->SetLocalScale({s.x * ax, s.y * ay, 1});
}
