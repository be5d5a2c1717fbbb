#pragma once
// The behaviour of one walking pet.
//
// First version: the node the pet stands on or walks to, which keeps other pets' destinations
// apart; the behaviour itself arrives with the pets' life in the house.
#include "engine/Component.h"

class Node;

class PetAI : public engine::Component {
 public:
  Node* myNode = nullptr;
};
