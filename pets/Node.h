#pragma once
// One cell of the floor grid: its type, centre and walking penalty, and the search fields A* leaves
// on it (they keep their values between searches).
#include "engine/Math.h"
#include "pets/GridType.h"

class Node {
 public:
  Node() = default;
  Node(GridType type, engine::Vec3 worldPosition, int gridX, int gridY, int penalty)
      : type(type), DefaultType(type), worldPosition(worldPosition), gridX(gridX), gridY(gridY), movementPenalty(penalty) {}

  int fCost() const { return gCost + hCost; }

  int HeapIndex() const { return heapIndex; }
  void HeapIndex(int value) { heapIndex = value; }
  // Positive when this node ranks higher in the open set: the smaller fCost, then the smaller hCost.
  int CompareTo(const Node& other) const {
    const int f = fCost(), otherF = other.fCost();
    if (f != otherF) return f < otherF ? 1 : -1;
    if (hCost != other.hCost) return hCost < other.hCost ? 1 : -1;
    return 0;
  }

  GridType type = GridType::walkable;
  GridType DefaultType = GridType::walkable;
  engine::Vec3 worldPosition;
  int gridX = 0;
  int gridY = 0;
  int movementPenalty = 0;
  int gCost = 0;
  int hCost = 0;
  Node* parent = nullptr;
  int heapIndex = 0;
};
