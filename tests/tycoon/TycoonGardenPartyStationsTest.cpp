// The garden party chapter's stations on fixture stages, through the tycoon kit: taps through the
// controller's camera on the shipped scene, over simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "shell/CircleProgressBar.h"
#include "tests/tycoon/TycoonGardenPartyChapter.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterial.h"

namespace {

using namespace garden_test;
using D = TycoonGameObjectTypeForDrop;
using F = TycoonGameFailType;

// Drives fixture stages of the chapter by named taps and simulated time, then reads the stations'
// own state back. A typical path builds a Chapter from Options, starts it, taps a source, runs the
// clock past a cooking phase, and compares plate or oven data with an expected dish. Serving is
// judged by counting successful orders, and losses by the recorded fails. Order matters: options
// are set before the Chapter is built, and tests that serve wait for customers to stand still
// first. Levels run 0 raw, 1 done, 2 burnt, so most waits are chosen to land just before or after
// a phase ends.
int Served(Kit& kit) {
  int served = 0;
  for (int i = 0; i < kit.SlotCount(); ++i)
    for (const TycoonGameQuestionData& order : kit.Slot(i)->QuestionData) served += order.success ? 1 : 0;
  return served;
}

// Counts a slot once its customer is in use and has stopped walking, so a tap that serves has
// someone to serve. Gives up after 40 simulated seconds and returns false, which callers assert
// on.
bool WaitForCustomers(Kit& kit, int count) {
  return kit.harness().RunUntil([&] {
    int standing = 0;
    for (int i = 0; i < kit.SlotCount(); ++i) standing += kit.Customer(i).inUse && !kit.Customer(i).walking ? 1 : 0;
    return standing >= count;
  }, 40);
}

// How many log lines name the text.
long LinesWith(Kit& kit, const std::string& text) {
  // Counts matching lines rather than occurrences, so a line that names the text twice still adds
  // one. That lets callers check that a problem is reported exactly once.
  const auto& logs = kit.harness().Logs();
  return std::count_if(logs.begin(), logs.end(),
                       [&](const test::LogLine& line) { return line.text.find(text) != std::string::npos; });
}

// Folds two conditions into one number: -1 when the pan shows nothing or has no target item,
// otherwise the shrimp's level. A check for -1 is therefore a check that the pan is free.
int ShrimpLevel(Chapter& chapter, int pan) {
  TycoonGameRawmaterial* shrimp = chapter.Pan(pan).targetItem;
  return chapter.Pan(pan).IsExpsure() && shrimp ? shrimp->Level : -1;
}

// ---- Opening: flags and capacities.

TEST(TycoonGardenPartyOpening, CapacitiesAndOpenFlagsDecideWhichStationsAreInUse) {
  // The first three numbers are what the balance asks for, and the last three are what should end
  // up in use. Asking for 5/9/4 yields 3/4/3, the scene's own count, while closed stations yield
  // zero whatever the capacity.
  struct Case {
    int pans, plates, ovens;
    bool open;
    std::size_t usedPans, usedPlates, usedOvens;
  } cases[] = {
      {1, 1, 1, true, 1, 1, 1},
      {2, 3, 2, true, 2, 3, 2},
      {5, 9, 4, true, 3, 4, 3},  // more than the scene holds: those present, one line each
      {2, 2, 2, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pans << "/" << c.plates << "/" << c.ovens << (c.open ? " open" : " closed"));
    Options options;
    options.pans = c.pans, options.plates = c.plates, options.ovens = c.ovens;
    // The default rows must be cleared before the loop appends its own. The empty string also
    // makes the first row go in without a leading newline, and later rows are then separated by
    // one.
    if (!c.open) options.openLevel.clear();
    if (!c.open)  // nothing of the chapter opens yet
      for (const char* type : {"cake", "drink", "shrimp", "garnish1", "garnish2", "chicken"})
        options.openLevel += std::string(options.openLevel.empty() ? "" : "\n") + "GARDENPARTY_" + type + ",999,999,999,999,999";
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered);
    GardenPartyItemController& controller = *chapter.controller;
    EXPECT_EQ(controller.Use_Shrimp_Cookers.size(), c.usedPans);
    EXPECT_EQ(controller.UseShrimpSettingPlace.size(), c.usedPlates);
    EXPECT_EQ(controller.Use_Chicken_Cookers.size(), c.usedOvens);
    // Walks all pans in the scene, not just those in use, so the unused ones are checked too. With
    // 2 of 3 pans in use, pans 0 and 1 show a frypan and pan 2 shows its block.
    for (std::size_t i = 0; i < controller.shrimp_cookers.size(); ++i) {
      EXPECT_EQ(chapter.Pan(static_cast<int>(i)).Go_Block->activeSelf(), i >= c.usedPans) << "pan " << i;
      EXPECT_EQ(chapter.Pan(static_cast<int>(i)).Go_Frypan->activeSelf(), i < c.usedPans) << "pan " << i;
    }
    for (std::size_t i = 0; i < controller.shrimp_setting_places.size(); ++i)
      EXPECT_EQ(chapter.Plate(static_cast<int>(i)).Go_Block->activeSelf(), i >= c.usedPlates) << "plate " << i;
    for (std::size_t i = 0; i < controller.chicken_setting_places.size(); ++i)
      EXPECT_EQ(chapter.Oven(static_cast<int>(i)).Go_Block->activeSelf(), i >= c.usedOvens) << "oven " << i;
    for (const char* station : {"ShrimpGarnish1Source", "ShrimpGarnish2Source", "CakeCreator", "DrinkCreator"})
      EXPECT_EQ(chapter.Shown(station), c.open ? 1 : 0) << station;
    EXPECT_EQ(chapter.Shown("ChickenSource"), c.open ? 1 : 0);
    // Only the 5/9/4 case asks for more than 3 pans, so that test picks it out. Pans, plates and
    // ovens each exceed the scene there, which gives three log lines; the other cases must log
    // none.
    EXPECT_EQ(LinesWith(chapter.kit, "in the scene"), c.pans > 3 ? 3 : 0);
  }
}

