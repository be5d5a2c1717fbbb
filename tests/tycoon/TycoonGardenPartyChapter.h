#pragma once
// The garden party chapter entered through the tycoon kit on a fixture stage: every station open from
// the first stage, short cook times, two pans, plates and ovens. Header-only so the benchmark and the
// touch-player tests can enter the same chapter.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyItemController.h"
#include "tycoon/chapters/GardenPartyTutorialManager.h"

namespace garden_test {

using Kit = test::TycoonSessionKit;

// Pans fry in 3 s, ovens bake in 4 s; each station opens on the first stage.
inline const char* kTime =
    "GARDENPARTY_shrimpCreator,3,3,3,3,3\nGARDENPARTY_chickenCreator,4,4,4,4,4\n"
    "GARDENPARTY_cakeCreator,2,2,2,2,2\nGARDENPARTY_drinkCreator,2,2,2,2,2";
inline const char* kOpen =
    "GARDENPARTY_cake,1,1,1,1,1\nGARDENPARTY_drink,1,1,1,1,1\nGARDENPARTY_shrimp,1,1,1,1,1\n"
    "GARDENPARTY_garnish1,1,1,1,1,1\nGARDENPARTY_garnish2,1,1,1,1,1\nGARDENPARTY_chicken,1,1,1,1,1";
// Every item is worth something, so a served one shows in the gold.
inline const char* kScore =
    "GARDENPARTY_shrimp,10,10,10,10,10\nGARDENPARTY_garnish1,3,3,3,3,3\nGARDENPARTY_garnish2,3,3,3,3,3\n"
    "GARDENPARTY_chickenDish,10,10,10,10,10\nGARDENPARTY_chicken,5,5,5,5,5\nGARDENPARTY_drink,5,5,5,5,5\n"
    "GARDENPARTY_cake,5,5,5,5,5";
inline std::string Amounts(int pans, int plates, int ovens) {
  return "GARDENPARTY_shrimpCreator," + std::to_string(pans) + ",1,1,1,1\nGARDENPARTY_shrimp_bowl_place," +
         std::to_string(plates) + ",1,1,1,1\nGARDENPARTY_chickenCreator," + std::to_string(ovens) +
         ",1,1,1,1\nGARDENPARTY_cakeCreator,2,2,2,2,2\nGARDENPARTY_drinkCreator,2,2,2,2,2";
}

inline std::string ShrimpPlate(bool g1, bool g2) {
  return std::string("0|0|0|0|0|1|") + (g1 ? "1" : "0") + "|" + (g2 ? "1" : "0") + "|0|0";
}
inline std::string ChickenDish(int garnishes) {
  std::string text = "1";
  for (int i = 1; i <= 4; ++i) text += i <= garnishes ? "|1" : "|0";
  return text + "|0|0|0|0|0";
}

struct Options {
  int stageIndex = 230;  // garnish level 4, sub-stage B: the session picks no tutorial
  int subIndex = 1;
  int failColumn = 0;  // 0 none, 2 Drop, 3 Broken
  int pans = 2, plates = 2, ovens = 2;
  // Customers wanting shrimp plates (order 3: shrimp with both garnishes), waiting long.
  std::string sequence = "0~5_0_0_60_1-1~30";
  // The burnt-item tutorial would hold the stations; cleared unless a test wants it.
  std::vector<int> clearedTutorials = {7};
  // The stations' open stages; every one at the first stage unless given.
  std::string openLevel = kOpen;
  // The tutorial overlay the lobby would have left in place.
  bool overlay = false;
  // Edits the shipped description before the scene is built.
  std::function<void(engine::OrderedJson&)> edit;
};

struct Chapter {
  explicit Chapter(Options options = {}) : opts(std::move(options)) {
    kit.Table("Time", kTime);
    kit.Table("OpenLevel", opts.openLevel);
    kit.Table("Score", kScore);
    kit.Table("Amount", Amounts(opts.pans, opts.plates, opts.ovens));
    kit.StageFile(opts.stageIndex, opts.subIndex,
                  Kit::Stage().Chapter(static_cast<int>(TycoonGameType::GardenPartyGame)).FailColumn(opts.failColumn)
                      .Limit(300).Sequence(opts.sequence));
    Kit::Profile profile;
    profile.currentStageIndex = opts.stageIndex;
    profile.clearedTutorials = opts.clearedTutorials;
    kit.Player(profile);
    Kit::EnterOptions enter;
    if (opts.edit) {
      engine::OrderedJson description =
          *engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/GardenPartyGame"), "GardenPartyGame");
      opts.edit(description);
      enter.Description(description.dump());
    }
    entered = kit.Enter(opts.stageIndex, opts.subIndex, enter);
    controller = entered ? dynamic_cast<GardenPartyItemController*>(kit.session()->controller) : nullptr;
    if (opts.overlay) {
      engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
      kit.harness().Step();
    }
  }
  ~Chapter() { TycoonGameInformation::IsUseBrokenImmunityItem = TycoonGameInformation::IsUseImmediatelyCreateItem = false; }

