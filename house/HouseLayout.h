#pragma once
// The house layout, "Scenes/House" (resources/Scenes/House.json, written by tools/house_layout.py):
// the floor grid's settings and the floor's colliders as node rectangles [x0, y0, x1, y1], which
// the house scene turns into the walk grid object.
#include <optional>

#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

struct HouseLayout {
  static constexpr const char* ResourcePath = "Scenes/House";

  // The shipped layout, or nothing (logged) when it is missing or unreadable.
  static std::optional<engine::Json> Load();
  // The object "Grid" at the origin with the grid, the path search and the request queue, its
  // floor, obstacle, no-destination and rug colliders under it, built from the layout's "floor".
  // Without a usable "floor" the grid is an open floor of 46 by 46 nodes.
  // `origin` is the grid's centre.
  static engine::GameObject* BuildFloor(const engine::Json& layout, engine::Vec3 origin = {});

 private:
  static engine::GameObject* Build(const engine::Json& layout, engine::Vec3 origin);
};
