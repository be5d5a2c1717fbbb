#pragma once
// One item slot of a creator. It flies from the creator into its slot when shown (not tappable
// while it flies) and tells its creator when it is taken, refused or thrown away.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameCompleteObjParent.h"

class SpriteSwitcher;
namespace engine {
class BoxCollider;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameCreatedObject : public TycoonGameCompleteObjParent {
 public:
  // The flight into the slot.
  static constexpr float ExposureMoveSeconds = 0.5f;

  bool IsSetSkin = false;
  TycoonCompleteItemType MyCompleteType = TycoonCompleteItemType::Paint;
  int MyIndex = 0;
  engine::ui::PackedSprite* Ps_MyImage = nullptr;
  SpriteSwitcher* spriteSwitcher = nullptr;
  engine::BoxCollider* myCollider = nullptr;
  std::function<void(int, bool)> OnResetAndHide;

  void Initialize(std::function<void(int, bool)> onResetAndHide) { OnResetAndHide = std::move(onResetAndHide); }
  void ExposureItem(int upgrade_sprite_level, engine::Vec3 end, bool isPlayCreatSound);
  void PauseMove(bool state);

  void DeleteListener() override { ResetAndHide(true); }
  void ReceiveSuccessListener() override { ResetAndHide(true); }
  void NotWorkListener() override { ResetAndHide(false); }
  // Also points at the small flower pot when an undecorated small plant was refused and a customer
  // waits for one in its pot.
  void ReceiveFailListener() override;

 protected:
  virtual void ExposureItemBroadCast() {}

 private:
  void ResetAndHide(bool hide) {
    if (OnResetAndHide) OnResetAndHide(MyIndex, hide);
  }
  engine::TweenPtr move_;
};
