#pragma once
// The behaviour of one walking pet.
//
// First version: the node the pet stands on or walks to, which keeps other pets' destinations
// apart, and what the house's tap routing asks of a pet; the behaviour itself arrives with the pets'
// life in the house.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class Node;

class PetAI : public engine::Component {
 public:
  Node* myNode = nullptr;

  // Busy at a furniture interaction point.
  bool IsInteraction = false;
  // The short window after care mode closes in which the pet shows its selection arrow.
  bool IsPetSelectControl = false;
  void ShowArrow() { ++arrowShows; }
  int arrowShows = 0;
  // Walks (or runs) to the target and calls back on arrival. First version: the pet is there at
  // once.
  void Managing_Moving(bool isRun, bool autoAI, engine::Vec3 targetPosition, std::function<void()> callback) {
    (void)isRun;
    (void)autoAI;
    movingTarget = targetPosition;
    movingCallback = std::move(callback);
  }
  engine::Vec3 movingTarget{};
  // Held until the walk ends; a test stands in for the arrival by calling it.
  std::function<void()> movingCallback;
};
