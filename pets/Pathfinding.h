#pragma once
// A* over the floor grid between two world positions. A search is computed at once when it starts
// and reported to the request queue one frame later.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Grid;
class Node;
class PathRequestManager;

class Pathfinding : public engine::Component {
 public:
  struct Result {
    std::vector<engine::Vec3> waypoints;
    bool success = false;
  };

  void Awake() override;

  // The search as a routine: computed now, reported to the queue after one frame.
  engine::Routine FindPath(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove);
  // Not used by the queue, which starts its own searches.
  void StartFindPath(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove);
  // The search itself, without the frame's wait.
  Result Search(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove);

  static int GetDistance(const Node& a, const Node& b);
  // Way points from the node chain: every turn after the start, and the end; never the start.
  static std::vector<engine::Vec3> RetracePath(const Node& startNode, const Node& endNode);
  // The same simplification over positions: each position where the direction changes.
  static std::vector<engine::Vec3> SimplifyPath(const std::vector<engine::Vec3>& path);

  PathRequestManager* requestManager = nullptr;
  Grid* grid = nullptr;

 private:
  bool Escape(Node& startNode, Result& result);
};
