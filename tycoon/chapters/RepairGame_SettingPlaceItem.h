#pragma once
// The board in a basket: the wood piece, the nail and the screw, each a packed sprite whose frame is
// that part's look level. Its Data holds which of the three are shown, "wood|nail|screw" as 1 or 0;
// empty when the basket is empty.
#include "tycoon/TycoonGameSettingPlaceItem.h"

namespace engine::ui {
class PackedSprite;
}

class RepairGame_SettingPlaceItem : public TycoonGameSettingPlaceItem {
 public:
  engine::ui::PackedSprite* Ps_RawMaterial = nullptr;
  engine::ui::PackedSprite* Ps_Nail = nullptr;
  engine::ui::PackedSprite* Ps_Screw = nullptr;

  // The three sprites from the children of the same names, where the scene did not set them.
  void Awake() override;
  void OpenRawMaterial(int level);
  void OpenNail(int level);
  void OpenScrew(int level);
  void SetData();

 protected:
  void ResetListener() override;

 private:
  void BindSprites();
};
