/*
 * Turns the JSON description of the house floor into colliders and a path grid, and converts node
 * coordinates into positions. FrameOf reads the floor's size and node size, and the helpers share
 * that frame, in which the floor is centred on its origin and node 0, 0 lies at the negative
 * corner. Build lays down the ground, obstacle, no-destination and penalty boxes, then adds the
 * Grid with masks for the same layers. Malformed entries are skipped or replaced by defaults so
 * the build can go on.
 */
#include "house/HouseLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "pets/Grid.h"
#include "pets/PathRequestManager.h"
#include "pets/Pathfinding.h"

namespace {

// Collider boxes stop this far inside their node rectangle, so a neighbouring node's sphere does
// not touch them.
constexpr float kInset = 0.1f;
// Used as both top and height, so such a box reaches from y = 0 to y = 1.
constexpr float kObstacleHeight = 1.0f;
constexpr float kFlatThickness = 0.1f;

// These defaults stand when the layout gives no usable size. nodeSize is the full edge of a node,
// twice the nodeRadius found in the layout.
struct FloorFrame {
  float width = 46, depth = 46, nodeSize = 1;
};

// A missing or unknown name is logged and the fallback layer used, so a wrong name does not stop
// the build.
int LayerNamed(const engine::Json& section, int fallback) {
  const std::string name = engine::json::GetString(section, "layer");
  const int layer = engine::Layers::NameToLayer(name);
  if (layer < 0) {
    engine::Log::Warning("HouseLayout: unknown layer \"" + name + "\"");
    return fallback;
  }
  return layer;
}

// One box over the node rectangle, its top at `top`.
void AddBox(engine::Transform* parent, const std::string& name, int layer, const FloorFrame& frame,
            const engine::Json& nodes, float top, float height, float inset) {
  if (!nodes.is_array() || nodes.size() != 4) {
    engine::Log::Warning("HouseLayout: " + name + " is not a node rectangle");
    return;
  }
  // The four numbers are x0, y0, x1, y1 in nodes with both end nodes included, and the first pair
  // must not exceed the second.
  const float x0 = static_cast<float>(engine::json::ToDouble(nodes[0])), y0 = static_cast<float>(engine::json::ToDouble(nodes[1]));
  const float x1 = static_cast<float>(engine::json::ToDouble(nodes[2])), y1 = static_cast<float>(engine::json::ToDouble(nodes[3]));
  // The + 1 takes in the whole last node. On a floor 46 wide with nodes of 1, x from 10 to 12
  // gives left -13 and right -10, three nodes; an inset of 0.1 on each side leaves a box 2.8 wide.
  const float left = -frame.width / 2 + x0 * frame.nodeSize, right = -frame.width / 2 + (x1 + 1) * frame.nodeSize;
  const float near = -frame.depth / 2 + y0 * frame.nodeSize, far = -frame.depth / 2 + (y1 + 1) * frame.nodeSize;
  auto* object = engine::GameObject::Create(name, parent);
  object->SetLayer(layer);
  object->transform()->SetLocalPosition({(left + right) / 2, top - height / 2, (near + far) / 2});
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize({right - left - 2 * inset, height, far - near - 2 * inset});
}

// Width and depth keep their defaults unless gridWorldSize is an array of two. A missing radius
// counts as 0.5, giving nodes of 1.
FloorFrame FrameOf(const engine::Json& floor) {
  FloorFrame frame;
  const engine::Json& size = engine::json::Get(floor, "gridWorldSize");
  if (size.is_array() && size.size() == 2) {
    frame.width = static_cast<float>(engine::json::ToDouble(size[0], 46));
    frame.depth = static_cast<float>(engine::json::ToDouble(size[1], 46));
  }
  frame.nodeSize = static_cast<float>(engine::json::GetDouble(floor, "nodeRadius", 0.5)) * 2;
  return frame;
}

void AddBoxes(engine::Transform* parent, const engine::Json& section, const std::string& name, int layer,
              const FloorFrame& frame, float top, float height, float inset) {
  const engine::Json& nodes = engine::json::Get(section, "nodes");
  if (!nodes.is_array()) return;
  // Goes up for malformed rectangles as well, so the number in an object's name is its place in
  // the layout's array.
  int count = 0;
  for (const engine::Json& rectangle : nodes)
    AddBox(parent, name + "_" + std::to_string(count++), layer, frame, rectangle, top, height, inset);
}

}  // namespace

