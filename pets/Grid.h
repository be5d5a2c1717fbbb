#pragma once
// The floor grid of a house scene: nodes over gridWorldSize (world x and z, centred on the object),
// each walkable, walkable but never a destination, or blocked by the colliders over it, with a
// walking penalty from the ground under it and from nearby obstacles, blurred. It maps world
// positions to nodes and picks free destinations for the pets.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "pets/Node.h"

class Grid : public engine::Component {
 public:
  // One walkable ground: the layer mask of exactly one layer, and the extra cost of walking on it.
  struct TerrainType {
    int terrainMask = 0;
    int terrainPenalty = 0;
  };

  static Grid* Instance();

  // Scene settings.
  bool displayGridGizmos = false;
  int unwalkableMask = 0;
  int notDestinationMask = 0;
  engine::Vec2 gridWorldSize;
  float nodeRadius = 0.5f;
  std::vector<TerrainType> walkableRegions;
  int obstacleProximityPenalty = 10;

  void Awake() override;

  int MaxSize() const { return gridSizeX * gridSizeY; }
  int GridSizeX() const { return gridSizeX; }
  int GridSizeY() const { return gridSizeY; }
  int PenaltyMin() const { return penaltyMin; }
  int PenaltyMax() const { return penaltyMax; }

  // Builds every node from the colliders now in the scene. An update refreshes the nodes in place,
  // so a node held from before stays the grid's own.
  void CreateGrid(bool IsUpdateGrid);
  void UpdateGrid() { CreateGrid(true); }

  // The node under a world position (x and z); positions outside map to the nearest edge node.
  Node* NodeFromWorldPoint(engine::Vec3 worldPosition);
  // The node at (x, y), each clamped into the grid.
  Node* TargetNode(int x, int y);
  // The up to eight surrounding nodes, in (dx, dy) order (-1,-1), (-1,0), (-1,1), (0,-1), (0,1),
  // (1,-1), (1,0), (1,1); the _Valid form keeps the walkable ones.
  std::vector<Node*> GetNeighbours(const Node& node);
  std::vector<Node*> GetNeighbours_Valid(const Node& node);
  // The walkable ones among (-1,0), (0,-1), (0,1), (1,0).
  std::vector<Node*> GetNeighbours_Cross(const Node& node);
  // (x - 1, y) when left, else (x, y - 1), clamped into the grid.
  Node* GetNeighbour(const Node& target, bool left);

  // Walkable, and no pet stands on it or walks to it.
  bool IsEmptyNode(const Node& target) const;
  // A random empty walkable node: a few draws, then a uniform pick among the empty ones, then
  // among any walkable ones, then the centre node (logged).
  Node* GetMoveValidNode();
  engine::Vec3 GetMoveValidVector();

  void ChangeNodeState(engine::Vec3 worldPosition, GridType type);
  void ChangeNodeState(Node& node, GridType type);
  void NodeTypeReset(engine::Vec3 worldPosition);
  void NodeTypeReset(Node& node);

  // The node at (x, y) inside the grid (no clamping).
  Node& At(int x, int y) { return grid[static_cast<std::size_t>(x * gridSizeY + y)]; }
  const Node& At(int x, int y) const { return grid[static_cast<std::size_t>(x * gridSizeY + y)]; }

 private:
  int TerrainPenalty(int layer) const;
  void BlurPenaltyMap(int blurSize);

  int walkableMask = 0;
  // Penalty by layer number of the walkable regions.
  std::vector<std::pair<int, int>> walkableRegionsDictionary;
  std::vector<Node> grid;
  float nodeDiameter = 1.0f;
  int gridSizeX = 0;
  int gridSizeY = 0;
  int penaltyMin = 0;
  int penaltyMax = 0;
};