// Stage indices are zero-based and sit on the thresholds: 163 has no chopping board and 164 has
// one. Indices 171, 178 and 224 then show garnish 2, 3 and 4 on top of what was already open.
TEST(TycoonGardenPartyOpening, TheGarnishStationsOpenWithTheStagesGarnishLevel) {
  const struct {
    int stageIndex;
    int board, g2, g3, g4;
  } cases[] = {{163, 0, 0, 0, 0}, {164, 1, 0, 0, 0}, {171, 1, 1, 0, 0}, {178, 1, 1, 1, 0}, {224, 1, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stageIndex);
    Options options;
    options.stageIndex = c.stageIndex;
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered);
    EXPECT_EQ(chapter.Shown("ChoppingBoard"), c.board);
    EXPECT_EQ(chapter.Shown("ChickenGarnish2Source"), c.g2);
    EXPECT_EQ(chapter.Shown("ChickenGarnish3Source"), c.g3);
    EXPECT_EQ(chapter.Shown("ChickenGarnish4Source"), c.g4);
  }
}

// ---- The shrimp line.

TEST(TycoonGardenPartyShrimp, PansFillInOrderFryBurnAndOnlyACookedShrimpReachesAPlate) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered && chapter.Start());
  Kit& kit = chapter.kit;
  chapter.Tap("ShrimpSource");
  EXPECT_EQ(ShrimpLevel(chapter, 0), 0);
  EXPECT_EQ(ShrimpLevel(chapter, 1), -1);
  chapter.Tap("ShrimpSource");
  EXPECT_EQ(ShrimpLevel(chapter, 1), 0);
  chapter.Tap("ShrimpSource");  // both busy: nothing
  EXPECT_TRUE(chapter.Pan(0).IsExpsure() && chapter.Pan(1).IsExpsure());

  // One touch on a raw shrimp keeps it where it is; two within 0.5 s throw it away.
  chapter.Tap("Pan1/Item0");
  // The short run stays well inside the 0.5 s window, so the next touch pairs with the first one
  // and throws the raw shrimp away.
  kit.Run(0.1);
  EXPECT_EQ(ShrimpLevel(chapter, 1), 0);
  chapter.Tap("Pan1/Item0");
  EXPECT_EQ(ShrimpLevel(chapter, 1), -1) << "the pan is free again";
  EXPECT_TRUE(chapter.PlateData(0).empty());

  // Pan 0 has been frying since the first tap, so 3.1 s more is enough to cook its shrimp. Pan 1
  // was emptied above and plays no part.
  kit.Run(3.1);
  ASSERT_EQ(ShrimpLevel(chapter, 0), 1);
  chapter.Tap("Pan0/Item0");
  EXPECT_EQ(ShrimpLevel(chapter, 0), -1);
  // The touch moves the cooked shrimp to the first free plate with both garnish flags still off.
  // The pan is freed in the same step.
  EXPECT_EQ(chapter.PlateData(0), ShrimpPlate(false, false));
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());

  // Garnish 2 needs garnish 1 first; then each goes on once.
  chapter.Tap("ShrimpGarnish2Source");
  EXPECT_EQ(chapter.PlateData(0), ShrimpPlate(false, false));
  chapter.Tap("ShrimpGarnish1Source");
  chapter.Tap("ShrimpGarnish2Source");
  EXPECT_EQ(chapter.PlateData(0), ShrimpPlate(true, true));
  // Plate 0 already carries both garnishes and plate 1 has no shrimp, so this tap has nowhere to
  // go and must change neither.
  chapter.Tap("ShrimpGarnish2Source");
  EXPECT_TRUE(chapter.PlateData(1).empty()) << "a garnish never lands on a plate without a shrimp";

  // Left on the pan, a shrimp burns after the burn time; the plate does not take it.
  chapter.Tap("ShrimpSource");
  // Frying takes the first 3.1 s and the burn time the next 18.1 s, so the shrimp is just past
  // burning after 21.2 s in all.
  kit.Run(3.1 + 18.1);
  EXPECT_EQ(ShrimpLevel(chapter, 0), 2);
  chapter.Tap("Pan0/Item0");
  kit.Run(0.6);
  chapter.Tap("Pan0/Item0");
  EXPECT_EQ(ShrimpLevel(chapter, 0), 2) << "two touches 0.5 s apart are two single touches";
  EXPECT_TRUE(chapter.PlateData(1).empty());
  // A raw shrimp was thrown away and another one burnt by this point. With the default options
  // neither counts as a fail; the tests that expect one set failColumn.
  EXPECT_TRUE(chapter.Fails().empty());
}

