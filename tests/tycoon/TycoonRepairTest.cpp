// The repair chapter's stations on fixture stages with the shipped scene: boards, pots and rope made
// and served by taps, benches breaking their wood, the double-touch discard, failures and the number
// of benches and baskets in use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tycoon/TycoonRepairChapter.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "story/QuillbitTutorialButton.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using namespace repair_test;

TEST(TycoonRepairBoard, BoardsPotsAndRopeAreMadeByTapsAndServed) {
  // Each case makes one item by taps or by waiting, serves it with one more tap, and then checks
  // that its place is clear. The order holds just that item, so being served proves that the right
  // thing was made.
  struct Case {
    const char* name;
    std::string order;  // the stage file's item number of the one customer
    std::function<void(Chapter&)> make;
    // What is tapped to serve, and what stands empty or put away afterwards.
    std::string serve;
    std::function<bool(Chapter&)> putAway;
  };
  // Builds the steps for a board of one, two or three parts. The count is captured by value
  // because the returned function runs after this call has ended.
  const auto board = [](int parts) {
    return [parts](Chapter& c) {
      c.FinishedWood();
      ASSERT_EQ(c.Bench(0).level, 1);
      // The tap moves the finished wood from the bench to basket 0. It must come first, since a
      // basket takes nails and screws only on top of wood.
      ASSERT_TRUE(c.Tap("Bench0/Item0"));
      if (parts > 1) {
        ASSERT_TRUE(c.Tap("NailSource"));
      }
      if (parts > 2) {
        ASSERT_TRUE(c.Tap("ScrewSource"));
      }
      // The data has one flag each for wood, nail and screw, in that order: two parts give
      // "1|1|0".
      EXPECT_EQ(c.Board(0).Data, parts == 1 ? "1|0|0" : parts == 2 ? "1|1|0" : "1|1|1");
      EXPECT_FALSE(c.Bench(0).IsExpsure()) << "the wood left its bench";
    };
  };
  // Both the data and the wood flag must be cleared, or the basket would look empty while refusing
  // the next board.
  const auto emptyBasket = [](Chapter& c) { return c.Board(0).Data.empty() && !c.Basket(0).SetRawMaterial; };
  const auto paint = [](std::vector<std::string> colours) {
    return [colours](Chapter& c) {
      for (const std::string& colour : colours) ASSERT_TRUE(c.Tap(colour));
      ASSERT_TRUE(c.Tap("PaintMixer"));
      // The wait covers the two seconds of mixing and gives the pot time to reach its slot, where
      // the serving tap looks for it.
      c.kit.Run(2.6);
      ASSERT_TRUE(c.Pot(0).Exposure);
    };
  };
  const auto potHome = [](Chapter& c) { return !c.Pot(0).Exposure && !c.Pot(0).gameObject()->activeSelf(); };
  const std::vector<Case> cases = {
      {"wood alone", "7", board(1), "Basket0/Item", emptyBasket},
      {"wood and nail", "8", board(2), "Basket0/Item", emptyBasket},
      {"wood, nail and screw", "9", board(3), "Basket0/Item", emptyBasket},
      {"a red pot", "1", paint({"PaintMixer/PaintRed"}), "PaintMixer/Paint0_0", potHome},
      {"a green pot from yellow and blue", "5", paint({"PaintMixer/PaintYellow", "PaintMixer/PaintBlue"}), "PaintMixer/Paint0_0", potHome},
      {"a rope", "10", [](Chapter& c) { c.kit.Run(4.6); }, "RopeCreator/Item0",
       [](Chapter& c) { return c.controller->auto_creator->ExposureItems.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Sequence("0~" + c.order + "_0_0_60_1-1~60"));
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    // The customer has to be at the counter before the item is served, as the single serving tap
    // is not repeated.
    ASSERT_TRUE(chapter.CustomerReady());
    c.make(chapter);
    ASSERT_TRUE(chapter.Tap(c.serve));
    EXPECT_TRUE(chapter.Served()) << "the customer took it";
    EXPECT_TRUE(c.putAway(chapter));
    // Serving must also remove the item's record from the controller; one left behind would still
    // stand for an item that is gone.
    EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  }
}

TEST(TycoonRepairBoard, AnOrderOnlyTakesTheBoardItNamesExactly) {
  // Item number 8 is the board of wood and nail, so the plain wood served first is one part short.
  Chapter chapter(Options().Sequence("0~8_0_0_60_1-1~60"));
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  ASSERT_TRUE(chapter.CustomerReady());
  chapter.FinishedWood();
  chapter.Tap("Bench0/Item0");
  chapter.Tap("Basket0/Item");
  EXPECT_FALSE(chapter.Served()) << "wood alone is not wood and nail";
  EXPECT_EQ(chapter.Board(0).Data, "1|0|0") << "a refused board stays as it was";
  // The 0.6 s let the half-second double-touch window of the refused tap run out, so the next tap
  // on the basket counts as a first touch again.
  chapter.kit.Run(0.6);
  chapter.Tap("NailSource");
  chapter.Tap("Basket0/Item");
  EXPECT_TRUE(chapter.Served());
}

// Accepted nails and screws come with no item object behind them; only their record goes.
TEST(TycoonRepairBoard, NailsAndScrewsGoToTheFirstBasketThatCanTakeThemOrOnlyArmTheDiscard) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  ASSERT_TRUE(chapter.Tap("NailSource"));
  EXPECT_TRUE(chapter.Board(0).Data.empty()) << "no basket holds wood yet";
  ASSERT_EQ(chapter.controller->gameInfoList.size(), 1u) << "the nail's record only arms the discard";
  EXPECT_TRUE(chapter.controller->gameInfoList.front().IsDropReady);
  // This tap follows at once, inside the half-second window. It clears the armed record without
  // reporting a failure, as there is no item to throw away.
  ASSERT_TRUE(chapter.Tap("NailSource"));
  EXPECT_TRUE(chapter.controller->gameInfoList.empty()) << "a second touch within 0.5 s throws nothing away";
  EXPECT_TRUE(chapter.Fails().empty());

  chapter.FinishedWood();
  chapter.Tap("Bench0/Item0");
  chapter.Tap("NailSource");
  EXPECT_EQ(chapter.Board(0).Data, "1|1|0");
  EXPECT_TRUE(chapter.controller->gameInfoList.empty()) << "an accepted nail leaves no record";
  // Each wait of 0.6 s keeps the next tap from pairing with the one before it as a double touch,
  // so every part is judged on its own.
  chapter.kit.Run(0.6);
  chapter.Tap("NailSource");
  EXPECT_TRUE(chapter.Board(1).Data.empty()) << "the first has a nail, the second no wood";
  chapter.kit.Run(0.6);
  chapter.Tap("ScrewSource");
  EXPECT_EQ(chapter.Board(0).Data, "1|1|1");
  EXPECT_TRUE(chapter.Board(1).Data.empty());
  chapter.kit.Run(0.6);
  // Basket 0 already holds all three parts and basket 1 has no wood, so neither can take another
  // screw and both stay as they were.
  chapter.Tap("ScrewSource");
  EXPECT_EQ(chapter.Board(0).Data, "1|1|1") << "a third part has nowhere to go";
}

