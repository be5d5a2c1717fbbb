#pragma once
// The repair chapter entered through the tycoon kit on a fixture stage, with the shipped scene
// description: its balance rows, the stations by name and taps on them.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/PaintMixer.h"
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"
#include "tycoon/chapters/RepairGame_SettingPlace.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"
#include "tycoon/chapters/RepairItemController.h"

namespace repair_test {

// The kit's balance tables set to the shipped ones.
inline void ShippedTables(test::TycoonSessionKit& kit) {
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"}) {
    std::ifstream file(std::string(QUILLBIT_RESOURCES_DIR) + "/TextAssets/TycoonCVData/" + table + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    kit.Table(table, text.str());
  }
}

// The shipped scene description, changed by edit.
template <typename Edit>
std::string EditedDescription(Edit edit) {
  engine::OrderedJson description =
      *engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/FixGame"), "FixGame");
  edit(description);
  return description.dump();
}

// Bench 3 s, mixer 2 s, rope 4 s; two benches, two baskets and one rope slot at level 0.
inline const char* kTimeTable = "REPAIR_woodCreator,3,3,3,0,0\nREPAIR_mixer,2,2,2,0,0\nREPAIR_ropeCreator,4,4,4,0,0";
inline const char* kAmountTable = "REPAIR_woodCreator,2,3,3,0,0\nREPAIR_basket,2,3,4,0,0\nREPAIR_ropeCreator,1,2,3,0,0";

struct Options {
  int failColumn = 0;
  // One customer wanting a whole board, who waits for ever.
  std::string sequence = "0~9_0_0_60_1-1~60";
  // The player's current stage: past the mixing stage by default.
  int progress = 60;
  int stage = 45;
  int sub = 1;
  std::string amounts = kAmountTable;
  // A tutorial left to play (the rest are cleared), with the overlay; -1 for none.
  int tutorial = -1;
  // Replaces the shipped scene description.
  std::string description;
  Options& Description(std::string text) {
    description = std::move(text);
    return *this;
  }
  Options& Stage(int index, int subIndex) {
    stage = index;
    sub = subIndex;
    return *this;
  }
  Options& Tutorial(int index) {
    tutorial = index;
    return *this;
  }
  Options& Fail(int column) {
    failColumn = column;
    return *this;
  }
  Options& Sequence(std::string value) {
    sequence = std::move(value);
    return *this;
  }
  Options& Progress(int value) {
    progress = value;
    return *this;
  }
  Options& Amounts(std::string value) {
    amounts = std::move(value);
    return *this;
  }
};

struct Chapter {
  explicit Chapter(const Options& options = Options()) {
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", options.amounts);
    kit.StageFile(options.stage, options.sub,
                  Kit::Stage().Chapter(0).FailColumn(options.failColumn).Limit(300).Sequence(options.sequence));
    Kit::Profile profile;
    profile.currentStageIndex = options.progress;
    // Every tutorial the fixture stages could start is cleared, so taps are never held.
    for (int t = 0; t < 80; ++t)
      if (t != options.tutorial) profile.clearedTutorials.push_back(t);
    kit.Player(profile);
    entered = options.description.empty()
                  ? kit.Enter(options.stage, options.sub)
                  : kit.Enter(options.stage, options.sub, Kit::EnterOptions().Description(options.description));
    if (options.tutorial >= 0) {
      overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
      kit.harness().Step();
    }
    controller = dynamic_cast<RepairItemController*>(kit.session() ? kit.session()->controller : nullptr);
  }
  ~Chapter() {
    TycoonGameInformation::IsUseBrokenImmunityItem = TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  }
  using Kit = test::TycoonSessionKit;

  bool Start() { return kit.Start(); }
  // A scene object below the scene's root, hidden ones too; null when there is none.
  engine::GameObject* Find(const std::string& path) {
    engine::GameObject* root = kit.harness().Find("TycoonGame");
    engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
  }
  bool Tap(const std::string& path) { return kit.Tap("TycoonGame/" + path); }
  RepairGame_RawmaterialProcessor& Bench(int i) { return *controller->fixers.at(static_cast<std::size_t>(i)); }
  RepairGame_SettingPlace& Basket(int i) { return *controller->settingPlace.at(static_cast<std::size_t>(i)); }
  RepairGame_SettingPlaceItem& Board(int i) { return *Basket(i).childItem; }
  PaintMixer& Mixer() { return *controller->mixer; }
  PaintItem& Pot(int i) { return *Mixer().Items.at(static_cast<std::size_t>(i)); }
  std::vector<TycoonGameManager::FailCall>& Fails() { return kit.session()->failCalls; }
  // Waits until a customer stands at the counter; that customer's slot is kept.
  bool CustomerReady() {
    return kit.harness().RunUntil(
        [&] {
          for (int i = 0; i < kit.SlotCount(); ++i)
            if (kit.Customer(i).inUse && !kit.Customer(i).walking) {
              customer = i;
              return true;
            }
          return false;
        },
        20);
  }
  // Whether the customer at the counter has had the first entry of its order.
  bool Served() {
    const Kit::CustomerView view = kit.Customer(customer);
    return !view.delivered.empty() && view.delivered.front();
  }
  // A finished wood piece on bench 0.
  void FinishedWood() {
    Tap("WoodSource");
    kit.Run(3.1);
  }

  Kit kit;
  int customer = -1;
  QuillbitTutorialManager* overlay = nullptr;
  bool entered = false;
  RepairItemController* controller = nullptr;
};

}  // namespace repair_test
