// The repair chapter's tutorials through the real overlay: the session starts them on their stages,
// a player follows the finger, and the stations do what each step's target asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/text/TextMesh.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "story/QuillbitTutorialTalkbox.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tests/tycoon/TycoonRepairChapter.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/chapters/RepairGameTutorialManager.h"

namespace {

using namespace repair_test;

// Follows the running tutorial to its end with the touch player, which touches the overlay only
// (the stations are the tutorial's business). The talk texts shown, in order.
std::vector<std::string> Lead(Chapter& c, double seconds = 30) {
  struct OverlayOnly : test::TouchPlan {
    engine::GameObject* Next(const test::TouchBoard&) override { return nullptr; }
  };
  test::TycoonTouchPlayer player(std::make_unique<OverlayOnly>());
  std::vector<std::string> texts;
  QuillbitTutorialManager* overlay = c.overlay;
  TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance();
  // The end condition doubles as the sampler: each time it is asked it records the talk text if
  // the overlay waits for input with its talk box up, then reports whether the tutorial is over.
  c.kit.Play(
      player,
      [&] {
        if (overlay->IsWaitForUserInput && overlay->talkBox->gameObject()->activeSelf()) {
          const std::string text = overlay->talkBox->Text_Talk->text();
          // A text stays up over many samples, so it is compared with the last one recorded. A, A,
          // B, A gives A, B, A: a line that comes back after another is kept.
          if (texts.empty() || texts.back() != text) texts.push_back(text);
        }
        return !tutorial->IsTutorial;
      },
      seconds);
  // A tutorial that ended without a touch would also satisfy the loop, so at least one is
  // demanded. Running out of seconds is not reported here; callers must check that the tutorial
  // ended or was cleared.
  EXPECT_GT(player.OverlayTouches(), 0);
  return texts;
}

TEST(TycoonRepairTutorial, TheBenchTutorialPutsWoodOnTheBenchAndTheStageGoesOn) {
  Chapter chapter(Options().Stage(40, 0).Progress(40).Tutorial(32));
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  // Checked before Lead touches anything, so it is the session's own start that brought up
  // tutorial 32.
  ASSERT_EQ(chapter.kit.Tutorial(), (std::optional<std::pair<int, float>>{{32, 0.0f}}));
  const std::vector<std::string> texts = Lead(chapter);
  EXPECT_FALSE(TycoonGameTutorialManager::Instance()->IsTutorial);
  EXPECT_TRUE(UserManager::IsClearedTutorial(32));
  EXPECT_EQ(texts, (std::vector<std::string>{Localization::Get("Tutorial_32_0"), Localization::Get("Tutorial_32_1")}));
  EXPECT_TRUE(chapter.Bench(0).IsExpsure()) << "the touch put wood on the tutorial's bench";
  // The wood is on the bench at once, but the level is read only after 3.1 simulated seconds, when
  // the work on it has finished.
  chapter.kit.Run(3.1);
  EXPECT_EQ(chapter.Bench(0).level, 1);
  // The finished wood goes to board 0 and fills the first of its three fields. Nail and screw fill
  // the other two, as the relay test shows with "1|1|1".
  chapter.Tap("Bench0/Item0");
  EXPECT_EQ(chapter.Board(0).Data, "1|0|0") << "taps reach the stations again";
}

TEST(TycoonRepairTutorial, TheMixerTutorialsMakeARedPotBelowTheMixingStageAndOrangeFromIt) {
  // The stage serves both as the one entered and as the player's progress. The colour is the Index
  // the first pot must hold: red alone gives 0, red with yellow gives 3.
  struct Case {
    const char* name;
    int stage, tutorial;
    std::vector<std::string> keys;
    int colour;
  };
  const std::vector<Case> cases = {
      {"tutorial 35 on stage 50", 50, 35, {"Tutorial_35_0"}, 0},
      {"tutorial 52 on stage 53", 53, 52, {"Tutorial_52_0"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Stage(c.stage, 0).Progress(c.stage).Tutorial(c.tutorial));
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    std::vector<std::string> expected;
    for (const std::string& key : c.keys) expected.push_back(Localization::Get(key));
    EXPECT_EQ(Lead(chapter), expected);
    EXPECT_TRUE(UserManager::IsClearedTutorial(c.tutorial));
    // The last target of both tutorials runs MixPaint, so the mixer is still busy when Lead
    // returns. The pot appears only after the 2.1 seconds run below.
    EXPECT_TRUE(chapter.Mixer().IsMixing);
    chapter.kit.Run(2.1);
    ASSERT_TRUE(chapter.Pot(0).Exposure);
    EXPECT_EQ(chapter.Pot(0).Index, c.colour);
  }
}

TEST(TycoonRepairTutorial, TargetsAndHighlightsPerIndex) {
  // Index 99 is not among the cases. The test never starts a tutorial itself but asks the script
  // for the data of one index after another.
  Chapter chapter(Options().Tutorial(99));
  ASSERT_TRUE(chapter.entered);
  auto* script = dynamic_cast<RepairGameTutorialManager*>(TycoonGameTutorialManager::Instance());
  ASSERT_TRUE(script);
  struct Case {
    int index;
    // Each target: the scene object it points at, and the operation it runs ("" for none).
    std::vector<std::pair<std::string, std::string>> targets;
    std::vector<std::string> highlights;
  };
  // Order within a row matters, since targets are compared by position in the list: for 35 the red
  // paint comes before the mix. Rows 7 and 31 cover indices that must leave both lists empty.
  const std::vector<Case> cases = {
      {25, {{"Tf_GoalIcon", ""}}, {}},
      {26, {}, {"Tf_Penalty"}},
      {28, {}, {"Tf_Penalty"}},
      {30, {}, {"Tf_OneCureItem", "Tf_AllCureItem"}},
      {33, {{"NailSource", ""}}, {}},
      {34, {{"ScrewSource", ""}}, {}},
      {35, {{"PaintMixer/PaintRed", "SetRedPaint"}, {"PaintMixer", "MixPaint"}}, {}},
      {36, {{"RopeCreator/Item0", ""}}, {}},
      {52, {{"Go_MixerGuide", ""}, {"PaintMixer/PaintRed", "SetRedPaint"}, {"PaintMixer/PaintYellow", "SetYellowPaint"}, {"PaintMixer", "MixPaint"}}, {}},
      {7, {}, {}},
      {31, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Both lists are created anew for each index, so their sizes count what this one call added.
    std::vector<QuillbitTutorialTargetInformation> big;
    std::vector<engine::Transform*> small;
    script->SetTutorialData(c.index, big, small);
    // This has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists and would read past the end of the shorter one.
    ASSERT_EQ(big.size(), c.targets.size());
    for (std::size_t i = 0; i < big.size(); ++i) {
      ASSERT_TRUE(chapter.Find(c.targets[i].first)) << c.targets[i].first;
      EXPECT_EQ(big[i].position, chapter.Find(c.targets[i].first)->transform()->position()) << c.targets[i].first;
      EXPECT_EQ(big[i].callbackMethod, c.targets[i].second);
      // The callback object must be set exactly when an operation is named: "MixPaint" needs one,
      // an empty name needs null.
      EXPECT_EQ(big[i].callbackClass.get() != nullptr, !c.targets[i].second.empty());
    }
    ASSERT_EQ(small.size(), c.highlights.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
      ASSERT_TRUE(chapter.Find(c.highlights[i])) << c.highlights[i];
      // Highlights are compared by identity, as the very transform of the scene object, while
      // targets carry a copy of a position and are compared by value.
      EXPECT_EQ(small[i], chapter.Find(c.highlights[i])->transform());
    }
  }
}

TEST(TycoonRepairTutorial, AMissingObjectIsLoggedByNameAndTheRestPlays) {
  // One name in the scene description is redirected to an object that does not exist, so the
  // lookup of the red paint fails while the rest of tutorial 35 is intact.
  Chapter chapter(Options().Tutorial(35).Description(EditedDescription([](engine::OrderedJson& d) {
    d["tutorialManager"]["objects"]["Tf_PaintTouchRed"] = "NoSuchSource";
  })));
  ASSERT_TRUE(chapter.entered);
  auto* script = dynamic_cast<RepairGameTutorialManager*>(TycoonGameTutorialManager::Instance());
  ASSERT_TRUE(script);
  std::vector<QuillbitTutorialTargetInformation> big;
  std::vector<engine::Transform*> small;
  script->SetTutorialData(35, big, small);
  // Tutorial 35 normally has two targets. Without the red paint the mix moves up to index 0, so a
  // missing object leaves no empty entry behind.
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].callbackMethod, "MixPaint");
  EXPECT_TRUE(chapter.kit.harness().Logged("the scene has no Tf_PaintTouchRed"));
}

TEST(TycoonRepairTutorial, TheCureTutorialGrantsTwoOfEachTreatEachTimeItStarts) {
  Chapter chapter(Options().Tutorial(30));
  ASSERT_TRUE(chapter.entered);
  User& user = *UserManager::user;
  // Starting from zero lets the counts be read directly: 2 after the first start, 2 + 2 = 4 after
  // the second, and still 4 once the tutorial is cleared.
  user.item_CureOne_count = user.item_CureAll_count = 0;
  auto* script = TycoonGameTutorialManager::Instance();
  script->PlayTutorial(30, 100);
  EXPECT_EQ(user.item_CureOne_count, 2);
  EXPECT_EQ(user.item_CureAll_count, 2);
  // The tutorial is abandoned by hand, coroutines first and then the flag, so the next
  // PlayTutorial finds the manager idle. Nothing here marks it as cleared, which is why the treats
  // come again.
  script->StopAllCoroutines();
  script->IsTutorial = false;
  script->PlayTutorial(30, 100);
  EXPECT_EQ(user.item_CureOne_count, 4) << "not cleared yet: granted again";
  script->StopAllCoroutines();
  script->IsTutorial = false;
  UserManager::ClearTutorial(30);
  script->PlayTutorial(30, 0);
  EXPECT_EQ(user.item_CureOne_count, 4) << "a cleared tutorial never starts";
}

TEST(TycoonRepairTutorial, TheBenchTargetLiesATenthOfTheScreenHeightBelowItsMarker) {
  // Two heights tell a proportional offset from a fixed one: a tenth is 72 at 720 and 160 at 1600.
  for (const int height : {720, 1600}) {
    SCOPED_TRACE(height);
    Chapter chapter(Options().Tutorial(32));
    ASSERT_TRUE(chapter.entered);
    // The height changes after the chapter is built and before the data is asked for, so the
    // offset has to come from the height at the time of the call.
    engine::Screen::height = height;
    auto* script = dynamic_cast<RepairGameTutorialManager*>(TycoonGameTutorialManager::Instance());
    std::vector<QuillbitTutorialTargetInformation> big;
    std::vector<engine::Transform*> small;
    script->SetTutorialData(32, big, small);
    ASSERT_EQ(big.size(), 1u);
    const engine::Vec3 marker = script->Tf_WoodMaterialTouch->position();
    EXPECT_FLOAT_EQ(big[0].position.x, marker.x);
    EXPECT_FLOAT_EQ(big[0].position.y, marker.y - height * 0.1f);
  }
}

TEST(TycoonRepairTutorial, TheRelayOperationsGoThroughTheSessionsController) {
  Chapter chapter(Options().Sequence("0~9_0_0_60_1-1~60"));
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  // SendToReceiver at the end needs a customer who can take the item, so the test waits for one
  // before working the stations.
  ASSERT_TRUE(chapter.CustomerReady());
  auto* script = dynamic_cast<RepairGameTutorialManager*>(TycoonGameTutorialManager::Instance());
  ASSERT_TRUE(script);
  // Operations are pressed by name on the script, the same way the targets name them in
  // callbackMethod. The wood then needs its 3.1 seconds before it can be sent on.
  chapter.kit.harness().Press(script, "SetWood");
  chapter.kit.Run(3.1);
  for (const char* operation : {"SendToSettingPlace_Wood", "SendToSettingPlace_Nail", "SendToSettingPlace_Screw"})
    EXPECT_TRUE(chapter.kit.harness().Press(script, operation)) << operation;
  EXPECT_EQ(script->TutoSettingItem->Data, "1|1|1");
  EXPECT_TRUE(chapter.kit.harness().Press(script, "SendToReceiver"));
  EXPECT_TRUE(chapter.Served());
  // Handing the item over must empty both the board's text and the controller's list, so that
  // nothing of the served order is left for the next one.
  EXPECT_TRUE(script->TutoSettingItem->Data.empty());
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());
}

}  // namespace

