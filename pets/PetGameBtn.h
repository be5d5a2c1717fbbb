#pragma once
// One care button of care mode: its back and icon pictures, full colour while the care can be done
// and greyed once it is.
namespace engine::ui {
class PackedSprite;
}

struct PetGameBtn {
  engine::ui::PackedSprite* Ps_Back = nullptr;
  engine::ui::PackedSprite* Ps_Icon = nullptr;

  void Set(bool _on);
};