// Gives nothing when the text is missing, does not parse, or parses to something other than an
// object; callers can rely on an object at the root.
std::optional<engine::Json> HouseLayout::Load() {
  const auto text = engine::Resources::LoadText(ResourcePath);
  if (!text) {
    engine::Log::Warning(std::string("HouseLayout: no ") + ResourcePath);
    return std::nullopt;
  }
  std::optional<engine::Json> layout = engine::json::Parse(*text, ResourcePath);
  if (!layout || !layout->is_object()) return std::nullopt;
  return layout;
}

// Makes the same shape as the floor's own obstacles, but on the engine's Obstacle layer, whatever
// layer name the layout gives for its obstacles.
void HouseLayout::AddObstacleBox(engine::Transform* parent, const std::string& name, const engine::Json& layout,
                                 const engine::Json& rectangle) {
  AddBox(parent, name, engine::Layers::Obstacle, FrameOf(engine::json::Get(layout, "floor")), rectangle, kObstacleHeight,
         kObstacleHeight, kInset);
}

// The centre of a node relative to the floor's centre, without the origin added. The half step
// moves from the node's edge to its middle: x = 0 on the default floor gives -22.5. A malformed
// node gives the zero vector, which is the floor's centre.
engine::Vec3 HouseLayout::NodePosition(const engine::Json& layout, const engine::Json& node) {
  const FloorFrame frame = FrameOf(engine::json::Get(layout, "floor"));
  if (!node.is_array() || node.size() != 2) return {};
  const float x = static_cast<float>(engine::json::ToDouble(node[0])), y = static_cast<float>(engine::json::ToDouble(node[1]));
  return {-frame.width / 2 + (x + 0.5f) * frame.nodeSize, 0, -frame.depth / 2 + (y + 0.5f) * frame.nodeSize};
}

namespace {
// The node box around rectangles: x0, y0, x1, y1; empty (x0 > x1) without any.
std::array<float, 4> Bounds(const engine::Json& rectangles) {
  // Starts inside out so the first valid rectangle replaces all four values. If none comes, x0
  // stays above x1, and callers test for that.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  if (rectangles.is_array())
    for (const engine::Json& r : rectangles) {
      if (!r.is_array() || r.size() != 4) continue;
      x0 = std::min(x0, static_cast<float>(engine::json::ToDouble(r[0])));
      y0 = std::min(y0, static_cast<float>(engine::json::ToDouble(r[1])));
      x1 = std::max(x1, static_cast<float>(engine::json::ToDouble(r[2])));
      y1 = std::max(y1, static_cast<float>(engine::json::ToDouble(r[3])));
    }
  return {x0, y0, x1, y1};
}
}  // namespace

// The + 1 counts the last node in full: x from 10 to 12 on the default floor gives -23 + 11.5 =
// -11.5, the middle of the box AddBox would make for it. No valid rectangle gives the zero vector.
engine::Vec3 HouseLayout::AreaCentre(const engine::Json& layout, const engine::Json& rectangles) {
  const FloorFrame frame = FrameOf(engine::json::Get(layout, "floor"));
  const auto [x0, y0, x1, y1] = Bounds(rectangles);
  if (x0 > x1) return {};
  return {-frame.width / 2 + (x0 + x1 + 1) / 2 * frame.nodeSize, 0, -frame.depth / 2 + (y0 + y1 + 1) / 2 * frame.nodeSize};
}

// The full extent without the collider inset: nodes 10 to 12 count as three. Several rectangles
// are measured as one box around them all, gaps included.
engine::Vec3 HouseLayout::AreaSize(const engine::Json& layout, const engine::Json& rectangles) {
  const FloorFrame frame = FrameOf(engine::json::Get(layout, "floor"));
  const auto [x0, y0, x1, y1] = Bounds(rectangles);
  if (x0 > x1) return {};
  return {(x1 - x0 + 1) * frame.nodeSize, 0, (y1 - y0 + 1) * frame.nodeSize};
}

