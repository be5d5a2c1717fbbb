/*
 * Supplies the cooking chapter's table and shows or hides the pan or pot when the shared cooker
 * asks.
 */
#include "tycoon/chapters/FoodGame_RawmaterialProcessor.h"

#include "engine/GameObject.h"
#include "tycoon/chapters/PlateChapterTable.h"

FoodGame_RawmaterialProcessor::FoodGame_RawmaterialProcessor() : PlateCooker(PlateChapterTable::Cooking()) {}

void FoodGame_RawmaterialProcessor::ShowCooker(bool on) {
  if (Go_Frypan) Go_Frypan->SetActive(on);
}