TEST(TycoonGardenPartyShrimp, ACookedShrimpWithEveryPlateTakenStaysAndADoubleTouchThrowsItAway) {
  Options options;
  // With a single plate, the first fried shrimp takes all the room, and the second has to stay in
  // its pan although it is cooked.
  options.plates = 1;
  options.failColumn = 2;  // Drop
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  chapter.FryAndPlate();
  ASSERT_EQ(chapter.PlateData(0), ShrimpPlate(false, false));
  chapter.Tap("ShrimpSource");
  chapter.kit.Run(3.2);
  chapter.Tap("Pan0/Item0");
  EXPECT_EQ(ShrimpLevel(chapter, 0), 1) << "no plate takes it";
  EXPECT_TRUE(chapter.Fails().empty());
  // The touch that found no free plate still counts as the first of a pair. No time is run in
  // between, so this one completes the double touch and the Drop fail is recorded.
  chapter.Tap("Pan0/Item0");
  EXPECT_EQ(ShrimpLevel(chapter, 0), -1);
  ASSERT_EQ(chapter.Fails().size(), 1u);
  EXPECT_EQ(chapter.Fails()[0].type, F::Drop);
  EXPECT_EQ(chapter.Fails()[0].dropType, D::Shrimp_Chapter6);
}

// Runs the same 21.6 s twice. Without the item the shrimp reaches level 2 and the stage records a
// Broken fail; with it the shrimp is held at level 1 and nothing is recorded.
TEST(TycoonGardenPartyShrimp, BurningFailsABrokenStageUnlessNotBreakHoldsTheShrimp) {
  for (const bool notBreak : {false, true}) {
    SCOPED_TRACE(notBreak ? "NotBreak" : "plain");
    Options options;
    options.failColumn = 3;  // Broken
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    // Set once the stage has started and written in both passes, because the flag is shared state
    // outside the Chapter and must not depend on an earlier value.
    TycoonGameInformation::IsUseBrokenImmunityItem = notBreak;
    chapter.Tap("ShrimpSource");
    chapter.kit.Run(3.1 + 18.5);
    EXPECT_EQ(ShrimpLevel(chapter, 0), notBreak ? 1 : 2);
    if (notBreak) {
      EXPECT_TRUE(chapter.Fails().empty());
      continue;
    }
    // Asserts the size before reading entry 0, since indexing an empty list would be undefined
    // behaviour.
    ASSERT_EQ(chapter.Fails().size(), 1u);
    EXPECT_EQ(chapter.Fails()[0].type, F::Broken);
    EXPECT_EQ(chapter.Fails()[0].dropType, D::Shrimp_Chapter6);
  }
}