TEST(TycoonRepairBoard, BasketsAcceptAndAnswerExactly) {
  using C = TycoonCompleteItemType;
  struct Case {
    const char* name;
    bool wood, nail, screw;
    C type;
    std::string data;
    bool valid;
    int answer;  // -1 for no answer
  };
  // The wood's data is its state: 0 working, 1 finished, 2 broken. ValidRelay looks at what the
  // basket already holds, while Receive also judges the wood: broken wood may be relayed to an
  // empty basket but is answered 2. Receive answers 0 to a nail even without wood, so an answer of
  // 0 alone does not show that the part was allowed there.
  const std::vector<Case> cases = {
      {"wood on an empty basket", false, false, false, C::Wood_chapter1, "1", true, 0},
      {"wood on wood", true, false, false, C::Wood_chapter1, "1", false, 1},
      {"working wood", false, false, false, C::Wood_chapter1, "0", true, 1},
      {"broken wood", false, false, false, C::Wood_chapter1, "2", true, 2},
      {"wood data that does not read is working wood", false, false, false, C::Wood_chapter1, "x", true, 1},
      {"a nail without wood", false, false, false, C::Nail, "0", false, 0},
      {"a nail on wood", true, false, false, C::Nail, "0", true, 0},
      {"a second nail", true, true, false, C::Nail, "0", false, 1},
      {"a screw before the nail", true, false, false, C::Screw, "0", false, 0},
      {"a screw after the nail", true, true, false, C::Screw, "0", true, 0},
      {"a second screw", true, true, true, C::Screw, "0", false, 1},
      {"paint is no part", true, false, false, C::Paint, "0|0|0|0|0", false, -1},
  };
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  RepairGame_SettingPlace& basket = chapter.Basket(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three flags are set again for each row, so a part accepted in one row cannot affect the
    // next. This also reaches states directly, without playing up to them.
    basket.SetRawMaterial = c.wood;
    basket.SetNail = c.nail;
    basket.SetScrew = c.screw;
    EXPECT_EQ(basket.ValidRelay(TycoonCompleteItemInfo(c.type, c.data, nullptr)), c.valid);
    // The -1 survives only if Receive never calls back, as with paint. The answer is read straight
    // after the call, so the callback has to run before Receive returns.
    int answer = -1;
    basket.Receive(c.type, c.data, [&](int a) { answer = a; });
    EXPECT_EQ(answer, c.answer);
  }
}

