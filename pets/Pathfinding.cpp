/*
 * Finds walks over the floor grid with A* and reduces them to their turning points. StartFindPath
 * runs FindPath as a coroutine, which calls Search, waits a frame and hands the result to the
 * request manager. Search answers a start and target on the same node by itself or through Escape,
 * and otherwise expands nodes until the target is reached and lets RetracePath read the parent
 * links. The costs and links live in the grid's shared nodes, so a search must be read out before
 * the next one overwrites them.
 */
#include "pets/Pathfinding.h"

#include <algorithm>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "pets/Grid.h"
#include "pets/Heap.h"
#include "pets/Node.h"
#include "pets/PathRequestManager.h"
#include "shell/Utilities.h"

void Pathfinding::Awake() {
  requestManager = GetComponent<PathRequestManager>();
  grid = GetComponent<Grid>();
}

engine::Routine Pathfinding::FindPath(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove) {
  // The result is kept in the coroutine across the wait, so the way points are not affected by
  // another search that rewrites the nodes.
  Result result = Search(startPos, targetPos, IsForcedMove);
  co_await engine::NextFrame();
  if (requestManager) requestManager->FinishedProcessingPath(result.waypoints, result.success);
}

void Pathfinding::StartFindPath(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove) {
  StartCoroutine(FindPath(startPos, targetPos, IsForcedMove));
}

// Counts 10 for a straight step and 14 for a diagonal one, about 10 times the square root of 2.
// Offsets of 5 and 2 give 2 diagonals and 3 straight steps: 14 * 2 + 10 * 3 = 58.
int Pathfinding::GetDistance(const Node& a, const Node& b) {
  const int dstX = std::abs(a.gridX - b.gridX);
  const int dstY = std::abs(a.gridY - b.gridY);
  if (dstX > dstY) return 14 * dstY + 10 * (dstX - dstY);
  return 14 * dstX + 10 * (dstY - dstX);
}

// A pet on a node it may not stay on steps to a walkable neighbour: of its own node, else of the
// first node above it that has one, else of none: it goes to the nearest walkable node.
bool Pathfinding::Escape(Node& startNode, Result& result) {
  std::vector<Node*> candidates = grid->GetNeighbours_Valid(startNode);
  for (int y = startNode.gridY + 1; candidates.empty() && y < grid->GridSizeY(); ++y)
    candidates = grid->GetNeighbours_Valid(grid->At(startNode.gridX, y));
  if (candidates.empty()) {
    Node* nearest = nullptr;
    for (int x = 0; x < grid->GridSizeX(); ++x)
      for (int y = 0; y < grid->GridSizeY(); ++y) {
        Node& node = grid->At(x, y);
        // The strict comparison keeps the first of equally near nodes, in order of x and then y.
        if (node.type == GridType::walkable && (!nearest || GetDistance(startNode, node) < GetDistance(startNode, *nearest)))
          nearest = &node;
      }
    if (!nearest) {
      engine::Log::Warning("Pathfinding: no walkable node to step to");
      return false;
    }
    candidates.push_back(nearest);
  }
  const Node* chosen = candidates[static_cast<std::size_t>(Utilities::RandomValue(0, static_cast<int>(candidates.size())))];
  result.waypoints = {chosen->worldPosition};
  return true;
}