TEST(TycoonGardenPartyShrimp, ATouchedPlateServesItsTextAndEmpties) {
  Options options;
  options.sequence = "0~4_0_0_60_1-1~60";  // a shrimp plate with both garnishes
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  ASSERT_TRUE(WaitForCustomers(chapter.kit, 1));
  chapter.FryAndPlate();
  chapter.Tap("ShrimpPlate0/Item");  // a plate short of its garnishes is refused
  EXPECT_EQ(Served(chapter.kit), 0);
  EXPECT_EQ(chapter.PlateData(0), ShrimpPlate(false, false));
  // Puts more than 0.5 s between the refused touch on this plate and the serving one, so the two
  // cannot be taken for a double touch.
  chapter.kit.Run(0.6);
  chapter.Tap("ShrimpGarnish1Source");
  chapter.Tap("ShrimpGarnish2Source");
  chapter.Tap("ShrimpPlate0/Item");
  chapter.kit.Run(0.2);
  EXPECT_EQ(Served(chapter.kit), 1);
  EXPECT_TRUE(chapter.PlateData(0).empty());
  // The three flags have to fall together with the plate's data. One left set would make an empty
  // plate look as if it still held a shrimp or a garnish.
  EXPECT_FALSE(chapter.Plate(0).SetRawMaterial || chapter.Plate(0).SetGarnish1 || chapter.Plate(0).SetGarnish2);
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());
}

// ---- The chicken line.

TEST(TycoonGardenPartyChicken, TheBoardChopsABatchAndEachPlateTakesOnePiece) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered && chapter.Start());
  Kit& kit = chapter.kit;
  GardenPartyGame_ChickenGarnish1& board = chapter.Board();
  const std::size_t batch = board.Go_Garnishes.size();
  // The test reads pieces 0 and 1 separately, so the scene must supply at least two. The rest of
  // the test works with any larger batch.
  ASSERT_GE(batch, 2u);

  chapter.Tap("ChoppingBoard/ChickenGarnish1Source");  // no chicken yet: refused
  chapter.Tap("ChickenSource");
  chapter.Tap("ChoppingBoard/ChickenGarnish1Source");  // no piece yet: refused
  EXPECT_EQ(chapter.ChickenData(), ChickenDish(0));
  chapter.Tap("ChoppingBoard/BoardTouch");
  ASSERT_TRUE(board.IsChopping());
  // Half of a chop that lasts about 4 s, hence the expected bar value of 0.5. The further 2.2 s
  // bring the total to 4.2 s, just past the end.
  kit.Run(2);
  EXPECT_TRUE(chapter.Shown("ChoppingBoard/ProgressBar") == 1);
  EXPECT_NEAR(board.ProgressBar->Value(), 0.5f, 0.05f);
  kit.Run(2.2);
  EXPECT_FALSE(board.IsChopping());
  EXPECT_TRUE(board.IsAllExposure());
  EXPECT_EQ(chapter.Shown("ChoppingBoard/ProgressBar"), 0);
  // The pieces are exposed as soon as the chop ends but still have to travel to their end poses.
  // Comparing positions without this wait could catch them on the way.
  kit.Run(0.6);
  for (std::size_t i = 0; i < batch; ++i)
    EXPECT_NEAR(board.Go_Garnishes[i]->transform()->localPosition().x, board.GarnishEndPoses[i].x, 0.01f) << "piece " << i;

  chapter.Tap("ChoppingBoard/ChickenGarnish1Source");
  EXPECT_EQ(chapter.ChickenData(), ChickenDish(1));
  EXPECT_FALSE(board.Go_Garnishes[0]->activeSelf()) << "the first piece went onto the plate";
  // The plate already has garnish 1, so the tap is refused and piece 1 must stay on the board.
  // Taking it would waste a piece without changing the dish.
  chapter.Tap("ChoppingBoard/ChickenGarnish1Source");
  EXPECT_TRUE(board.Go_Garnishes[1]->activeSelf()) << "a plate takes garnish 1 once";
  // A chop refills only what is missing.
  chapter.Tap("ChoppingBoard/BoardTouch");
  EXPECT_TRUE(board.IsChopping());
}