// ---- Benches.

TEST(TycoonRepairBench, WoodWorksThenBreaksUnlessProtected) {
  struct Case {
    const char* name;
    bool notBreak;
    // Chooses what counts as a failure on the stage: with 3 broken wood fails it, with 0 the same
    // break goes unpunished. The discard test below uses 2, for thrown-away items.
    int failColumn;
    // The wood's level at the end: 0 is still working, 1 finished and 2 broken.
    int level;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"broken after its break time", false, 0, 2, false},
      {"kept finished under NotBreak", true, 3, 1, false},
      {"broken in a Broken stage fails it", false, 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Fail(c.failColumn));
    ASSERT_TRUE(chapter.entered);
    // The protection is set before the stage starts, so it is in force for the whole life of the
    // wood.
    TycoonGameInformation::IsUseBrokenImmunityItem = c.notBreak;
    ASSERT_TRUE(chapter.Start());
    chapter.Tap("WoodSource");
    RepairGame_RawmaterialProcessor& bench = chapter.Bench(0);
    EXPECT_TRUE(bench.Go_Effect->activeSelf()) << "working";
    // The waits bracket the three seconds of work: level 0 at 2.9 s, level 1 at 3.1 s.
    chapter.kit.Run(2.9);
    EXPECT_EQ(bench.level, 0);
    chapter.kit.Run(0.2);
    EXPECT_EQ(bench.level, 1);
    // The break time runs from the finish, which is already about 0.1 s past. This wait therefore
    // ends a little beyond the 80 % mark, with the break still ahead. Protected wood gives no
    // warning, as it will not break.
    chapter.kit.Run(TycoonCV::WoodBreakTime * 0.8 + 0.1);
    EXPECT_EQ(bench.targetItem->BreakWarningAnim->GetBool("on"), !c.notBreak) << "the warning from 80 %";
    // The remaining fifth and one second more go well past the break time, so wood still at level
    // 1 is really protected and not merely early.
    chapter.kit.Run(TycoonCV::WoodBreakTime * 0.2 + 1);
    EXPECT_EQ(bench.level, c.level);
    EXPECT_FALSE(bench.Go_Effect->activeSelf());
    EXPECT_TRUE(bench.IsExpsure()) << "the wood stays on the bench";
    // This has to be an ASSERT, because the failure is read by index just below and an empty list
    // would be read out of bounds.
    ASSERT_EQ(chapter.Fails().size(), c.failed ? 1u : 0u);
    if (c.failed) {
      EXPECT_EQ(chapter.Fails()[0].dropType, TycoonGameObjectTypeForDrop::Wood_Chapter1);
      TycoonGameUIManager& screen = *chapter.kit.session()->uiManager;
      EXPECT_FLOAT_EQ(screen._tycoonFail->MaskCircle->position().x, screen.Tf_1->position().x) << "the spotlight on the benches";
    }
  }
}

