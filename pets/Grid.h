#pragma once
// The house's walkability grid.
//
// First version: a free position for a new pet; the grid and its path finding arrive with the pets.
#include "engine/Component.h"
#include "engine/Math.h"

class Grid : public engine::Component {
 public:
  static Grid* Instance();
  engine::Vec3 GetMoveValidVector() const { return {}; }
};
