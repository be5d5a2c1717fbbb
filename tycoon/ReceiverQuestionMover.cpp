/*
 * Flies an object between two points while scaling it, then closes with a punch. Control runs from
 * Move through MoveAction and SetOff to PunchScaleCallback, and isMoving_ stays set for that whole
 * path. Derived classes react in MoveCallback at the start and SetOffCallback at the end.
 */
#include "tycoon/ReceiverQuestionMover.h"

#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void ReceiverQuestionMover::Initialize() { InitCallback(); }

void ReceiverQuestionMover::Move(const std::string& question, engine::Vec3 start, engine::Vec3 end,
                                 std::function<void()> endcallback, float startScale) {
  if (isMoving_) return;
  isMoving_ = true;
  question_ = question;
  MoveCallback(question);
  MoveAction(start, end, std::move(endcallback), startScale);
}

void ReceiverQuestionMover::MoveAction(engine::Vec3 start, engine::Vec3 end, std::function<void()> endcallback,
                                       float startScale) {
  engine::Transform* tf = transform();
  // A punch played while idle may still be running; its completion would clear isMoving_ in the
  // middle of the new flight.
  engine::Tweens::Kill(tf);
  // The caller's z is ignored, which keeps the whole flight at one depth.
  tf->SetPosition({start.x, start.y, FlightZ});
  tf->SetLocalScale({startScale, startScale, 1});
  engine::Tweens::Scale(tf, engine::Vec3{0.65f, 0.65f, 1}, FlightTime)->SetEase(engine::Ease::OutCubic);
  engine::Tweens::Move(tf, {end.x, end.y, FlightZ}, FlightTime)
      ->SetEase(engine::Ease::OutCubic)
      .OnComplete([this, endcallback = std::move(endcallback)] {
        SetOff();
        if (endcallback) endcallback();
      });
}

void ReceiverQuestionMover::SetOff() {
  engine::Transform* tf = transform();
  engine::Tweens::PunchScale(tf, {1, 1, 1}, PunchTime, 2, 1)
      ->SetEase(engine::Ease::OutBack)
      .OnComplete([this] { PunchScaleCallback(); });
}

void ReceiverQuestionMover::PunchScaleCallback() {
  isMoving_ = false;
  SetOffCallback();
}