  bool Start() { return kit.Start(); }
  void Tap(const std::string& name) { ASSERT_TRUE(kit.Tap("TycoonGame/" + name)) << name; }
  // Two taps on one object, the second after `gap` seconds.
  void DoubleTap(const std::string& name, double gap = 0) {
    Tap(name);
    if (gap > 0) kit.Run(gap);
    Tap(name);
  }
  GardenPartyGame_RawmaterialProcessor& Pan(int i) { return *controller->shrimp_cookers.at(i); }
  GardenPartyGame_SettingPlace& Plate(int i) { return *controller->shrimp_setting_places.at(i); }
  std::string PlateData(int i) { return Plate(i).Item->Data; }
  GardenPartyGame_ChickenSettingPlace& ChickenPlate() { return *controller->chickenSettingPlace; }
  std::string ChickenData() { return ChickenPlate().Item->Data; }
  GardenPartyGame_ChickenGarnish1& Board() { return *ChickenPlate().Go_Garnish1; }
  GardenPartyGame_ChickenRawmaterialProcessor& Oven(int i) { return *controller->chicken_setting_places.at(i); }
  std::vector<TycoonGameManager::FailCall>& Fails() { return kit.session()->failCalls; }
  // 1 shown, 0 hidden, -1 no such object (hidden ones included).
  int Shown(const std::string& name) {
    engine::GameObject* object = Find(kit.session()->transform()->parent(), name);
    return object ? (object->activeInHierarchy() ? 1 : 0) : -1;
  }
  static engine::GameObject* Find(engine::Transform* at, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (engine::Transform* child : at->children()) {
      if (child->gameObject()->name() != head) continue;
      if (slash == std::string::npos) return child->gameObject();
      if (engine::GameObject* found = Find(child, path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  // A cooked shrimp in pan 0 moved to the first plate that takes it.
  void FryAndPlate(int pan = 0) {
    Tap("ShrimpSource");
    kit.Run(3.2);
    Tap("Pan" + std::to_string(pan) + "/Item0");
  }
  // A chicken with n garnishes on the chicken plate (a chop first when garnish 1 is asked for).
  void Assemble(int garnishes) {
    Tap("ChickenSource");
    if (garnishes >= 1) {
      Tap("ChoppingBoard/BoardTouch");
      kit.Run(4.2);
      Tap("ChoppingBoard/ChickenGarnish1Source");
    }
    const char* others[] = {"ChickenGarnish2Source", "ChickenGarnish3Source", "ChickenGarnish4Source"};
    for (int i = 2; i <= garnishes; ++i) Tap(others[i - 2]);
  }

  Options opts;
  Kit kit;
  bool entered = false;
  GardenPartyItemController* controller = nullptr;
};

}  // namespace garden_test
