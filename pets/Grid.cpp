/*
 * Builds the floor grid from physics queries and answers position, neighbour and free-place
 * lookups on it. Awake fixes the side counts and the ground table, then CreateGrid classifies each
 * node and BlurPenaltyMap smooths the walking costs. Lookups hand out pointers into one vector,
 * which stay good only as long as that vector is not reassigned. ChangeNodeState overrides a
 * node's type for a while; NodeTypeReset or a grid refresh brings back what the floor says.
 */
#include "pets/Grid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "pets/PetAI.h"
#include "shell/Utilities.h"

namespace {

engine::Ref<Grid> instance;

// Plain draws before the free nodes are listed: enough for any house with room left.
constexpr int kRandomDraws = 64;

constexpr int kBlurSize = 3;
// Rays look for the ground from this far above each node centre.
constexpr float kGroundRayHeight = 200.0f;
constexpr int kMaxSide = 1024;

// Scene data that would ask for no node, or for an array no house needs, gives an empty grid.
int SideCount(float extent, float nodeDiameter) {
  // The tests are negated so that NaN, which fails every comparison, is refused as well.
  if (!(nodeDiameter > 0) || !(extent > 0)) return 0;
  const float count = extent / nodeDiameter;
  // Checked while still a float, because converting an oversized or infinite value to int is
  // undefined.
  if (!(count < static_cast<float>(kMaxSide))) {
    engine::Log::Warning("Grid: a side of " + std::to_string(count) + " nodes is more than the grid takes; no nodes");
    return 0;
  }
  return Utilities::RoundToInt(count);
}

}  // namespace

Grid* Grid::Instance() { return engine::CachedInstance(instance); }

void Grid::Awake() {
  nodeDiameter = nodeRadius * 2;
  gridSizeX = SideCount(gridWorldSize.x, nodeDiameter);
  gridSizeY = SideCount(gridWorldSize.y, nodeDiameter);
  // One empty side empties both, so the two counts are either both positive or both zero.
  if (gridSizeX == 0 || gridSizeY == 0) gridSizeX = gridSizeY = 0;
  walkableMask = 0;
  walkableRegionsDictionary.clear();
  for (const TerrainType& region : walkableRegions) {
    walkableMask |= region.terrainMask;
    // A mask with a single bit becomes its layer number: 256 gives 8. A mask that is not positive
    // falls back to layer 0.
    const int layer = region.terrainMask > 0 ? static_cast<int>(std::log2(static_cast<double>(region.terrainMask))) : 0;
    walkableRegionsDictionary.emplace_back(layer, region.terrainPenalty);
  }
  CreateGrid(false);
}

int Grid::TerrainPenalty(int layer) const {
  // If two regions name the same layer, the first one listed wins.
  for (const auto& [regionLayer, penalty] : walkableRegionsDictionary)
    if (regionLayer == layer) return penalty;
  return 0;
}

void Grid::CreateGrid(bool IsUpdateGrid) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, gridSizeX) * std::max(0, gridSizeY));
  // An update with an unchanged count keeps the storage, so node pointers held elsewhere stay
  // usable; otherwise all nodes start afresh.
  if (!IsUpdateGrid || grid.size() != count) grid.assign(count, Node());
  const engine::Vec3 right{1, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
  const engine::Vec3 bottomLeft =
      transform()->position() - right * (gridWorldSize.x / 2) - forward * (gridWorldSize.y / 2);
  for (int x = 0; x < gridSizeX; ++x) {
    for (int y = 0; y < gridSizeY; ++y) {
      // The half step puts the point at the node's centre: with a width of 10, radius 0.5 and the
      // object at x = 0, column 0 lies at -5 + 0.5 = -4.5.
      const engine::Vec3 worldPoint = bottomLeft + right * (static_cast<float>(x) * nodeDiameter + nodeRadius) +
                                      forward * (static_cast<float>(y) * nodeDiameter + nodeRadius);
      const bool blocked = engine::Physics::CheckSphere(worldPoint, nodeRadius, unwalkableMask);
      const bool notDestination = engine::Physics::CheckSphere(worldPoint, nodeRadius, notDestinationMask);
      int movementPenalty = 0;
      engine::RaycastHit hit;
      // The ray is as long as its start is high, so it ends at the node's own height. Ground lower
      // than that is not hit and adds no penalty.
      if (engine::Physics::Raycast(engine::Ray(worldPoint + up * kGroundRayHeight, -up), hit, kGroundRayHeight,
                                   walkableMask))
        movementPenalty = TerrainPenalty(hit.gameObject()->layer());
      if (blocked || notDestination) movementPenalty += obstacleProximityPenalty;
      // Blocked wins when both kinds of collider overlap the node, and the proximity penalty above
      // is added once, not twice.
      const GridType type = blocked ? GridType::block : notDestination ? GridType::impossible_destination : GridType::walkable;
      // Both type and DefaultType are written, so a refresh also drops any override made through
      // ChangeNodeState.
      Node& node = At(x, y);
      // The search fields stay as they were; only what the floor says is renewed.
      node.type = node.DefaultType = type;
      node.worldPosition = worldPoint;
      node.gridX = x;
      node.gridY = y;
      node.movementPenalty = movementPenalty;
    }
  }
  // The loop has just rewritten every penalty with its raw value, so repeated updates do not blur
  // an already blurred map.
  BlurPenaltyMap(kBlurSize);
}

