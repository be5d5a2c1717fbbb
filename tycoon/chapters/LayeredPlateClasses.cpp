/*
 * Connects class names written in scene descriptions to the C++ classes of both chapters, one
 * registration per class. Each is filed under the base type that the scene code works with, and
 * the whole batch runs inside a single static initialiser.
 */
#include "tycoon/chapters/LayeredPlateClasses.h"

#include "tycoon/TycoonStationParts.h"
#include "tycoon/chapters/PlantsGameTutorialManager.h"
#include "tycoon/chapters/PlantsGame_SettingPlace.h"
#include "tycoon/chapters/PlantsGame_SettingPlaceItem.h"
#include "tycoon/chapters/PlantsGame_SmallPlantsObject.h"
#include "tycoon/chapters/ReceiverQuestMover_Plants.h"
#include "tycoon/chapters/ReceiverQuestMover_Seafood.h"
#include "tycoon/chapters/ReceiverQuestionUI_Plants.h"
#include "tycoon/chapters/ReceiverQuestionUI_Seafood.h"
#include "tycoon/chapters/SeafoodGameTutorialManager.h"
#include "tycoon/chapters/SeafoodGame_RiceObject.h"
#include "tycoon/chapters/SeafoodGame_SettingPlace.h"
#include "tycoon/chapters/SeafoodGame_SettingPlaceItem.h"

void LayeredPlateClasses::Register() {
  // The initialiser of a local static runs only on the first call, so calling Register again adds
  // no second entry for a name.
  static const bool done = [] {
    // The outer template argument is the base type, the inner one the concrete class. The string
    // must match the scene description's spelling exactly, so renaming a class does not by itself
    // call for a new string.
    TycoonSceneClasses<TycoonGameSettingPlace>::Register<PlantsGame_SettingPlace>("PlantsGame_SettingPlace");
    TycoonSceneClasses<TycoonGameSettingPlace>::Register<SeafoodGame_SettingPlace>("SeafoodGame_SettingPlace");
    TycoonSceneClasses<TycoonGameSettingPlaceItem>::Register<PlantsGame_SettingPlaceItem>("PlantsGame_SettingPlaceItem");
    TycoonSceneClasses<TycoonGameSettingPlaceItem>::Register<SeafoodGame_SettingPlaceItem>("SeafoodGame_SettingPlaceItem");
    TycoonSceneClasses<TycoonGameCreatedObject>::Register<PlantsGame_SmallPlantsObject>("PlantsGame_SmallPlantsObject");
    TycoonSceneClasses<TycoonGameCreatedObject>::Register<SeafoodGame_RiceObject>("SeafoodGame_RiceObject");
    TycoonSceneClasses<ReceiverQuestionUI>::Register<ReceiverQuestionUI_Plants>("ReceiverQuestionUI_Plants");
    TycoonSceneClasses<ReceiverQuestionUI>::Register<ReceiverQuestionUI_Seafood>("ReceiverQuestionUI_Seafood");
    TycoonSceneClasses<ReceiverQuestionMover>::Register<ReceiverQuestMover_Plants>("ReceiverQuestMover_Plants");
    TycoonSceneClasses<ReceiverQuestionMover>::Register<ReceiverQuestMover_Seafood>("ReceiverQuestMover_Seafood");
    TycoonSceneClasses<TycoonGameTutorialManager>::Register<PlantsGameTutorialManager>("PlantsGameTutorialManager");
    TycoonSceneClasses<TycoonGameTutorialManager>::Register<SeafoodGameTutorialManager>("SeafoodGameTutorialManager");
    // The value only gives the static something to hold; the work is done by the calls before it.
    return true;
  }();
  (void)done;
}