TEST(TycoonGardenPartyChicken, EachGarnishLevelAssemblesBakesAndServesItsDish) {
  // The order text is the same in all three cases, so the stage index alone decides the dish: 163
  // wants plain chicken, 164 one garnish and 224 all four.
  const struct {
    int stageIndex, garnishes;
    const char* sequence;  // one customer wanting that chicken dish
  } cases[] = {{163, 0, "0~1_0_0_60_1-1~60"}, {164, 1, "0~1_0_0_60_1-1~60"}, {224, 4, "0~1_0_0_60_1-1~60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stageIndex);
    Options options;
    options.stageIndex = c.stageIndex;
    options.subIndex = 0;  // the first sub-stage asks for every garnish of the level
    // Marks the chapter's tutorials as seen, so that no first-play tutorial is due while the test
    // makes its own taps.
    options.clearedTutorials = {7, 68, 69, 70, 71, 72, 73, 74};
    options.sequence = c.sequence;
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    ASSERT_TRUE(WaitForCustomers(chapter.kit, 1));
    // Confirms the customer wants the very dish about to be assembled. Otherwise a later failure
    // to serve could come from the order and not from the oven.
    ASSERT_EQ(chapter.kit.Customer(0).order.at(0), ChickenDish(c.garnishes));
    chapter.Assemble(c.garnishes);
    EXPECT_EQ(chapter.ChickenData(), ChickenDish(c.garnishes));
    chapter.Tap("ChickenPlate/Item");
    GardenPartyGame_ChickenRawmaterialProcessor& oven = chapter.Oven(0);
    EXPECT_TRUE(chapter.ChickenData().empty()) << "the plate went into the oven";
    ASSERT_TRUE(oven.IsExposure);
    EXPECT_EQ(oven.Data, ChickenDish(c.garnishes));
    // Garnishes 1 and 4 are the two ends of the range. No garnish shows neither, one shows the
    // first alone, and four shows both.
    EXPECT_EQ(oven.ChickenGarnish1->Shown(), c.garnishes >= 1);
    EXPECT_EQ(oven.ChickenGarnish4->Shown(), c.garnishes >= 4);
    // Touching a raw dish serves nothing, and it may count as the first of a double touch. The 4.2
    // s that follow outlast that window as well as the 4 s bake, so the next touch is a plain
    // serve.
    chapter.Tap("Oven0");  // still baking: no serve
    chapter.kit.Run(4.2);
    EXPECT_EQ(oven.Level, 1);
    EXPECT_EQ(Served(chapter.kit), 0);
    chapter.Tap("Oven0");
    chapter.kit.Run(0.2);
    EXPECT_EQ(Served(chapter.kit), 1);
    EXPECT_FALSE(oven.IsExposure);
    EXPECT_FALSE(oven.IsBaking()) << "the bake ends with its dish";
    EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  }
}

TEST(TycoonGardenPartyChicken, WithEveryOvenBusyThePlateStays) {
  Options options;
  options.ovens = 1;
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  chapter.Assemble(0);
  chapter.Tap("ChickenPlate/Item");
  ASSERT_TRUE(chapter.Oven(0).IsExposure);
  // The chicken plate was emptied when its dish entered the oven, so a second dish can be built at
  // once. It then finds the stage's one oven occupied.
  chapter.Assemble(0);
  chapter.Tap("ChickenPlate/Item");
  EXPECT_EQ(chapter.ChickenData(), ChickenDish(0));
  EXPECT_TRUE(chapter.ChickenPlate().SetMain);
  EXPECT_FALSE(chapter.Oven(1).IsExposure) << "the second oven is off in this stage";
}

TEST(TycoonGardenPartyChicken, BakedDishesBurnExceptUnderNotBreakAndBurningFailsBroken) {
  const struct {
    const char* name;
    bool notBreak;
    int failColumn;
    int level;
    bool fails;
  } cases[] = {{"plain", false, 0, 2, false}, {"NotBreak", true, 0, 1, false}, {"Broken", false, 3, 2, true}};
  // Each case writes the NotBreak flag, false included, so the Broken case cannot inherit true
  // from the case before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.failColumn = c.failColumn;
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    TycoonGameInformation::IsUseBrokenImmunityItem = c.notBreak;
    chapter.Assemble(0);
    chapter.Tap("ChickenPlate/Item");
    GardenPartyGame_ChickenRawmaterialProcessor& oven = chapter.Oven(0);
    // Baking ends at about 4 s, and 85 % of the 18 s burn time is 15.3 s more. At 19.4 s the dish
    // is inside the warning range but not yet burnt.
    chapter.kit.Run(4.1 + 18 * 0.85);
    if (c.level == 2) {
      EXPECT_TRUE(oven.Chicken->BreakWarningAnim->GetBool("on")) << "the warning from 80 % of the burn time";
    }
    // Adds 3.6 s for a total of 23 s, past the burn at about 22 s. The warning must be off by
    // then, both for a burnt dish and for one held by NotBreak.
    chapter.kit.Run(18 * 0.2);
    EXPECT_EQ(oven.Level, c.level);
    EXPECT_FALSE(oven.Chicken->BreakWarningAnim->GetBool("on"));
    ASSERT_EQ(chapter.Fails().size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(chapter.Fails()[0].dropType, D::ChickenFire_Chapter6);
    }
  }
}