namespace {

// The shipped first sub-stages that teach the chapter: each starts its tutorial with what it
// teaches open, for a player who has just reached it.
TEST(TycoonRepairShippedStages, TheTeachingStagesStartTheirTutorialWithTheirStationsOpen) {
  struct Case {
    int stage, tutorial;
    bool mixer, nail, screw, rope;
  };
  // The stations build up with the stages: none on 40, then nails, screws, rope, and the mixer
  // from 50 on.
  const std::vector<Case> cases = {
      {40, 32, false, false, false, false}, {41, 33, false, true, false, false}, {43, 34, false, true, true, false},
      {46, 36, false, true, true, true},    {50, 35, true, true, true, true},    {53, 52, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutorial);
    test::TycoonSessionKit kit;
    ShippedTables(kit);
    test::TycoonSessionKit::Profile profile;
    profile.currentStageIndex = c.stage;
    // Every other tutorial from 0 to 79 counts as cleared, so the one under test is the only one
    // of them that can start.
    for (int t = 0; t < 80; ++t)
      if (t != c.tutorial) profile.clearedTutorials.push_back(t);
    kit.Player(profile);
    ASSERT_TRUE(kit.Enter(c.stage, 0));
    auto* controller = dynamic_cast<RepairItemController*>(kit.session()->controller);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->mixer->gameObject()->activeSelf(), c.mixer);
    EXPECT_EQ(controller->Go_NailCreator->activeSelf(), c.nail);
    EXPECT_EQ(controller->Go_ScrewCreator->activeSelf(), c.screw);
    EXPECT_EQ(controller->auto_creator->gameObject()->activeSelf(), c.rope);
    // Only the stage of tutorial 52 has the value 2; the other five, stage 50 with its mixer open
    // included, have 1.
    EXPECT_EQ(controller->mixer->mix_block_value, c.tutorial == 52 ? 2 : 1);
    ASSERT_TRUE(kit.Start());
    // The optional is dereferenced next, so the test stops here if no tutorial runs.
    ASSERT_TRUE(kit.Tutorial());
    EXPECT_EQ(kit.Tutorial()->first, c.tutorial);
  }
}

}  // namespace