Pathfinding::Result Pathfinding::Search(engine::Vec3 startPos, engine::Vec3 targetPos, bool IsForcedMove) {
  Result result;
  if (!grid) grid = GetComponent<Grid>();
  if (!grid || grid->MaxSize() == 0) return result;
  Node* startNode = grid->NodeFromWorldPoint(startPos);
  Node* targetNode = grid->NodeFromWorldPoint(targetPos);

  if (startNode == targetNode) {
    // The way point is the exact target position here, not the node's centre as in a longer path.
    if (startNode->type == GridType::walkable) {
      result.waypoints = {targetPos};
      result.success = true;
    } else {
      result.success = Escape(*startNode, result);
    }
    return result;
  }
  // An unforced walk must end on a walkable node. The loop below shuts out only block nodes, so
  // other types may be crossed on the way but not chosen as the end.
  if (targetNode->type != GridType::walkable && !IsForcedMove) return result;

  const int sizeX = grid->GridSizeX(), sizeY = grid->GridSizeY();
  // Held in locals: the stores into nodes below would otherwise make the grid's fields be read again.
  Node* const nodes = &grid->At(0, 0);
  Heap<Node> openSet(grid->MaxSize());
  std::vector<unsigned char> closedSet(static_cast<std::size_t>(grid->MaxSize()), 0);
  // The start keeps the gCost of an earlier search. It is added to the cost of each node reached
  // from here alike, so their order is unaffected.
  openSet.Add(startNode);
  bool found = false;
  while (openSet.Count() > 0) {
    Node* currentNode = openSet.RemoveFirst();
    const int cx = currentNode->gridX, cy = currentNode->gridY;
    closedSet[static_cast<std::size_t>(cx * sizeY + cy)] = 1;
    if (currentNode == targetNode) {
      found = true;
      break;
    }
    // The neighbours in GetNeighbours order, without building its list.
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = cx + dx;
      if (x < 0 || x >= sizeX) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        const int y = cy + dy;
        if ((dx == 0 && dy == 0) || y < 0 || y >= sizeY) continue;
        // Nodes lie column after column: with sizeY 20, cell (3, 4) has index 3 * 20 + 4 = 64.
        // closedSet uses the same index.
        const std::size_t index = static_cast<std::size_t>(x * sizeY + y);
        Node* neighbour = nodes + index;
        if ((neighbour->type == GridType::block && !IsForcedMove) || closedSet[index]) continue;
        // The penalty is that of the node being entered: a diagonal step onto a node with penalty
        // 5 adds 14 + 5 = 19.
        const int newCost = currentNode->gCost + GetDistance(*currentNode, *neighbour) + neighbour->movementPenalty;
        const bool open = openSet.Contains(neighbour);
        // A node outside the open set may hold a gCost left by an earlier search, so it is taken
        // whatever that value is. One already open changes only for a cheaper way.
        if (newCost < neighbour->gCost || !open) {
          neighbour->gCost = newCost;
          neighbour->hCost = GetDistance(*neighbour, *targetNode);
          neighbour->parent = currentNode;
          if (!open)
            openSet.Add(neighbour);
          else
            openSet.UpdateItem(neighbour);
        }
      }
    }
  }
  if (found) {
    result.waypoints = RetracePath(*startNode, *targetNode);
    result.success = true;
  }
  return result;
}

std::vector<engine::Vec3> Pathfinding::RetracePath(const Node& startNode, const Node& endNode) {
  std::vector<const Node*> path;
  for (const Node* current = &endNode; current; current = current->parent) {
    path.push_back(current);
    // The start's own parent may be left from an earlier search, so the walk has to stop here and
    // not at a null parent.
    if (current == &startNode) break;
  }
  std::vector<engine::Vec3> waypoints;
  int previousX = 0, previousY = 0;
  // Goes from the end backwards and keeps a node when the step into it differs from the step
  // before. The cells (0,0), (1,0), (2,0), (3,1) give (3,1) and (2,0), which the reversal turns
  // into (2,0), (3,1).
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const int directionX = path[i]->gridX - path[i + 1]->gridX;
    const int directionY = path[i]->gridY - path[i + 1]->gridY;
    if (directionX != previousX || directionY != previousY) waypoints.push_back(path[i]->worldPosition);
    previousX = directionX;
    previousY = directionY;
  }
  std::reverse(waypoints.begin(), waypoints.end());
  return waypoints;
}

// Compares x and z and ignores height. The order stays as given, the last position is not added,
// and fewer than two positions give an empty list.
std::vector<engine::Vec3> Pathfinding::SimplifyPath(const std::vector<engine::Vec3>& path) {
  std::vector<engine::Vec3> waypoints;
  engine::Vec2 previous;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const engine::Vec2 direction{path[i].x - path[i + 1].x, path[i].z - path[i + 1].z};
    if (!(direction == previous)) waypoints.push_back(path[i]);
    previous = direction;
  }
  return waypoints;
}
