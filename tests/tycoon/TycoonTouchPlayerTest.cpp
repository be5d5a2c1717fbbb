// The touch player on the test chapter's stations: it plays a stage to its result by touches alone,
// and answers the tutorial overlay's talk boxes and big buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tests/tycoon/TycoonStationsChapter.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using Kit = test::TycoonSessionKit;
using namespace stations_test;

// The generic plan told what the water creator's items are.
std::unique_ptr<test::TouchPlan> FixturePlan() {
  return std::make_unique<test::GenericTouchPlan>(
      test::GenericTouchPlan::Made{{TycoonObjectType::COOK_waterCreator, WaterData()}});
}

// The test chapter on a customer-limited stage of the given order sequence, entered and started.
struct TouchStage {
  TouchStage(int customers, std::string sequence, int goal) {
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", kAmountTable);
    kit.StageFile(0, 1, Kit::Stage().Chapter(1).EndType(1).Limit(customers).GoalType(2).Goal(goal).Sequence(
                            std::move(sequence)));
    kit.Player(0);
    for (int index : {26, 27, 28}) UserManager::ClearTutorial(index);
    entered = kit.Enter(0, 1, Kit::EnterOptions().Description(Description()));
    controller = entered ? dynamic_cast<TestController*>(kit.session()->controller) : nullptr;
  }
  Kit kit;
  bool entered = false;
  TestController* controller = nullptr;
};

TEST(TycoonTouchPlayer, PlaysAStageByTouchesToItsClearedResult) {
  // Water, a meat bowl, then both at once: the creator's items, the cooker and the plate all serve.
  TouchStage stage(3, "0~5_0_0_60_1-0~1_0_0_60_1-0~1_5_0_60_1-1~60", 4);
  ASSERT_TRUE(stage.entered && stage.controller);
  ASSERT_TRUE(stage.kit.Start());
  test::TycoonTouchPlayer player(FixturePlan());
  ASSERT_TRUE(stage.kit.Play(player, [&] { return stage.kit.Result() != nullptr; }, 120))
      << "touches " << player.Touches() << ", hits " << stage.controller->hits.size();

  const TycoonGameResult& result = *stage.kit.Result();
  EXPECT_TRUE(result.successGame);
  // Every touch went through the controller's ray, none past it.
  EXPECT_EQ(static_cast<int>(stage.controller->hits.size()), player.Touches());
  int meat = 0;
  for (const std::string& hit : stage.controller->hits) meat += hit == "ready:MeatSource" ? 1 : 0;
  EXPECT_EQ(meat, 2) << "one piece of meat for each bowl ordered";
  EXPECT_EQ(player.OverlayTouches(), 0);
}

TEST(TycoonTouchPlayer, BurntFoodIsThrownAwayWithADoubleTouch) {
  // A bowl nobody will take for a while: the player puts meat on, then the plate is full.
  TouchStage stage(1, "0~1_0_0_60_1-1~60", 1);
  ASSERT_TRUE(stage.entered && stage.controller);
  ASSERT_TRUE(stage.kit.Start());
  // The plate already holds a bowl, so the cooked meat has nowhere to go and burns.
  TestPlace& plate = *stage.controller->Place();
  TestCooker& oven = *stage.controller->Cooker();
  stage.controller->SetCooker(TycoonObjectType::COOK_meat);
  plate.Item->Data = "held";
  plate.Item->gameObject()->SetActive(true);
  ASSERT_TRUE(stage.kit.harness().RunUntil([&] { return oven.level >= 2; }, 30));
  test::TycoonTouchPlayer player(FixturePlan());
  ASSERT_TRUE(stage.kit.Play(player, [&] { return !oven.IsExpsure(); }, 2)) << "touches " << player.Touches();
  EXPECT_EQ(player.Touches(), 2);
}

TEST(TycoonTouchPlayer, AnswersTheOverlaysTalkBoxesAndBigButtons) {
  // Tutorial 11: a talk box any touch closes, then a big button to touch; tutorial 6: a talk box
  // over a big button that takes no touch, then a big button touched twice.
  struct Case {
    int tutorial;
    int targets;
    int touches;
  };
  for (const Case& c : {Case{11, 1, 2}, Case{6, 2, 3}}) {
    SCOPED_TRACE(c.tutorial);
    TouchStage stage(1, "0~5_0_0_60_1-1~60", 1);
    ASSERT_TRUE(stage.entered && stage.controller);
    auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    stage.kit.harness().Step();
    ASSERT_TRUE(stage.kit.Start());
    auto* tutorial = dynamic_cast<TestTutorial*>(TycoonGameTutorialManager::Instance());
    ASSERT_TRUE(tutorial && overlay);

    const engine::Vec3 source = stage.kit.harness().Find("TycoonGame/MeatSource")->transform()->position();
    std::vector<QuillbitTutorialTargetInformation> targets;
    for (int i = 0; i < c.targets; ++i) targets.emplace_back(source, tutorial, "SetCooker_Meat", 0.0f);
    bool completed = false;
    overlay->PlayTutorial(TycoonGameTutorialManager::OverlayZ, c.tutorial, targets, {}, [&] { completed = true; });

    test::TycoonTouchPlayer player(FixturePlan());
    ASSERT_TRUE(stage.kit.Play(player, [&] { return completed; }, 20)) << "overlay touches " << player.OverlayTouches();
    EXPECT_EQ(player.OverlayTouches(), c.touches);
    EXPECT_EQ(tutorial->calls, std::vector<std::string>(c.targets, "SetCooker_Meat")) << "each button called its target";
    EXPECT_TRUE(stage.controller->Cooker()->IsExpsure());
  }
}

// A plan that counts how often it was asked, registered for the test chapter's chapter.
struct CountingPlan : test::TouchPlan {
  static inline int asked = 0;
  engine::GameObject* Next(const test::TouchBoard&) override {
    ++asked;
    return nullptr;
  }
};

TEST(TycoonTouchPlayer, TakesThePlanRegisteredForTheEnteredChapter) {
  EXPECT_NE(dynamic_cast<test::GenericTouchPlan*>(test::TouchPlans::Make(TycoonGameType::None).get()), nullptr)
      << "a chapter without a plan of its own gets the generic one";
  TouchStage stage(1, "0~5_0_0_60_1-1~60", 1);
  ASSERT_TRUE(stage.entered);
  ASSERT_TRUE(stage.kit.Start());
  const auto previous = test::TouchPlans::Register(StaticSetting::EnteredGameType,
                                                   [] { return std::unique_ptr<test::TouchPlan>(new CountingPlan); });
  CountingPlan::asked = 0;
  test::TycoonTouchPlayer player;
  stage.kit.Play(player, [] { return false; }, 0.5);
  test::TouchPlans::Register(StaticSetting::EnteredGameType, previous);
  EXPECT_GT(CountingPlan::asked, 0);
  EXPECT_EQ(player.Touches(), 0);
}

}  // namespace
