// The flower pot and seafood chapters' first-play tutorials through the real overlay, on fixture
// stages of the shipped scenes: the scripted first pot served, the processing creators' scripts, the
// treat tutorial's grant, the raised marks and an index a script does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/text/TextMesh.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/tycoon/TycoonLayeredPlateFixture.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using namespace layered_plate_test;

// A sub-stage of the chapter at stageIndex (the first one by default, where the session picks its
// first-play tutorial), its customer ordering order 1 and waiting for ever, with the overlay the house
// would have left.
struct TutorialStage {
  TutorialStage(Side side_, int stageIndex, std::string sequence = "0~1_0_0_60_1-1~60", int subIndex = 0)
      : side(side_) {
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", kAmountTable);
    kit.StageFile(stageIndex, subIndex,
                  Kit::Stage().Chapter(side.seafood ? 4 : 2).Limit(120).Sequence(std::move(sequence)));
    kit.Player(stageIndex);
    entered = kit.Enter(stageIndex, subIndex);
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    kit.harness().Step();
    script = TycoonGameTutorialManager::Instance();
    controller = entered ? dynamic_cast<LayeredPlateItemController*>(kit.session()->controller) : nullptr;
  }
  bool Waiting() { return kit.harness().RunUntil([&] { return overlay->IsWaitForUserInput; }, 10); }
  // The player's finger on the overlay at a world point.
  void Touch(engine::Vec3 world) {
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    kit.harness().Touch(screen.x, screen.y);
  }
  engine::Vec3 ButtonAt() const { return overlay->Btn_Big->transform()->position(); }
  engine::Vec3 At(const std::string& path) { return kit.harness().Find("TycoonGame/" + path)->transform()->position(); }
  bool Ended() { return kit.harness().RunUntil([&] { return !script->IsTutorial; }, 10); }

  Side side;
  Kit kit;
  bool entered = false;
  QuillbitTutorialManager* overlay = nullptr;
  TycoonGameTutorialManager* script = nullptr;
  LayeredPlateItemController* controller = nullptr;
};

void ExpectAt(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f);
  EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST(TycoonLayeredPlateTutorial, TheFirstPotIsScriptedOntoThePlateAndTakenByTheWaitingCustomer) {
  TutorialStage stage(Side{false}, 20);
  ASSERT_TRUE(stage.entered && stage.controller);
  ASSERT_TRUE(stage.kit.Start());
  ASSERT_TRUE(stage.script->IsTutorial) << "stage index 20 plays tutorial 20";
  stage.kit.Run(3.2);  // its start delay
  const std::vector<std::string> targets = {"Flowerpot", "Color1", "SettingPlace/Item"};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(stage.Waiting());
    ExpectAt(stage.ButtonAt(), stage.At(target));
    stage.Touch(stage.At(target));
  }
  // The last step shows the first customer's first bubble through the small mask.
  ExpectAt(stage.overlay->Go_SmallClippingMask->transform()->position(),
           stage.kit.Slot(0)->QuestionUI.at(0)->transform()->position());
  ASSERT_TRUE(stage.Ended());
  EXPECT_TRUE(UserManager::IsClearedTutorial(20));
  EXPECT_TRUE(stage.kit.Customer(0).delivered.at(0)) << "the pot with the first grass is order 1";
  EXPECT_TRUE(stage.controller->plate->plateItem()->Data.empty()) << "served, the plate item is reset";
  EXPECT_FALSE(stage.controller->plate->baseSet) << "the script never set the plate's flags";
  stage.kit.Run(0.5);
  stage.kit.Tap("TycoonGame/Flowerpot");
  EXPECT_TRUE(stage.controller->plate->baseSet) << "after the script the stations take taps";
}

