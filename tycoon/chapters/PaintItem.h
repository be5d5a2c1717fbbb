#pragma once
// A paint pot on one of the mixer's slots. It flies out from the mixer to its slot (not touchable on
// the way), and goes back to the mixer when it is delivered or thrown away; refused, it stays out.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "tycoon/TycoonGameCompleteObjParent.h"

namespace engine {
class BoxCollider;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class PaintItem : public TycoonGameCompleteObjParent {
 public:
  // The flight from the mixer to the slot.
  static constexpr float ExposureMoveSeconds = 0.5f;

  engine::BoxCollider* myCollider = nullptr;
  // Frame = the colour index.
  engine::ui::PackedSprite* Ps_Paint = nullptr;
  bool Exposure = false;
  int Index = 0;
  std::function<void(PaintItem*, bool)> OnResetAndHide;

  void Initialize(std::function<void(PaintItem*, bool)> callback) { OnResetAndHide = std::move(callback); }
  // Out with the colour index, to end: at once under the instant booster, else a 0.5 s flight.
  void ExposureItem(int index, engine::Vec3 end);
  void PauseMove(bool state);
  void HideItem() { Exposure = false; }
  // The pot's flight is under way.
  bool IsMoving() const;

  void DeleteListener() override { Back(true); }
  void ReceiveSuccessListener() override { Back(true); }
  void ReceiveFailListener() override { Back(false); }
  void NotWorkListener() override { Back(false); }

 private:
  void Back(bool hide);
  engine::TweenPtr move_;
};
