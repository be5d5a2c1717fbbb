#pragma once
// What lies on a serving place of a two-sided plate chapter: a bowl, the main dish and the side dish,
// each a picture at its station's look. Its text is "side|bowl|main|side dish" with 1 for each
// picture shown (side 1 for the first side).
#include "tycoon/TycoonGameSettingPlaceItem.h"
#include "tycoon/chapters/PlatePicture.h"

struct PlateChapterTable;

class PlatePlaceItem : public TycoonGameSettingPlaceItem {
 public:
  bool IsFirstSide = true;
  PlatePicture bowlPicture;
  PlatePicture mainPicture;
  PlatePicture decorationPicture;

  const PlateChapterTable& chapter() const { return *chapter_; }

  // The bowl at its look; main and side dish go.
  void OpenBowl(int level);
  // Only onto a bowl: the main dish at its look; the side dish goes.
  void OpenRawMaterial(int level);
  void OpenDecoration(int level);
  void SetData();

 protected:
  explicit PlatePlaceItem(const PlateChapterTable& table) : chapter_(&table) {}
  void ResetListener() override;

 private:
  const PlateChapterTable* chapter_;
};
