#pragma once
// Smooth changes of a progress bar. `IsProcessing` is the baton between the operations: an
// animation runs only while it stays set, so a later call that clears it stops an earlier one.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class ProgressBar;
}

class PgBarController : public engine::Component {
 public:
  static constexpr float UpdateSeconds = 0.5f;

  engine::ui::ProgressBar* PgBar = nullptr;
  bool IsProcessing = false;

  // Ends any animation and sets the bar at once (clamped to 0..1).
  void SetValue(float val);
  // Ignored while an animation runs; otherwise animates to the target.
  void ChangeValue(float targetValue, float animationTime);
  // Takes over from a running animation, moving by the difference to `updatedValue` in 0.5 s.
  void UpdateCallback(float updatedValue);

 private:
  engine::Routine Change(float target, float animationTime);
  engine::Routine Follow(float difference);
  float Value() const;
  void Set(float value);
};
