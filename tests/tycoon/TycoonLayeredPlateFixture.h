#pragma once
// The flower pot and seafood chapters entered through the tycoon kit on their shipped scenes, with
// fixture stages and balance rows: stations named by their role so one scenario runs for both.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateDressedObject.h"
#include "tycoon/chapters/LayeredPlateItemController.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

namespace layered_plate_test {

using Kit = test::TycoonSessionKit;

// Fill 2 s, small plants and rice every 1 s; one water (drink) at a time, three small plants (rice).
inline const char* kTimeTable =
    "PLANT_water_creator,2,2,2,2,2\nPLANT_small_plants_creator,1,1,1,1,1\n"
    "SEAFOOD_drinkCreator,2,2,2,2,2\nSEAFOOD_riceCreator,1,1,1,1,1";
inline const char* kAmountTable =
    "PLANT_water_creator,1,1,1,1,1\nPLANT_small_plants_creator,3,3,3,3,3\n"
    "SEAFOOD_drinkCreator,1,1,1,1,1\nSEAFOOD_riceCreator,3,3,3,3,3";

struct Side {
  bool seafood = false;
  const char* name() const { return seafood ? "seafood" : "plants"; }
  const LayeredPlateChapter& table() const {
    return seafood ? LayeredPlateChapter::Seafood() : LayeredPlateChapter::Plants();
  }
  // A station by role: "B" the base, "F0".."F2" the first layers, "O0".."O2" the optional layers,
  // "S0", "S1" the sub layers, "D" the dressing station.
  std::string Station(const std::string& role) const {
    static const char* plants[] = {"Flowerpot", "Color1", "Color2", "Color3", "MainMaterial1", "MainMaterial2",
                                   "MainMaterial3", "SubMaterial1", "SubMaterial2", "SmallFlowerpot"};
    static const char* dishes[] = {"Dish", "Main1", "Main2", "Main3", "Garnish1", "Garnish2",
                                   "Garnish3", "Source1", "Source2", "Ricedeco"};
    const char** names = seafood ? dishes : plants;
    const int n = role.size() > 1 ? role[1] - '0' : 0;
    switch (role[0]) {
      case 'B': return names[0];
      case 'F': return names[1 + n];
      case 'O': return names[4 + n];
      case 'S': return names[7 + n];
      default: return names[9];
    }
  }
  std::string ProcessingCreator() const { return seafood ? "DrinkCreator" : "WaterCreator"; }
  std::string AutoCreator() const { return seafood ? "RiceCreator" : "SmallPlantsCreator"; }
};

inline const Side kSides[] = {{false}, {true}};

struct Chapter {
  // Sub-stage B of stage 0, so the session picks no first-play tutorial; one customer waiting for ever.
  explicit Chapter(Side side_, int failColumn = 0, std::string sequence = "0~1_0_0_60_1-1~60") : side(side_) {
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", kAmountTable);
    kit.StageFile(0, 1,
                  Kit::Stage().Chapter(side.seafood ? 4 : 2).FailColumn(failColumn).Limit(120).Sequence(std::move(sequence)));
    kit.Player(0);
    entered = kit.Enter(0, 1);
    controller = entered ? dynamic_cast<LayeredPlateItemController*>(kit.session()->controller) : nullptr;
  }
  bool Start() { return controller && kit.Start(); }
  void Tap(const std::string& path) {
    ASSERT_TRUE(kit.Tap("TycoonGame/" + path)) << path;
  }
  void TapStation(const std::string& role) { Tap(side.Station(role)); }
  // Taps of roles separated by spaces.
  void TapStations(const std::string& roles) {
    std::size_t start = 0;
    while (start < roles.size()) {
      const std::size_t end = roles.find(' ', start);
      TapStation(roles.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  LayeredPlateSettingPlace& Plate() { return *controller->plate; }
  LayeredPlateSettingPlaceItem& PlateItem() { return *controller->plate->plateItem(); }
  TycoonGameObjectCreator& Processing() { return *controller->processingCreator; }
  TycoonGameObjectCreator& Auto() { return *controller->autoCreator; }
  // The text the last serve handed to the customers for a target, "" when none.
  std::string Served(const std::string& path) {
    engine::GameObject* target = kit.harness().Find("TycoonGame/" + path);
    for (const TycoonCompleteItemInfo& info : controller->gameInfoList)
      if (info.Go_Target.get() == target) return info.data;
    return "";
  }
  bool CustomerReady() {
    return kit.harness().RunUntil([&] { return kit.CustomersInUse() >= 1 && !kit.Customer(0).walking; }, 20);
  }
  std::vector<TycoonGameManager::FailCall>& Fails() { return kit.session()->failCalls; }
  static engine::AudioRecorder& Audio() { return engine::AudioSystem::Recorder(); }

  Side side;
  Kit kit;
  bool entered = false;
  LayeredPlateItemController* controller = nullptr;
};

}  // namespace layered_plate_test