TEST(TycoonGardenPartyChicken, AQuickSecondTouchThrowsTheDishAwayAtAnyLevelAndFailsADropStage) {
  // A baked dish nobody takes is the customers' double touch (0.5 s), which reports no drop kind in
  // this chapter; the oven's own 0.2 s double touch reports the burnt chicken.
  const struct {
    // The three waits catch the dish raw at 1.0 s, baked at 4.2 s and burnt at 22.4 s. The 0.6 s
    // pause between touches does not move any of them into the next level.
    double bakeFor;
    D drop;
  } cases[] = {{1.0, D::ChickenFire_Chapter6}, {4.2, D::None}, {4.2 + 18.2, D::ChickenFire_Chapter6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bakeFor);
    Options options;
    options.failColumn = 2;  // Drop
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    chapter.Assemble(0);
    chapter.Tap("ChickenPlate/Item");
    chapter.kit.Run(c.bakeFor);
    GardenPartyGame_ChickenRawmaterialProcessor& oven = chapter.Oven(0);
    chapter.Tap("Oven0");
    chapter.kit.Run(0.6);
    chapter.Tap("Oven0");
    ASSERT_TRUE(oven.IsExposure) << "two touches 0.6 s apart throw nothing away";
    EXPECT_TRUE(chapter.Fails().empty());
    // Follows the second touch with no time run in between, so these two form the pair. The first
    // touch, 0.6 s earlier, has already expired.
    chapter.Tap("Oven0");
    EXPECT_FALSE(oven.IsExposure);
    EXPECT_TRUE(oven.Data.empty());
    // Gives the running bake a moment to notice that its dish is gone before IsBaking is read.
    chapter.kit.Run(0.05);
    EXPECT_FALSE(oven.IsBaking()) << "the bake ends with its dish";
    ASSERT_EQ(chapter.Fails().size(), 1u);
    EXPECT_EQ(chapter.Fails()[0].type, F::Drop);
    EXPECT_EQ(chapter.Fails()[0].dropType, c.drop);
    EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  }
}

