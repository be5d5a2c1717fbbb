/*
 * Keeps a plate's pictures and its text in step: each Open method changes the pictures, then
 * SetData rebuilds Data from what is shown.
 */
#include "tycoon/chapters/PlatePlaceItem.h"

#include "tycoon/chapters/PlateChapterTable.h"

void PlatePlaceItem::OpenBowl(int level) {
  bowlPicture.Show(true);
  bowlPicture.SetLook(level);
  mainPicture.Show(false);
  decorationPicture.Show(false);
  SetData();
}

void PlatePlaceItem::OpenRawMaterial(int level) {
  if (!bowlPicture.Shown()) return;
  mainPicture.Show(true);
  mainPicture.SetLook(level);
  decorationPicture.Show(false);
  SetData();
}

// Draws whatever else is shown; keeping the side dish behind the main dish is up to the caller.
void PlatePlaceItem::OpenDecoration(int level) {
  decorationPicture.Show(true);
  decorationPicture.SetLook(level);
  SetData();
}

void PlatePlaceItem::SetData() {
  Data = chapter_->PlaceData(IsFirstSide, bowlPicture.Shown(), mainPicture.Shown(), decorationPicture.Shown());
}

void PlatePlaceItem::ResetListener() {
  bowlPicture.Show(false);
  mainPicture.Show(false);
  decorationPicture.Show(false);
}