engine::GameObject* HouseLayout::BuildFloor(const engine::Json& layout, engine::Vec3 origin) {
  // As a template build, so the grid wakes once its settings and colliders are all in place.
  return engine::Resources::Build([&layout, origin] { return Build(layout, origin); });
}

engine::GameObject* HouseLayout::Build(const engine::Json& layout, engine::Vec3 origin) {
  const engine::Json& floor = engine::json::Get(layout, "floor");
  if (!floor.is_object()) engine::Log::Warning("HouseLayout: the layout has no floor; the house floor is open");
  auto* root = engine::GameObject::Create("Grid");
  root->transform()->SetPosition(origin);

  const FloorFrame frame = FrameOf(floor);
  const float nodeRadius = frame.nodeSize / 2;

  const engine::Json& ground = engine::json::Get(floor, "ground");
  // An absent section is replaced by an object with the usual layer name, so leaving it out is not
  // reported as an unknown layer.
  const int groundLayer = LayerNamed(ground.is_object() ? ground : engine::Json{{"layer", "Ground"}}, engine::Layers::Ground);
  auto* groundObject = engine::GameObject::Create("Floor", root->transform());
  groundObject->SetLayer(groundLayer);
  // Puts the centre at y = 0 and the top at 0.05. Penalty boxes span 0.05 to 0.15, so they lie
  // directly on the ground.
  groundObject->transform()->SetLocalPosition({0, -kFlatThickness / 2 + 0.05f, 0});
  groundObject->AddComponent<engine::BoxCollider>()->SetSize({frame.width, kFlatThickness, frame.depth});

  const engine::Json& obstacles = engine::json::Get(floor, "obstacles");
  const int obstacleLayer = LayerNamed(obstacles.is_object() ? obstacles : engine::Json{{"layer", "Obstacle"}}, engine::Layers::Obstacle);
  AddBoxes(root->transform(), obstacles, "Obstacle", obstacleLayer, frame, kObstacleHeight, kObstacleHeight, kInset);
  const engine::Json& notDestinations = engine::json::Get(floor, "notDestinations");
  const int notDestinationLayer =
      LayerNamed(notDestinations.is_object() ? notDestinations : engine::Json{{"layer", "NotDestination"}},
                 engine::Layers::NotDestination);
  AddBoxes(root->transform(), notDestinations, "NotDestination", notDestinationLayer, frame, kObstacleHeight,
           kObstacleHeight, kInset);

  // Built into the object before its Awake, which makes the nodes from these colliders.
  auto* grid = root->AddComponent<Grid>();
  grid->gridWorldSize = {frame.width, frame.depth};
  grid->nodeRadius = nodeRadius;
  grid->obstacleProximityPenalty = engine::json::GetInt(floor, "obstacleProximityPenalty", 10);
  // The masks come from the layer numbers the boxes were given, so a layer renamed in the layout
  // stays matched between colliders and grid.
  grid->unwalkableMask = engine::Layers::Mask(obstacleLayer);
  grid->notDestinationMask = engine::Layers::Mask(notDestinationLayer);
  grid->walkableRegions.push_back({engine::Layers::Mask(groundLayer), engine::json::GetInt(ground, "penalty")});
  const engine::Json& regions = engine::json::Get(floor, "penaltyRegions");
  if (regions.is_array()) {
    int count = 0;
    for (const engine::Json& region : regions) {
      // Each region can name its own layer, which ties its boxes to the penalty registered below;
      // without a known name it goes on the Rug layer.
      const int layer = LayerNamed(region, engine::Layers::Rug);
      // Above the floor, so the ray down from a node finds the region first.
      AddBoxes(root->transform(), region, "PenaltyRegion" + std::to_string(count++), layer, frame,
               0.05f + kFlatThickness, kFlatThickness, kInset);
      grid->walkableRegions.push_back({engine::Layers::Mask(layer), engine::json::GetInt(region, "penalty")});
    }
  }
  root->AddComponent<Pathfinding>();
  root->AddComponent<PathRequestManager>();
  return root;
}