// A box blur as two running-sum passes; the first sum of a row samples the first four nodes.
void Grid::BlurPenaltyMap(int blurSize) {
  const int X = gridSizeX, Y = gridSizeY;
  if (X <= 0 || Y <= 0) return;
  const int kernelSize = blurSize * 2 + 1;
  const int kernelExtents = (kernelSize - 1) / 2;
  auto index = [Y](int x, int y) { return static_cast<std::size_t>(x * Y + y); };
  std::vector<int> horizontal(grid.size()), vertical(grid.size());
  // The first sums sample the first kernelExtents + 1 nodes; a grid narrower than that repeats its
  // last node instead of reading past it.
  for (int y = 0; y < Y; ++y) {
    // With extents of 3, s runs from -3 to 3 and the clamp turns it into 0, 0, 0, 0, 1, 2, 3: the
    // edge node counts four times, standing in for the nodes beyond the border.
    for (int s = -kernelExtents; s <= kernelExtents; ++s)
      horizontal[index(0, y)] += At(std::clamp(s, 0, std::min(kernelExtents, X - 1)), y).movementPenalty;
    for (int x = 1; x < X; ++x) {
      // Sliding the window drops one node and adds one. At x = 5 with extents of 3, node 1 leaves
      // and node 8 enters; near the borders the clamps repeat the edge node.
      const int removeIndex = std::clamp(x - kernelExtents - 1, 0, X);
      const int addIndex = std::clamp(x + kernelExtents, 0, X - 1);
      horizontal[index(x, y)] =
          horizontal[index(x - 1, y)] - At(removeIndex, y).movementPenalty + At(addIndex, y).movementPenalty;
    }
  }
  penaltyMin = INT_MAX;
  penaltyMax = INT_MIN;
  // A blur size of 3 averages over 7 x 7 = 49 samples. An area of uniform penalty 10 stays at 490
  // / 49 = 10, while a lone 10 away from the edges gives 10 / 49 and rounds to 0.
  const float area = static_cast<float>(kernelSize * kernelSize);
  for (int x = 0; x < X; ++x) {
    // This pass reads only the horizontal sums, which is why the nodes' penalties can be
    // overwritten along the way.
    for (int s = -kernelExtents; s <= kernelExtents; ++s)
      vertical[index(x, 0)] += horizontal[index(x, std::clamp(s, 0, std::min(kernelExtents, Y - 1)))];
    At(x, 0).movementPenalty = Utilities::RoundToInt(static_cast<float>(vertical[index(x, 0)]) / area);
    for (int y = 1; y < Y; ++y) {
      const int removeIndex = std::clamp(y - kernelExtents - 1, 0, Y);
      const int addIndex = std::clamp(y + kernelExtents, 0, Y - 1);
      vertical[index(x, y)] = vertical[index(x, y - 1)] - horizontal[index(x, removeIndex)] + horizontal[index(x, addIndex)];
      const int blurred = Utilities::RoundToInt(static_cast<float>(vertical[index(x, y)]) / area);
      At(x, y).movementPenalty = blurred;
      penaltyMax = std::max(penaltyMax, blurred);
      penaltyMin = std::min(penaltyMin, blurred);
    }
  }
}

Node* Grid::NodeFromWorldPoint(engine::Vec3 worldPosition) {
  if (grid.empty()) return nullptr;
  // Relative to the grid's centre, which need not be the world's origin.
  const engine::Vec3 local = worldPosition - transform()->position();
  // The grid's y axis runs along world z. In a 10-wide grid of 10 nodes, a local x of 0.5 gives
  // 0.55, and 9 * 0.55 = 4.95 rounds to column 5.
  const float percentX = engine::Clamp01((local.x + gridWorldSize.x / 2) / gridWorldSize.x);
  const float percentY = engine::Clamp01((local.z + gridWorldSize.y / 2) / gridWorldSize.y);
  const int x = Utilities::RoundToInt(static_cast<float>(gridSizeX - 1) * percentX);
  const int y = Utilities::RoundToInt(static_cast<float>(gridSizeY - 1) * percentY);
  return &At(std::clamp(x, 0, gridSizeX - 1), std::clamp(y, 0, gridSizeY - 1));
}

