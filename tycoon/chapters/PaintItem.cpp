/*
 * Sends a pot out with its colour frame and reports its return through the callback set by
 * Initialize.
 */
#include "tycoon/chapters/PaintItem.h"

#include "engine/GameObject.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonStationState.h"

void PaintItem::ExposureItem(int index, engine::Vec3 end) {
  Index = index;
  if (Ps_Paint) Ps_Paint->SetFrame(index);
  Exposure = true;
  FrequencyFunction::OneShotAudio("Sounds/bell_done_short");
  // The old tween is handed in and the new one stored, so PauseMove and IsMoving follow the latest
  // flight.
  move_ = tycoon_station::FlyOut(this, myCollider, move_, end, ExposureMoveSeconds);
}

void PaintItem::PauseMove(bool state) { tycoon_station::PauseFlight(move_, state); }

bool PaintItem::IsMoving() const { return move_ && move_->IsActive(); }

void PaintItem::Back(bool hide) {
  // Cleared before the callback, so the slot already counts as free there.
  if (hide) Exposure = false;
  if (OnResetAndHide) OnResetAndHide(this, hide);
}