// A served dish frees its oven; the bake of that dish must end, so the next dish bakes its full time
// and a quick second touch after a serve throws nothing away.
TEST(TycoonGardenPartyChicken, AServedOvenTakesTheNextDishAtOnceAndAQuickSecondTouchOnlyServes) {
  Options options;
  options.failColumn = 2;  // Drop
  // A single oven forces the second dish into the one just served, which is where a leftover bake
  // or an armed touch would show.
  options.ovens = 1;
  options.stageIndex = 163;  // chicken orders without garnishes
  options.sequence = "0~1_0_0_60_1-0~1_0_0_60_1-1~60";
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  ASSERT_TRUE(WaitForCustomers(chapter.kit, 2));
  GardenPartyGame_ChickenRawmaterialProcessor& oven = chapter.Oven(0);
  chapter.Assemble(0);
  chapter.Tap("ChickenPlate/Item");
  // Builds the second dish while the first one bakes, so it is ready to go in the moment the oven
  // is free.
  chapter.Assemble(0);
  // A touch just before the dish is baked arms the oven's double touch; the serving touch follows
  // within 0.2 s.
  chapter.kit.Run(3.88);
  // About 0.12 s of the 4 s bake remain, less than the 0.2 s window. The touch is too early to
  // serve and leaves its time in DropTime, where -1 means not armed.
  chapter.Tap("Oven0");
  ASSERT_EQ(oven.Level, 0);
  const float armed = oven.DropTime;
  ASSERT_GE(armed, 0);
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return oven.Level == 1; }, 1));
  chapter.Tap("Oven0");
  // Guards the test itself: had the window already closed, the missing Drop fail would prove
  // nothing about serving.
  ASSERT_LT(engine::Time::time() - armed, 0.2) << "the serving touch came within the double touch";
  EXPECT_EQ(Served(chapter.kit), 1);
  EXPECT_TRUE(chapter.Fails().empty()) << "a served dish is not also thrown away";
  EXPECT_EQ(oven.DropTime, -1);
  // The next dish goes in at once and bakes its whole time under one bake.
  chapter.Tap("ChickenPlate/Item");
  ASSERT_TRUE(oven.IsExposure);
  const double start = engine::Time::time();
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return oven.Level == 1; }, 10));
  // A bake left over from the first dish would raise the level early, so the full 4 s shows that
  // the new dish has its own timing.
  EXPECT_NEAR(engine::Time::time() - start, 4.0, 0.1);
  chapter.kit.Run(10);
  EXPECT_EQ(oven.Level, 1) << "baked, and not yet burnt";
  chapter.Tap("Oven0");
  chapter.kit.Run(0.1);
  // The touch before this one served the dish, so this one meets an empty oven 0.1 s later. It
  // must not be recorded as a throw.
  chapter.Tap("Oven0");
  EXPECT_FALSE(oven.IsExposure) << "the second customer took it";
  EXPECT_TRUE(chapter.Fails().empty());
  EXPECT_FALSE(oven.IsBaking());
}

TEST(TycoonGardenPartyChicken, ABrokenContinueRestartsThePansAndOvensRunningPhases) {
  Options options;
  options.failColumn = 3;  // Broken
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  Kit& kit = chapter.kit;
  chapter.Tap("ShrimpSource");
  kit.Run(5);
  // Pan 1 and the oven start later, so pan 0 burns alone.
  chapter.Tap("ShrimpSource");
  chapter.Assemble(0);
  chapter.Tap("ChickenPlate/Item");
  // Brings pan 0 to 21.4 s, just past burning at about 21 s. Pan 1 and the oven have run only 16.4
  // s and are done but not burnt, so exactly one fail is expected.
  kit.Run(3.1 + 18.3 - 5);
  ASSERT_EQ(chapter.Fails().size(), 1u);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 5));
  // Plants a pause of 2 s in both stations so that the reset can be seen. Without it, a pauseTime
  // near zero could simply be the value it already had.
  chapter.Oven(0).pauseTime = 2;
  chapter.Pan(1).pauseTime = 2;
  ASSERT_TRUE(kit.Answer(true));
  // Accepting the continue must restart the phase from now, with checkTime at the current time and
  // the planted pause gone. The tolerance allows for a few frames passing during the answer.
  EXPECT_NEAR(chapter.Oven(0).checkTime, engine::Time::time(), 0.05);
  EXPECT_LT(chapter.Oven(0).pauseTime, 0.05);
  EXPECT_NEAR(chapter.Pan(1).checkTime, engine::Time::time(), 0.05);
  EXPECT_LT(chapter.Pan(1).pauseTime, 0.05);
}