TEST(TycoonRepairBench, ABreakSoundsAndPointsTheBrokenItemTutorialAtItsBench) {
  Chapter chapter(Options().Tutorial(TycoonGameTutorialManager::BrokenTutorialIndex));
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  engine::AudioRecorder& audio = engine::AudioSystem::Recorder();
  chapter.Tap("WoodSource");
  // Stops shortly before the break: the work ends at about 3 s, so some 0.4 s are left. Clearing
  // the sounds here and running 1 s more ties the sound and the tutorial to the break itself.
  chapter.kit.Run(3.1 + TycoonCV::WoodBreakTime - 0.5);
  audio.Clear();
  EXPECT_FALSE(chapter.overlay->DoingTutorial);
  chapter.kit.Run(1);
  ASSERT_EQ(chapter.Bench(0).level, 2);
  EXPECT_EQ(audio.Count(engine::AudioRecord::Kind::Play, "Sounds/Chapter01/wood_broken"), 1u);
  ASSERT_TRUE(chapter.overlay->DoingTutorial);
  EXPECT_EQ(chapter.overlay->CurrentPlayedIndex, TycoonGameTutorialManager::BrokenTutorialIndex);
  // The overlay gets a second to bring its button to the bench before the positions are compared.
  chapter.kit.Run(1);
  const engine::Vec3 finger = chapter.overlay->Btn_Big->transform()->position();
  EXPECT_FLOAT_EQ(finger.x, chapter.Bench(0).transform()->position().x);
  EXPECT_FLOAT_EQ(finger.y, chapter.Bench(0).transform()->position().y);
}

TEST(TycoonRepairBench, WorkingOrBrokenWoodIsOnlyThrownAwayByASecondTouchWithinHalfASecond) {
  struct Case {
    const char* name;
    // With 0 the first touch comes 0.5 s into the three seconds of work. The other value waits for
    // the work, the whole break time and a small margin, so the wood is surely broken.
    double breakWait;  // seconds past the start; 0 keeps it working
    double gap;        // between the two touches
    bool thrown;
  };
  const std::vector<Case> cases = {
      {"working, twice within 0.5 s", 0, 0.3, true},
      {"working, twice past 0.5 s", 0, 0.7, false},
      {"broken, twice within 0.5 s", 3.1 + TycoonCV::WoodBreakTime + 0.2, 0.3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On this stage throwing an item away is a failure, which makes the discard visible in the
    // list of failures as well as on the bench.
    Chapter chapter(Options().Fail(2));
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    chapter.Tap("WoodSource");
    chapter.kit.Run(c.breakWait > 0 ? c.breakWait : 0.5);
    chapter.Tap("Bench0/Item0");
    EXPECT_TRUE(chapter.Bench(0).IsExpsure()) << "one touch only arms the discard";
    EXPECT_TRUE(chapter.Board(0).Data.empty()) << "never offered to a basket";
    // A gap of 0.3 s falls inside the half-second window and the second touch discards. After 0.7
    // s the window has closed, and the wood stays.
    chapter.kit.Run(c.gap);
    chapter.Tap("Bench0/Item0");
    EXPECT_EQ(chapter.Bench(0).IsExpsure(), !c.thrown);
    // A Drop stage fails on the throw.
    ASSERT_EQ(chapter.Fails().size(), c.thrown ? 1u : 0u);
    if (c.thrown) {
      EXPECT_EQ(chapter.Fails()[0].type, TycoonGameFailType::Drop);
      EXPECT_EQ(chapter.Fails()[0].dropType, TycoonGameObjectTypeForDrop::Wood_Chapter1);
      TycoonGameUIManager& screen = *chapter.kit.session()->uiManager;
      EXPECT_FLOAT_EQ(screen._tycoonFail->MaskCircle->position().x, screen.Tf_1->position().x);
    }
  }
}

TEST(TycoonRepairBench, WoodStartsTheFirstIdleBenchAndNothingWhenAllAreBusy) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  chapter.Tap("WoodSource");
  // Waiting past the half-second window keeps the taps on the wood source separate, so each one is
  // a fresh request for a bench.
  chapter.kit.Run(0.6);
  chapter.Tap("WoodSource");
  chapter.kit.Run(0.6);
  // Two benches are in use here and both are working, so this third tap finds none idle and must
  // not spill over to the bench that is switched off.
  chapter.Tap("WoodSource");
  EXPECT_TRUE(chapter.Bench(0).IsExpsure());
  EXPECT_TRUE(chapter.Bench(1).IsExpsure());
  EXPECT_FALSE(chapter.Bench(2).IsExpsure()) << "off at this amount";
  // Bench 0 has now worked 0.6 + 0.6 + 2.6 = 3.8 s and is finished, so a touch moves its wood to a
  // basket. Bench 1 still holds its own wood, which leaves bench 0 as the only idle one.
  chapter.kit.Run(2.6);
  chapter.Tap("Bench0/Item0");
  chapter.Tap("WoodSource");
  EXPECT_TRUE(chapter.Bench(0).IsExpsure()) << "the bench freed by the basket takes the next";
  EXPECT_EQ(chapter.Bench(0).level, 0);
}

