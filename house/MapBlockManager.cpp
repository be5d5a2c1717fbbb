/*
 * Opens the house's locked areas by quest number and keeps the walk grid in step. The same removal
 * serves the full pass over cleared quests and the end of a single unlock. An unlock hands its
 * block to MapBlockItem for the fade and finishes in the callback.
 */
#include "house/MapBlockManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "house/MapBlockItem.h"
#include "pets/Grid.h"
#include "profile/UserManager.h"

engine::Ref<MapBlockManager> MapBlockManager::cache_;

MapBlockManager* MapBlockManager::Instance() { return engine::CachedInstance(cache_); }

void MapBlockManager::RemoveOpenedBlocks(const std::vector<MapBlockItem*>& blocks,
                                         const std::function<bool(int)>& isCleared) {
  for (MapBlockItem* block : blocks) {
    if (!block || !isCleared(block->OpenQuestNumber)) continue;
    block->SetOffFloorBlock();
    block->gameObject()->SetActive(false);
  }
  // Rebuilt once, after all the floor blockers are off.
  if (Grid* grid = Grid::Instance()) grid->UpdateGrid();
}

void MapBlockManager::GridUpdate() {
  RemoveOpenedBlocks(MapBlocks, [](int number) { return UserManager::IsClearQuest(number); });
}

// Block numbers count from 1, so quest index 3 looks for number 4. The first match is the one that
// fades.
void MapBlockManager::BlockOffAnimation(int quest_index, std::function<void()> callback) {
  MapBlockItem* target = nullptr;
  for (MapBlockItem* block : MapBlocks)
    if (block && block->OpenQuestNumber == quest_index + 1) {
      target = block;
      break;
    }
  if (!target || !target->blockItem) {
    // Nothing to fade: the area still opens now rather than at the next start.
    GridUpdate();
    if (callback) callback();
    return;
  }
  engine::Ref<MapBlockItem> block(target);
  engine::Ref<MapBlockManager> self(this);
  target->SetOffAnimation([self, block, callback = std::move(callback)] {
    if (self) self->GridUpdate();
    // Hidden here as well, because GridUpdate hides it only if the quest already counts as
    // cleared.
    if (block) block->gameObject()->SetActive(false);
    if (callback) callback();
  });
}