TEST(TycoonGardenPartyChicken, APauseStretchesTheBakeAndTheChop) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered && chapter.Start());
  Kit& kit = chapter.kit;
  chapter.Assemble(0);
  chapter.Tap("ChickenPlate/Item");
  chapter.Tap("ChoppingBoard/BoardTouch");
  kit.Run(1);
  kit.session()->Pause();
  kit.Run(3);
  kit.session()->Resume();
  kit.Run(2.5);
  // The time run is 1 s before the pause and 2.5 s after it. If the 3 s pause counted, the total
  // would be 6.5 s and the 4 s bake and chop would both be over; one more second ends them
  // properly.
  EXPECT_EQ(chapter.Oven(0).Level, 0) << "3.5 s of baking so far";
  EXPECT_TRUE(chapter.Board().IsChopping());
  kit.Run(1);
  EXPECT_EQ(chapter.Oven(0).Level, 1);
  EXPECT_FALSE(chapter.Board().IsChopping());
}

// ---- Cake and drink.

TEST(TycoonGardenPartyCreators, CakeAndDrinkAreMadeByATouchAndServed) {
  Options options;
  options.sequence = "0~5_6_0_60_1-1~60";  // a drink and a cake
  Chapter chapter(options);
  ASSERT_TRUE(chapter.entered && chapter.Start());
  ASSERT_TRUE(WaitForCustomers(chapter.kit, 1));
  chapter.Tap("CakeCreator");
  chapter.Tap("DrinkCreator");
  // Both items need time to be made after the first touch. The second pair of taps then goes to
  // the finished items, not to the creators.
  chapter.kit.Run(2.5);
  chapter.Tap("CakeCreator/Item0");
  chapter.Tap("DrinkCreator/Item0");
  chapter.kit.Run(0.2);
  // Served counts orders, not customers, so one customer who receives both a drink and a cake adds
  // two.
  EXPECT_EQ(Served(chapter.kit), 2);
}

// ---- Bad descriptions.

TEST(TycoonGardenPartyScene, AMissingStationIsOneLineAndTheRestIsBuilt) {
  const struct {
    const char* name;
    // Changes the scene description before the Chapter is built from it. Each edit removes one
    // entry, and the text beside it must then appear in exactly one log line.
    std::function<void(engine::OrderedJson&)> edit;
    const char* line;
  } cases[] = {
      {"ovens", [](engine::OrderedJson& d) { d["gardenParty"].erase("ovens"); }, "has no ovens"},
      {"board pieces", [](engine::OrderedJson& d) { d["gardenParty"]["board"].erase("pieces"); }, "has no board pieces"},
      {"shrimp source",
       [](engine::OrderedJson& d) { d["gardenParty"]["sources"].erase(0); }, "has no shrimp station"},
      {"tutorial spot",
       [](engine::OrderedJson& d) { d["gardenParty"]["tutorialManager"]["spots"].erase("Tf_ChickenGarnish3"); },
       "Tf_ChickenGarnish3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.edit = c.edit;
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered);
    EXPECT_EQ(LinesWith(chapter.kit, c.line), 1);
    // The stage must still start with a part missing, and the chicken plate, which none of the
    // edits touches, must still be there.
    EXPECT_TRUE(chapter.Start());
    EXPECT_NE(chapter.controller->chickenSettingPlace, nullptr);
  }
}

}  // namespace
