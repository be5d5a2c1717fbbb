// The cooking and dessert chapters' first-play tutorials: every index's targets and highlights are in
// both shipped scenes, and on the shipped stages the touch player goes through each tutorial on the
// overlay with what it teaches done (the scripted plates taken by the first customer).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialCV.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/chapters/FoodGameTutorialManager.h"
#include "tycoon/chapters/FoodGame_RawmaterialProcessor.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateCooker.h"
#include "tycoon/chapters/PlateItemController.h"
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateServingPlace.h"
#include "tycoon/chapters/PlateTutorialManager.h"

namespace {

using Kit = test::TycoonSessionKit;

const std::vector<int> kCookingIndexes = {1, 2, 4, 5, 6, 8, 9, 10, 25, 26, 27, 28, 30, 40, 51};
const std::vector<int> kDessertIndexes = {55, 56, 57, 58, 59, 60};

// The shipped balance tables in place of the kit's empty ones.
void ShippedTables(Kit& kit) {
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"}) {
    std::ifstream file(std::string(QUILLBIT_RESOURCES_DIR) + "/TextAssets/TycoonCVData/" + table + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    kit.Table(table, text.str());
  }
}

// What a script gives short of the overlay's steps: one line per index whose lists do not fill them.
std::vector<std::string> Findings(PlateTutorialManager& script, const std::vector<int>& indexes) {
  std::vector<std::string> findings;
  for (int index : indexes) {
    int big = 0, small = 0;
    for (const auto& [step, info] : QuillbitTutorialCV::GetSceneInformation(index)) {
      big += info.IsUseBigButton ? 1 : 0;
      small += info.IsUseSmallClippingMask ? 1 : 0;
    }
    std::vector<QuillbitTutorialTargetInformation> bigList;
    std::vector<engine::Transform*> smallList;
    script.TutorialData(index, bigList, smallList);
    if (static_cast<int>(bigList.size()) != big || static_cast<int>(smallList.size()) != small)
      findings.push_back("tutorial " + std::to_string(index) + ": " + std::to_string(bigList.size()) + " of " +
                         std::to_string(big) + " targets, " + std::to_string(smallList.size()) + " of " +
                         std::to_string(small) + " highlights");
  }
  return findings;
}

// Both chapters' scenes on a stage of their own, with a customer slot for the first bubble.
PlateTutorialManager* EnterScene(Kit& kit, int chapter, const std::string& description = {}) {
  ShippedTables(kit);
  kit.StageFile(0, 1, Kit::Stage().Chapter(chapter));
  kit.Player(Kit::Profile{});
  const bool entered = description.empty() ? kit.Enter(0, 1) : kit.Enter(0, 1, Kit::EnterOptions().Description(description));
  return entered ? dynamic_cast<PlateTutorialManager*>(TycoonGameTutorialManager::Instance()) : nullptr;
}

TEST(TycoonPlateTutorials, EveryIndexFindsAllItsTargetsInTheShippedScenes) {
  struct Case {
    int chapter;
    const std::vector<int>* indexes;
  };
  for (const Case& c : {Case{static_cast<int>(TycoonGameType::CookGame), &kCookingIndexes},
                        Case{static_cast<int>(TycoonGameType::DessertGame), &kDessertIndexes}}) {
    SCOPED_TRACE(c.chapter);
    Kit kit;
    PlateTutorialManager* script = EnterScene(kit, c.chapter);
    ASSERT_TRUE(script) << "the chapter's own tutorial script";
    EXPECT_TRUE(script->MissingRefs().empty()) << script->MissingRefs().front();
    EXPECT_EQ(Findings(*script, *c.indexes), std::vector<std::string>{});
    // A prepared plate is only drawn: the place it lies on has not been told of it.
    auto* controller = dynamic_cast<PlateItemController*>(kit.session()->controller);
    ASSERT_TRUE(controller);
    const PlateServingPlace& first = *controller->places[0][0];
    EXPECT_EQ(first.childItem->Data, "1|1|1|0") << "shown by the preparation of the plate tutorials";
    EXPECT_FALSE(first.SetRawMaterial);
    // The dessert script adds nothing for the shared explanations.
    if (c.chapter == static_cast<int>(TycoonGameType::DessertGame)) {
      std::vector<QuillbitTutorialTargetInformation> bigList;
      std::vector<engine::Transform*> smallList;
      for (int shared : {9, 25, 26, 27, 28, 30}) script->TutorialData(shared, bigList, smallList);
      EXPECT_TRUE(bigList.empty() && smallList.empty());
    }
  }
}

TEST(TycoonPlateTutorials, TheOperationsNoShippedScriptNamesAnswerByNameToo) {
  struct Case {
    int chapter;
    std::vector<const char*> names;
  };
  for (const Case& c : {Case{static_cast<int>(TycoonGameType::CookGame),
                             {"SendToReceiver_Cookie", "SendToSettingPlace_Meat", "SendToSettingPlace_Potato",
                              "SetBowl_Potato", "SendToReceiver_Potato", "CreateCookie"}},
                        Case{static_cast<int>(TycoonGameType::DessertGame),
                             {"SendToReceiver_Icecream", "SendToReceiver_Coffee", "CreateCoffee",
                              "SendToSettingPlace_Waffle", "SendToSettingPlace_PanCake", "SetBowl_PanCake"}}}) {
    SCOPED_TRACE(c.chapter);
    Kit kit;
    PlateTutorialManager* script = EnterScene(kit, c.chapter);
    ASSERT_TRUE(script);
    std::vector<QuillbitTutorialTargetInformation> bigList;
    std::vector<engine::Transform*> smallList;
    script->TutorialData(-1, bigList, smallList);  // binds the references
    for (const char* name : c.names) EXPECT_TRUE(engine::CallHandler(script, name)) << name;
  }
}

TEST(TycoonPlateTutorials, ADescriptionMissingAnObjectATutorialNamesIsFound) {
  Kit kit;
  auto description =
      engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/CookGame"), "CookGame");
  ASSERT_TRUE(description);
  // Without the second meat place, tutorial 8 has one plate to hand over fewer.
  engine::OrderedJson places = engine::OrderedJson::array();
  for (const auto& place : (*description)["settingPlaces"])
    if (place["name"] != "MeatPlace1") places.push_back(place);
  (*description)["settingPlaces"] = places;
  PlateTutorialManager* script = EnterScene(kit, static_cast<int>(TycoonGameType::CookGame), description->dump());
  ASSERT_TRUE(script);
  EXPECT_EQ(Findings(*script, kCookingIndexes), (std::vector<std::string>{"tutorial 8: 2 of 3 targets, 5 of 5 highlights"}));
  ASSERT_EQ(script->MissingRefs().size(), 1u);
  EXPECT_NE(script->MissingRefs()[0].find("TutoMeatItem1"), std::string::npos);
}

// ---- Played on the shipped stages through the overlay.

struct Played {
  Played(int stageIndex, std::vector<int> cleared = {}) {
    ShippedTables(kit);
    Kit::Profile profile;
    profile.currentStageIndex = stageIndex;
    profile.clearedTutorials = std::move(cleared);
    kit.Player(profile);
    entered = kit.Enter(stageIndex, 0);
    if (!entered) return;
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    controller = dynamic_cast<PlateItemController*>(kit.session()->controller);
    script = dynamic_cast<PlateTutorialManager*>(TycoonGameTutorialManager::Instance());
    taken = kit.score()->Answered.Add([this](const TycoonGameScoreManager::RoutingAnswer& a) {
      if (a.receive_success) ++deliveries;
    });
  }
  ~Played() {
    if (entered) kit.score()->Answered.Remove(taken);
  }
  // Starts the stage and plays it by touches until the tutorial is over.
  bool PlayTutorial(int index) {
    if (!kit.Start()) return false;
    return kit.Play(
        player, [&] { return UserManager::IsClearedTutorial(index) && script && !script->IsTutorial; }, 90);
  }

