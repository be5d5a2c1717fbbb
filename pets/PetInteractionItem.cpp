#include "pets/PetInteractionItem.h"

#include "pets/Grid.h"

Node* PetInteractionItem::InteractionStartNode() const {
  Grid* grid = Grid::Instance();
  if (!grid) return nullptr;
  // Points are placed in grid steps offset by half the house floor.
  return grid->TargetNode(static_cast<int>(interactionStartPoint.x) + 23, static_cast<int>(interactionStartPoint.y) + 23);
}
