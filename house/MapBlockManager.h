#pragma once
// The house's locked areas: the blocks of cleared quests are removed at the house start, and a quest
// that opens an area plays its unlock.
#include <functional>
#include <vector>

#include "engine/Component.h"

class MapBlockItem;

class MapBlockManager : public engine::Component {
 public:
  static MapBlockManager* Instance();

  std::vector<MapBlockItem*> MapBlocks;

  // Every block whose quest is cleared is removed, then the walk grid is rebuilt.
  void GridUpdate();
  // The unlock of the area quest `quest_index` (from 0) opens: the block fades, the grid is rebuilt,
  // then `callback` runs. With no such block, or one without a picture, the grid is rebuilt and
  // `callback` runs at once.
  void BlockOffAnimation(int quest_index, std::function<void()> callback);

  // The blocks `isCleared` opens (by their quest number) lose their floor blockers and hide; then the
  // walk grid is rebuilt. The visited house removes its blocks the same way.
  static void RemoveOpenedBlocks(const std::vector<MapBlockItem*>& blocks, const std::function<bool(int)>& isCleared);

 private:
  static engine::Ref<MapBlockManager> cache_;
};
