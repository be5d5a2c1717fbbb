/*
 * Gives the shared layered-plate tutorial manager its seafood vocabulary. The members are
 * references into the base class and the actions forward to base methods with a fixed slot or
 * flag, so the class holds no tutorial state of its own.
 */
#pragma once
// The seafood chapter's first-play tutorials: each new station the first time it matters, and the
// drink station's filling.
#include "tycoon/chapters/LayeredPlateTutorialManager.h"

class SeafoodGameTutorialManager : public LayeredPlateTutorialManager {
 public:
  SeafoodGameTutorialManager();

  // These are aliases, not copies: assigning Tf_Main1 writes stationSpots[1], and a spot bound by
  // the base is seen here at once. The index has to stay the one the base uses for that station.
  engine::Transform*& Tf_DishCreator = stationSpots[0];
  engine::Transform*& Tf_Main1 = stationSpots[1];
  engine::Transform*& Tf_Main2 = stationSpots[2];
  engine::Transform*& Tf_Main3 = stationSpots[3];
  engine::Transform*& Tf_Garnish1 = stationSpots[4];
  engine::Transform*& Tf_Garnish2 = stationSpots[5];
  engine::Transform*& Tf_Garnish3 = stationSpots[6];
  engine::Transform*& Tf_Source1 = stationSpots[7];
  engine::Transform*& Tf_Source2 = stationSpots[8];
  LayeredPlateSettingPlaceItem*& MainTarget = plateItem;
  TycoonGameObjectCreator*& riceCreator = autoCreator;
  LayeredPlateDressedObject*& rice = autoItem;
  // Slot 9 follows the second sauce in stationSpots, although the alias is declared after the
  // rice.
  engine::Transform*& Tf_Ricedeco = stationSpots[9];
  TycoonGameObjectCreator*& drinkCreator = processingCreator;
  TycoonGameCreatedObject*& drink = processedItem;

  void SetDish() { PutBase(); }
  // Names count from 1 and slots from 0, so SetMain3 puts slot 2. Garnishes and sauces follow the
  // same rule.
  void SetMain1() { PutFirst(0); }
  void SetMain2() { PutFirst(1); }
  void SetMain3() { PutFirst(2); }
  void SetGarnish1() { PutOptional(0); }
  void SetGarnish2() { PutOptional(1); }
  void SetGarnish3() { PutOptional(2); }
  void SetSource1() { PutSub(0); }
  void SetSource2() { PutSub(1); }
  void SendMain() { ServePlate(); }
  // The flag tells the two servings apart: false for plain rice, true for decorated rice.
  void SendRice() { ServeAutoItem(false); }
  void SendRice_Deco() { ServeAutoItem(true); }
  void SetRiceDeco() { DressAutoItem(); }
  void StartDrinkCreate() { StartProcessing(); }
  void ExposureDrink() { ExposeProcessed(); }
  void SendDrink() { ServeProcessed(); }

  const engine::HandlerTable& Handlers() const override;

 protected:
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;
};
