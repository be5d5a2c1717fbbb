#pragma once
// The raw material on a cooker, one object per look level of the station: raw (0), done (1) or
// burnt (2). Its relay outcomes go back to the cooker, which frees itself when the item leaves.
#include <functional>

#include "engine/Math.h"
#include "tycoon/TycoonGameCompleteObjParent.h"

class SpriteSwitcher;
namespace engine {
class Animator;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameRawmaterial : public TycoonGameCompleteObjParent {
 public:
  SpriteSwitcher* SS_RawMaterial = nullptr;
  engine::ui::PackedSprite* Ps_RawMaterial = nullptr;
  int Level = 0;
  std::function<void(bool)> OnResetAndHide;
  // The burn warning; taken from the item's own object when it is not set.
  engine::Animator* BreakWarningAnim = nullptr;

  void Awake() override;
  void Initialize(std::function<void(bool)> onResetAndHide) { OnResetAndHide = std::move(onResetAndHide); }
  // Shows the level's frame; the done level rings the bell (and bursts under instant making).
  void SetLevel(int level);
  // The burn warning: on an active item it pulses towards a hot red and shakes until it is turned off
  // (the animator's bool, when there is one, follows only while it is active and differs).
  void SetWarning(bool on);
  bool IsWarning() const { return warning_; }
  void Update() override;

  static constexpr float WarningShakePixels = 3.0f;
  static constexpr float WarningShakeHz = 9.0f;
  static constexpr float WarningPulseHz = 3.0f;

  void DeleteListener() override { ResetAndHide(true); }
  void ReceiveSuccessListener() override { ResetAndHide(true); }
  void ReceiveFailListener() override { ResetAndHide(false); }
  void NotWorkListener() override { ResetAndHide(false); }

 private:
  void ShowWarningLook(bool on);

  bool warning_ = false;
  float warningTime_ = 0;
  engine::Vec3 restPosition_{};

  void ResetAndHide(bool hide) {
    if (OnResetAndHide) OnResetAndHide(hide);
  }
};
