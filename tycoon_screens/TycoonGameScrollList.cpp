#include "tycoon_screens/TycoonGameScrollList.h"

#include "tycoon/TycoonCV.h"

void TycoonGameScrollList::Initialize(int stageIndex, bool isTreasureBox) {
  ++initializeCount;
  initializedStageIndex = stageIndex;
  initializedToTreasureBox = isTreasureBox;
  if (stageIndex >= 0) selectedSectionLevelIndex = TycoonCV::GetTargetSectionLevel(stageIndex);
}

void TycoonGameScrollList::ScrollToItem(int stageIndex) { scrolledTo = stageIndex; }