TEST(TycoonRepairBench, BenchesAndBasketsInUseFollowTheirAmount) {
  struct Case {
    const char* name;
    std::string amounts;
    std::size_t benches, baskets;
    bool logged;
  };
  // The last row asks for 5 benches and 6 baskets where the scene has 3 and 4. The counts are cut
  // to what exists and the shortage is logged.
  const std::vector<Case> cases = {
      {"one bench, two baskets", "REPAIR_woodCreator,1,1,1,0,0\nREPAIR_basket,2,2,2,0,0", 1, 2, false},
      {"every bench and basket", "REPAIR_woodCreator,3,3,3,0,0\nREPAIR_basket,4,4,4,0,0", 3, 4, false},
      {"more than the scene has", "REPAIR_woodCreator,5,5,5,0,0\nREPAIR_basket,6,6,6,0,0", 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Amounts(c.amounts));
    ASSERT_TRUE(chapter.entered);
    // The amounts are applied on entering the stage, so nothing has to be started before the
    // counts are read.
    EXPECT_EQ(chapter.controller->UseFixers.size(), c.benches);
    EXPECT_EQ(chapter.controller->UseSettingPlace.size(), c.baskets);
    // The loop runs over every bench in the scene, not just those in use: with one bench in use,
    // bench 0 is open and benches 1 and 2 show their block.
    for (std::size_t i = 0; i < chapter.controller->fixers.size(); ++i)
      EXPECT_EQ(chapter.Bench(static_cast<int>(i)).Go_Block->activeSelf(), i >= c.benches) << "bench " << i;
    for (std::size_t i = 0; i < chapter.controller->settingPlace.size(); ++i)
      EXPECT_EQ(chapter.Basket(static_cast<int>(i)).Go_Block->activeSelf(), i >= c.baskets) << "basket " << i;
    EXPECT_EQ(chapter.kit.harness().Logged("in use but the scene has"), c.logged);
  }
}

TEST(TycoonRepairBench, StationsOpenByTheirStageAndTheGuideByTheProgress) {
  struct Case {
    const char* name;
    int progress;
    std::string openLevel;
    bool mixer, nail, screw, rope, guide;
  };
  const std::string all = "REPAIR_paint,1,1,1,1,1\nREPAIR_nail,1,1,1,1,1\nREPAIR_screw,1,1,1,1,1\nREPAIR_rope,1,1,1,1,1";
  // The stations depend on the stage being played and the guide on the player's progress. The
  // second row separates the two, with stage 45 replayed at progress 53. In the last row the
  // stations are set to 99, which stage 45 does not reach, yet the guide still shows.
  const std::vector<Case> cases = {
      {"a player before the mixing stage", 45, all, true, true, true, true, false},
      {"a player past it replaying an early stage", 53, all, true, true, true, true, true},
      {"nothing opened yet", 60, "REPAIR_paint,99,1,1,1,1\nREPAIR_nail,99,1,1,1,1\nREPAIR_screw,99,1,1,1,1\nREPAIR_rope,99,1,1,1,1",
       false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Progress(c.progress));
    // The open flags come from the stage being played (45); the tables are read on entry.
    chapter.kit.Table("OpenLevel", c.openLevel);
    // The chapter was already entered once when it was built, before the table was replaced. Only
    // this second entry reads the new opening levels.
    ASSERT_TRUE(chapter.kit.Enter(45, 1));
    // The controller is taken from the session after the second entry, since one kept from the
    // first might no longer be current. The cast gives null for any other kind of controller,
    // which the next line catches.
    auto* controller = dynamic_cast<RepairItemController*>(chapter.kit.session()->controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->mixer->gameObject()->activeSelf(), c.mixer);
    EXPECT_EQ(controller->Go_NailCreator->activeSelf(), c.nail);
    EXPECT_EQ(controller->Go_ScrewCreator->activeSelf(), c.screw);
    EXPECT_EQ(controller->auto_creator->gameObject()->activeSelf(), c.rope);
    EXPECT_EQ(controller->Go_MixerGuide->activeSelf(), c.guide);
  }
}

}  // namespace
