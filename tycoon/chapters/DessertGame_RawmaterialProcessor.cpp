/*
 * Drives the cooker's animator for the shared cooking logic, which decides when to show, stop or
 * cook.
 */
#include "tycoon/chapters/DessertGame_RawmaterialProcessor.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "tycoon/chapters/PlateChapterTable.h"

DessertGame_RawmaterialProcessor::DessertGame_RawmaterialProcessor() : PlateCooker(PlateChapterTable::Dessert()) {}

void DessertGame_RawmaterialProcessor::ShowCooker(bool on) {
  if (Cooker) Cooker->gameObject()->SetActive(on);
}

// An inactive cooker gets no trigger, so it has to be shown before "stop" or "cooking" can reach
// its animator.
void DessertGame_RawmaterialProcessor::CookerStop() {
  if (Cooker && Cooker->gameObject()->activeInHierarchy()) Cooker->SetTrigger("stop");
}

void DessertGame_RawmaterialProcessor::CookerCooking() {
  if (Cooker && Cooker->gameObject()->activeInHierarchy()) Cooker->SetTrigger("cooking");
}
