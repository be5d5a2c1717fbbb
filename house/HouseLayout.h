#pragma once
// The house layout, "Scenes/House" (resources/Scenes/House.json, written by tools/house_layout.py):
// the floor grid's settings and the floor's colliders as node rectangles [x0, y0, x1, y1], which
// the house scene turns into the walk grid object; and the house on it, placed on grid nodes: the
// furniture spots in their renderer kinds, their decoration bubbles, the map blocks over the closed
// areas, the seasonal decorations, the always-open and the quest furniture. The house scene and the
// visited house build from the same file.
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "house/FurnitureBubbleBtn.h"
#include "house/FurnitureSkinUI.h"
#include "story/QuestOpenAction.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine
class MapBlockItem;
class QuillbitSeasonManager;

struct HouseLayout {
  static constexpr const char* ResourcePath = "Scenes/House";

  // The shipped layout, or nothing (logged) when it is missing or unreadable.
  static std::optional<engine::Json> Load();
  // The object "Grid" at the origin with the grid, the path search and the request queue, its
  // floor, obstacle, no-destination and rug colliders under it, built from the layout's "floor".
  // Without a usable "floor" the grid is an open floor of 46 by 46 nodes.
  // `origin` is the grid's centre.
  static engine::GameObject* BuildFloor(const engine::Json& layout, engine::Vec3 origin = {});

  // What the scene builders hand on to the managers.
  struct Parts {
    std::vector<FurnitureSkinUI> skinList;
    std::vector<FurnitureBubbleBtn> bubbles;
    engine::GameObject* bubbleLayer = nullptr;
    std::vector<MapBlockItem*> mapBlocks;
    QuillbitSeasonManager* seasons = nullptr;
    std::vector<QuestOpenAction> questFurniture;
  };
  // The house on the floor, around `origin`. The bubbles call their handler on `bubbleTarget`
  // (none: the bubbles are left out). Entries that do not read are logged and left out.
  static Parts BuildHouse(const engine::Json& layout, engine::Vec3 origin, engine::Component* bubbleTarget);

  // A node's centre, from the grid's centre.
  static engine::Vec3 NodePosition(const engine::Json& layout, const engine::Json& node);
  // The middle of the box around node rectangles, from the grid's centre.
  static engine::Vec3 AreaCentre(const engine::Json& layout, const engine::Json& rectangles);
  // The width (x) and depth (z) of that box.
  static engine::Vec3 AreaSize(const engine::Json& layout, const engine::Json& rectangles);
  // A blocker over a node rectangle, on "Obstacle".
  static void AddObstacleBox(engine::Transform* parent, const std::string& name, const engine::Json& layout,
                             const engine::Json& rectangle);

 private:
  static void BuildSpots(const engine::Json& layout, engine::Transform* root, Parts& parts);
  static void BuildBubbles(const engine::Json& layout, engine::Transform* root, engine::Component* target, Parts& parts);
  static void BuildMapBlocks(const engine::Json& layout, engine::Transform* root, Parts& parts);
  static void BuildSeasons(const engine::Json& layout, engine::Transform* root, Parts& parts);
  static void BuildQuestFurniture(const engine::Json& layout, engine::Transform* root, Parts& parts);
  static engine::GameObject* Build(const engine::Json& layout, engine::Vec3 origin);
};
