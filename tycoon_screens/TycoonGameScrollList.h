#pragma once
// The stage list beside the start screen.
//
// First version: what the start screen calls of it. It keeps the stage it was opened on, its section
// and the entry it was last scrolled to; its entries arrive with the stage list itself.
#include "engine/Component.h"

class TycoonGameScrollList : public engine::Component {
 public:
  // The section whose entries the list shows.
  int selectedSectionLevelIndex = 0;
  int initializedStageIndex = -1;
  bool initializedToTreasureBox = false;
  int initializeCount = 0;
  // The entry scrolled to: a stage index, or -1 for the entry that shows no stage (the box).
  int scrolledTo = -2;

  void Initialize(int stageIndex, bool isTreasureBox);
  void ScrollToItem(int stageIndex);
};