  Kit kit;
  QuillbitTutorialManager* overlay = nullptr;
  bool entered = false;
  PlateItemController* controller = nullptr;
  PlateTutorialManager* script = nullptr;
  test::TycoonTouchPlayer player;
  int deliveries = 0;
  int taken = 0;
};

TEST(TycoonPlateTutorials, TheTouchPlayerGoesThroughEachTutorialOnItsShippedStage) {
  struct Case {
    int index;
    int stageIndex;
    // Deliveries the first customer takes during the tutorial's own steps.
    int deliveries;
    std::function<void(Played&)> check;
  };
  const auto none = [](Played&) {};
  const std::vector<Case> cases = {
      {1, 0, 0, [](Played& p) { EXPECT_TRUE(p.controller->useCookers[0][0]->IsExpsure()) << "the first pan started"; }},
      // The plate with the broccoli added straight on it is the first customer's order.
      {2, 1, 1, none},
      {6, 8, 0,
       [](Played& p) {
         auto* pan = dynamic_cast<FoodGameTutorialManager*>(p.script)->TutoMeatFrypan;
         ASSERT_TRUE(pan);
         EXPECT_FALSE(pan->targetItem && pan->targetItem->gameObject()->activeSelf()) << "the burnt meat went";
         EXPECT_TRUE(p.kit.session()->failCalls.empty());
       }},
      // Two meat plates and a glass of water, all to the first customer.
      {8, 3, 3, none},
      {10, 7, 1, none},
      {30, 18, 0,
       [](Played&) {
         EXPECT_GE(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), 2);
         EXPECT_GE(UserManager::GetTycoonItemCount(TycoonItemType::CureAll), 2);
       }},
      {40, 13, 0,
       [](Played& p) {
         TycoonGameObjectCreator* oven = p.controller->extraCreator;
         bool made = oven->TryingToCoroutine;
         for (TycoonGameCreatedObject* item : oven->Items) made = made || item->gameObject()->activeSelf();
         EXPECT_TRUE(made) << "the oven bakes";
       }},
      {51, 60, 0,
       [](Played& p) {
         EXPECT_TRUE(p.controller->usePlaces[0][0]->SetBowl);
         EXPECT_TRUE(p.controller->usePlaces[1][0]->SetBowl);
       }},
      {55, 120, 0, [](Played& p) { EXPECT_TRUE(p.controller->useCookers[0][0]->IsExpsure()) << "a waffle on"; }},
      {56, 121, 1, none},
      {58, 123, 1, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.index));
    Played played(c.stageIndex);
    ASSERT_TRUE(played.entered);
    ASSERT_TRUE(played.controller);
    ASSERT_TRUE(played.script);
    ASSERT_TRUE(played.PlayTutorial(c.index)) << "touches " << played.player.Touches() << ", on the overlay "
                                               << played.player.OverlayTouches();
    EXPECT_GT(played.player.OverlayTouches(), 0);
    EXPECT_EQ(played.deliveries, c.deliveries);
    c.check(played);
  }
}

}  // namespace
