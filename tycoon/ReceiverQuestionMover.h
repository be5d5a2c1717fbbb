#pragma once
// The flying copy of an order bubble: when a customer takes an item, it flies from the item to the
// entry's bubble, lands, and closes with a short punch. Each chapter derives the drawing of the item.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class ReceiverQuestionMover : public engine::Component {
 public:
  static constexpr float FlightZ = -900;
  static constexpr float FlightTime = 0.35f;
  static constexpr float PunchTime = 0.16f;

  // From the start of a flight until its closing punch has ended.
  bool IsMoving() const { return isMoving_; }

  virtual void InitCallback() {}
  virtual void SetOffCallback() {}
  virtual void MoveCallback(const std::string& question) { (void)question; }

  void Initialize();
  // One flight; ignored while moving (endcallback then never runs). endcallback runs at the landing,
  // while the closing punch still keeps the mover busy.
  void Move(const std::string& question, engine::Vec3 start, engine::Vec3 end, std::function<void()> endcallback,
            float startScale);
  // The closing punch; idle movers play it too.
  void SetOff();
  void MoveAction(engine::Vec3 start, engine::Vec3 end, std::function<void()> endcallback, float startScale);
  void PunchScaleCallback();

  // Reader: the entry of the last flight.
  const std::string& question() const { return question_; }

 private:
  bool isMoving_ = false;
  std::string question_;
};
