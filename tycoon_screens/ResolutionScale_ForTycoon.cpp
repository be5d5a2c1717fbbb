/*
 * Scales an object once on Awake by comparing the screen's aspect with a limit, and lends the same
 * calculation to other components through the static Fit.
 */
#include "tycoon_screens/ResolutionScale_ForTycoon.h"

#include "engine/Transform.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"

void ResolutionScale_ForTycoon::Awake() { Fit(transform(), WideAspect, CorrectionY); }

void ResolutionScale_ForTycoon::Fit(engine::Transform* transform, float wideAspect, float correctionY) {
  // The casts keep the fraction: 1920 by 1080 gives about 1.78 and counts as wide, where integer
  // division would give 1.
  const float aspect = static_cast<float>(::Screen::width) / static_cast<float>(::Screen::height);
  const bool wide = aspect > wideAspect;
  const float scale = wide ? ResolutionController::Scale() : ResolutionController::XScale();
  const engine::Vec3 size = transform->localScale();
  // Multiplies the current scale, so a second call on the same transform would compound it.
  transform->SetLocalScale({size.x * scale, size.y * scale, 1});
  if (wide) {
    const engine::Vec3 at = transform->localPosition();
    transform->SetLocalPosition({at.x, at.y + correctionY * scale, at.z});
  }
}