Node* Grid::TargetNode(int x, int y) {
  if (grid.empty()) return nullptr;
  return &At(std::clamp(x, 0, gridSizeX - 1), std::clamp(y, 0, gridSizeY - 1));
}

std::vector<Node*> Grid::GetNeighbours(const Node& node) {
  std::vector<Node*> neighbours;
  neighbours.reserve(8);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const int x = node.gridX + dx, y = node.gridY + dy;
      if (x >= 0 && x < gridSizeX && y >= 0 && y < gridSizeY) neighbours.push_back(&At(x, y));
    }
  return neighbours;
}

std::vector<Node*> Grid::GetNeighbours_Valid(const Node& node) {
  std::vector<Node*> neighbours = GetNeighbours(node);
  std::erase_if(neighbours, [](const Node* n) { return n->type != GridType::walkable; });
  return neighbours;
}

std::vector<Node*> Grid::GetNeighbours_Cross(const Node& node) {
  std::vector<Node*> neighbours;
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 0}}) {
    const int x = node.gridX + dx, y = node.gridY + dy;
    // The range test has to come first, because At does not clamp.
    if (x >= 0 && x < gridSizeX && y >= 0 && y < gridSizeY && At(x, y).type == GridType::walkable)
      neighbours.push_back(&At(x, y));
  }
  return neighbours;
}

Node* Grid::GetNeighbour(const Node& target, bool left) {
  // Through the clamp, a node on the edge can be returned as its own neighbour.
  return left ? TargetNode(target.gridX - 1, target.gridY) : TargetNode(target.gridX, target.gridY - 1);
}

bool Grid::IsEmptyNode(const Node& target) const {
  if (target.type != GridType::walkable) return false;
  // Every call walks over all pets in the scene, so testing many nodes this way is costly.
  for (const PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (pet->myNode && pet->myNode->gridX == target.gridX && pet->myNode->gridY == target.gridY) return false;
  return true;
}

Node* Grid::GetMoveValidNode() {
  if (grid.empty()) return nullptr;
  for (int attempt = 0; attempt < kRandomDraws; ++attempt) {
    // The results index the grid directly, so RandomValue's upper bound has to be exclusive.
    const int x = Utilities::RandomValue(0, gridSizeX);
    const int y = Utilities::RandomValue(0, gridSizeY);
    if (IsEmptyNode(At(x, y))) return &At(x, y);
  }
  // A crowded floor: list what is left once, so the pick always ends.
  std::set<std::pair<int, int>> taken;
  // Gathers the occupied coordinates once, so the loop over the grid needs a set lookup per node
  // instead of a scan of all pets.
  for (const PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (pet->myNode) taken.emplace(pet->myNode->gridX, pet->myNode->gridY);
  std::vector<Node*> empty, walkable;
  for (Node& node : grid) {
    if (node.type != GridType::walkable) continue;
    walkable.push_back(&node);
    if (!taken.contains({node.gridX, node.gridY})) empty.push_back(&node);
  }
  // With every walkable node taken, pets may share one; the pool is empty only if no node is
  // walkable at all.
  const std::vector<Node*>& pool = !empty.empty() ? empty : walkable;
  if (!pool.empty()) return pool[static_cast<std::size_t>(Utilities::RandomValue(0, static_cast<int>(pool.size())))];
  engine::Log::Warning("Grid: no walkable node for a pet; it is put on the centre node");
  return TargetNode(gridSizeX / 2, gridSizeY / 2);
}

engine::Vec3 Grid::GetMoveValidVector() {
  const Node* node = GetMoveValidNode();
  // An empty grid gives the zero vector, which a caller cannot tell from a node at the world's
  // origin.
  return node ? node->worldPosition : engine::Vec3{};
}

void Grid::ChangeNodeState(engine::Vec3 worldPosition, GridType type) {
  if (Node* node = NodeFromWorldPoint(worldPosition)) ChangeNodeState(*node, type);
}

// DefaultType is left alone, since NodeTypeReset restores from it.
void Grid::ChangeNodeState(Node& node, GridType type) { node.type = type; }

void Grid::NodeTypeReset(engine::Vec3 worldPosition) {
  if (Node* node = NodeFromWorldPoint(worldPosition)) NodeTypeReset(*node);
}

void Grid::NodeTypeReset(Node& node) { node.type = node.DefaultType; }
