#pragma once
// One furniture interaction point of the house.
//
// First version: what the pets' behaviour reads and sets (open, reserved, the pet on it, the start
// node) and the calls it makes; the sequences arrive with the furniture interactions.
#include "engine/Component.h"
#include "engine/Math.h"

class Node;
class PetAI;

class PetInteractionItem : public engine::Component {
 public:
  engine::Vec2 interactionStartPoint;
  bool IsOpen = false;
  bool IsReservation = false;
  PetAI* usingPet = nullptr;

  // The grid node where a pet arrives and leaves.
  Node* InteractionStartNode() const;
  // Starts a sequence with the pet (first version: nothing starts).
  void SetInteraction(PetAI* /*target*/, int /*interactionNumber*/) {}
  // Ends a sequence at once.
  void CancelInteraction() { usingPet = nullptr; }
};