TEST(TycoonLayeredPlateTutorial, TheProcessingCreatorsScriptStartsMarksWhileItFillsAndShowsTheItemAtOnce) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    // Tutorial 54 at stage index 37, 67 at 146; the customer wants the water (drink), order 73.
    TutorialStage stage(side, side.seafood ? 146 : 37, "0~73_0_0_60_1-1~60");
    ASSERT_TRUE(stage.entered && stage.controller);
    ASSERT_TRUE(stage.kit.Start());
    ASSERT_TRUE(stage.script->IsTutorial);
    TycoonGameObjectCreator& creator = *stage.controller->processingCreator;
    const engine::Vec3 at = creator.transform()->position();
    ASSERT_TRUE(stage.Waiting());
    ExpectAt(stage.ButtonAt(), at);
    stage.Touch(at);
    EXPECT_TRUE(creator.TryingToCoroutine) << "the first touch starts filling";
    // The second target only marks the creator while the overlay waits out the fill.
    stage.kit.Run(2.3);
    EXPECT_FALSE(creator.Items[0]->gameObject()->activeSelf()) << "filled, not yet shown";
    ASSERT_TRUE(stage.Waiting());
    ExpectAt(stage.ButtonAt(), at);
    stage.Touch(at);
    EXPECT_TRUE(creator.Items[0]->gameObject()->activeSelf()) << "the third touch shows it at once";
    EXPECT_FALSE(creator.IsBroken);
    ASSERT_TRUE(stage.Ended());
    EXPECT_TRUE(UserManager::IsClearedTutorial(side.seafood ? 67 : 54));
    stage.kit.Run(0.6);
    stage.kit.Tap("TycoonGame/" + side.ProcessingCreator() + "/Item0");
    EXPECT_TRUE(stage.kit.Customer(0).delivered.at(0)) << "and the player serves it";
  }
}

TEST(TycoonLayeredPlateTutorial, FirstTargetsOfTheScriptsAndTheirRaisedMarks) {
  struct Case {
    bool seafood;
    int index;
    const char* object;
    float raised;  // in screen heights
  };
  const std::vector<Case> cases = {
      {false, 21, "MainMaterial1", 0},  {false, 22, "SmallPlantsCreator", 0.05f}, {false, 41, "SmallFlowerpot", 0},
      {false, 53, "Color3", 0},         {true, 61, "RiceCreator", 0},             {true, 64, "Garnish2", 0},
      {true, 65, "Ricedeco", 0.05f},    {true, 66, "Source1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Sub-stage B: the session plays nothing by itself.
    TutorialStage stage(Side{c.seafood}, 0, "1~60", 1);
    ASSERT_TRUE(stage.entered);
    ASSERT_TRUE(stage.kit.Start());
    stage.script->PlayTutorial(c.index, 0);
    ASSERT_TRUE(stage.Waiting());
    engine::Vec3 expected = stage.At(c.object);
    expected.y += c.raised * static_cast<float>(engine::Screen::height);
    ExpectAt(stage.ButtonAt(), expected);
  }
}

TEST(TycoonLayeredPlateTutorial, TheTreatTutorialGrantsTwoOfEachAndRefreshesTheButtons) {
  TutorialStage stage(Side{false}, 0, "1~60", 1);
  ASSERT_TRUE(stage.entered);
  ASSERT_TRUE(stage.kit.Start());
  const int one = UserManager::GetTycoonItemCount(TycoonItemType::CureOne);
  const int all = UserManager::GetTycoonItemCount(TycoonItemType::CureAll);
  TycoonGameUIManager& ui = *stage.kit.session()->uiManager;
  // The buttons as a stage that offers the treats shows them.
  ui.Go_ItemOne->SetActive(true);
  ui.Go_ItemAll->SetActive(true);
  stage.script->PlayTutorial(30, 0);
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), one + 2);
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureAll), all + 2);
  EXPECT_EQ(ui.Text_ItemOne->text(), std::to_string(one + 2));
  EXPECT_EQ(ui.Text_ItemAll->text(), std::to_string(all + 2));
  ASSERT_TRUE(stage.Waiting());
  ExpectAt(stage.overlay->Go_SmallClippingMask->transform()->position(), ui.Go_ItemOne->transform()->position());
}

TEST(TycoonLayeredPlateTutorial, AnIndexTheScriptDoesNotKnowPlaysTheOverlaysStepsWithoutTargets) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    TutorialStage stage(side, 0, "1~60", 1);
    ASSERT_TRUE(stage.entered);
    ASSERT_TRUE(stage.kit.Start());
    // Each chapter's first tutorial is one the other chapter's script has no row for.
    stage.script->PlayTutorial(side.seafood ? 21 : 61, 0);
    // Its steps (one for 21, two for 61) advanced by the overlay's own control.
    const int steps = side.seafood ? 1 : 2;
    for (int step = 0; step < steps; ++step) {
      ASSERT_TRUE(stage.Waiting());
      EXPECT_FALSE(stage.overlay->Btn_Big->gameObject()->activeSelf()) << "no target, no button";
      stage.Touch({0, 0, 0});
    }
    ASSERT_TRUE(stage.Ended());
    EXPECT_FALSE(stage.controller->plate->plateItem()->BaseShown());
  }
}

}  // namespace
