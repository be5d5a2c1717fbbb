// The cooking and dessert chapters' stations on their shipped scenes, driven by taps through the kit:
// one scenario table run for both chapters, then the cooking chapter's guide pointer, the open flags,
// the station counts and the failure spotlight on the bowl places.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "story/QuillbitTutorialManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "tests/tycoon/TycoonPlateChapter.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/chapters/DessertGame_RawmaterialProcessor.h"
#include "tycoon/chapters/FoodGame_RawmaterialProcessor.h"
#include "tycoon/chapters/FoodItemController.h"

namespace {

using namespace plate_test;
using Kind = engine::AudioRecord::Kind;

// Works the stations of both plate chapters by taps on a running stage and checks the plate texts,
// cooker states, sounds and failure calls that follow. Food goes from a source to an idle cooker,
// then to a place that has a bowl but no main dish, and as a plate to the customer. Time passes as
// the kit runs it, so the waits are set against the 3 s cooking time and the over time after it.
// Each scenario builds its own stage, so none inherits plates or records. Later tests ask a place
// directly or look at boosters, the guide pointer, closed sides and station counts.
const PlateChapterTable* const kChapters[] = {&PlateChapterTable::Cooking(), &PlateChapterTable::Dessert()};

std::string ChapterName(const PlateChapterTable& t) { return IsCooking(t) ? "cooking" : "dessert"; }

// Counts since the recorder was last cleared, so a caller that wants the sounds of one action
// clears it just before.
std::size_t Played(const std::string& clip) { return engine::AudioSystem::Recorder().Count(Kind::Play, clip); }

// The food item shown on a cooker, if any.
bool Busy(PlateCooker& cooker) { return cooker.IsExpsure(); }

// The play function gets a stage that is already started, with the recorder cleared. A fatal
// assertion inside it leaves that function alone, and the scenarios after it still run.
struct Scenario {
  const char* name;
  // A negative stage index stands for the chapter's own bowl threshold, which a table shared by
  // two chapters cannot name; the loop below puts it in.
  StageOptions options;
  std::function<void(PlateStage&)> play;
};

// Burns the food of the first side's first cooker: done after 3 s, burnt after the over time.
void Burn(PlateStage& s) {
  s.CookDone(0);
  // Cooking was done about 0.1 s before this wait, so it ends about 0.3 s after the food burns.
  s.kit.Run(TycoonCV::GetOverTime(s.t.cookerStation[0]) + 0.2);
}

TEST(TycoonPlateStations, ScenarioTableForBothChapters) {
  const std::vector<Scenario> scenarios = {
      {"cook, plate, add the side dish and serve", {},
       [](PlateStage& s) {
         ASSERT_TRUE(s.CustomerWaits());
         s.CookDone(0);
         // The level is 0 while cooking, 1 when done and 2 when burnt; a tap moves food to a plate
         // at level 1.
         ASSERT_EQ(s.Cooker(0, 0).MaterialLevel(), 1);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_FALSE(Busy(s.Cooker(0, 0))) << "the food left its cooker";
         // The plate's text holds side, bowl, main dish and side dish, with 1 for the first side
         // and 0 for the second. Here the bowl and main dish are in and the side dish is still
         // missing.
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|1|0");
         // The side dish comes from a source with no object of its own: the place takes it and
         // nothing is told to a missing object.
         ASSERT_TRUE(s.Tap(s.DecoSource(0)));
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|1|1");
         EXPECT_TRUE(s.Place(0, 0).SetDecoration);
         EXPECT_TRUE(s.controller->gameInfoList.empty()) << "the side dish's record went with it";
         ASSERT_TRUE(s.Tap(s.PlatePath(0, 0)));
         EXPECT_TRUE(s.FirstOrderDelivered());
         // The delivered plate emptied its place, bowl included; the early stages give it a bowl again.
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|0|0");
         EXPECT_TRUE(s.Place(0, 0).SetBowl);
         EXPECT_FALSE(s.Place(0, 0).SetRawMaterial);
         EXPECT_FALSE(s.Place(0, 0).SetDecoration);
       }},
      {"the plate without its side dish is not that order", {},
       [](PlateStage& s) {
         ASSERT_TRUE(s.CustomerWaits());
         s.CookDone(0);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         ASSERT_TRUE(s.Tap(s.PlatePath(0, 0)));
         // The order wants 1|1|1|1 and the plate holds 1|1|1|0, so serving it changes nothing on
         // either end.
         EXPECT_FALSE(s.FirstOrderDelivered());
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|1|0") << "a refused plate stays";
       }},
      {"burnt after the over time, and a single touch does nothing", {},
       [](PlateStage& s) {
         s.CookDone(0);
         // CookDone ends 0.1 s after the food is done, so this stops 0.4 s short of burning. The
         // 0.7 s run further down then ends 0.3 s past it.
         s.kit.Run(TycoonCV::GetOverTime(s.t.cookerStation[0]) - 0.5);
         EXPECT_EQ(s.Cooker(0, 0).MaterialLevel(), 1);
         s.kit.Run(0.7);
         EXPECT_EQ(s.Cooker(0, 0).MaterialLevel(), 2);
         EXPECT_EQ(Played(s.t.burntSound[0]), 1u);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_TRUE(Busy(s.Cooker(0, 0)));
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|0|0") << "burnt food goes to no plate";
         EXPECT_TRUE(s.Fails().empty()) << "no failure condition";
       }},
      {"a second touch within 0.5 s throws the burnt food away", {},
       [](PlateStage& s) {
         Burn(s);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         // The second touch comes 0.2 s after the first, inside the 0.5 s window, so it discards.
         s.kit.Run(0.2);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_FALSE(Busy(s.Cooker(0, 0)));
         EXPECT_TRUE(s.controller->gameInfoList.empty());
         EXPECT_EQ(Played("Sounds/tap_trash"), 1u);
       }},
      {"a second touch past 0.5 s only arms the discard again", {},
       [](PlateStage& s) {
         Burn(s);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         s.kit.Run(0.7);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_TRUE(Busy(s.Cooker(0, 0)));
         // The window starts anew at the second touch. The third comes 0.9 s after the first but
         // 0.2 s after the second, and it discards.
         s.kit.Run(0.2);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_FALSE(Busy(s.Cooker(0, 0)));
       }},
      {"raw food is thrown away by the double touch too", {},
       [](PlateStage& s) {
         ASSERT_TRUE(s.Tap(s.Source(0)));
         // One of the three cooking seconds has passed, so the food is still raw and a tap cannot
         // plate it; the first tap just arms the discard.
         s.kit.Run(1);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_TRUE(Busy(s.Cooker(0, 0)));
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_FALSE(Busy(s.Cooker(0, 0)));
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|0|0");
       }},
      {"burning fails a Broken stage", StageOptions().Fail(3),
       [](PlateStage& s) {
         Burn(s);
         // Burning alone makes the failure call here, with no touch on the food.
         ASSERT_EQ(s.Fails().size(), 1u);
         EXPECT_EQ(s.Fails()[0].type, TycoonGameFailType::Broken);
         EXPECT_EQ(s.Fails()[0].dropType, s.t.discard[0]);
       }},
      {"throwing food away fails a Drop stage", StageOptions().Fail(2),
       [](PlateStage& s) {
         Burn(s);
         // Burnt food left on its cooker is no drop; the failure comes with the second of the two
         // taps that throw it away.
         EXPECT_TRUE(s.Fails().empty());
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         ASSERT_EQ(s.Fails().size(), 1u);
         EXPECT_EQ(s.Fails()[0].type, TycoonGameFailType::Drop);
         EXPECT_EQ(s.Fails()[0].dropType, s.t.discard[0]);
       }},
      {"below the bowl threshold every place in use holds a bowl, silently", {},
       [](PlateStage& s) {
         for (int side = 0; side < 2; ++side) {
           EXPECT_FALSE(s.Find(s.BowlSource(side))) << "bowl sources hidden";
           // The stage has two places a side in use while the scene holds more, which is why index
           // 2 can be asked below.
           ASSERT_EQ(s.controller->usePlaces[side].size(), 2u);
           for (PlateServingPlace* place : s.controller->usePlaces[side]) EXPECT_TRUE(place->SetBowl);
           EXPECT_FALSE(s.Place(side, 2).SetBowl) << "a place out of use gets none";
         }
         EXPECT_EQ(Played("Sounds/Chapter02/put_bowl"), 0u);
       }},
      {"from the threshold bowls come by touch with the sound", StageOptions().Index(-1),
       [](PlateStage& s) {
         EXPECT_FALSE(s.Place(0, 0).SetBowl);
         ASSERT_TRUE(s.Tap(s.BowlSource(0)));
         EXPECT_TRUE(s.Place(0, 0).SetBowl);
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|0|0");
         EXPECT_EQ(Played("Sounds/Chapter02/put_bowl"), 1u);
         ASSERT_TRUE(s.Tap(s.BowlSource(0)));
         // The first tap filled place 0, the second fills place 1 and this third one finds no free
         // place in use, so the sound count stays at 2.
         ASSERT_TRUE(s.Tap(s.BowlSource(0)));
         EXPECT_TRUE(s.Place(0, 1).SetBowl);
         EXPECT_FALSE(s.Place(0, 2).SetBowl) << "only the places in use";
         EXPECT_EQ(Played("Sounds/Chapter02/put_bowl"), 2u);
         // Food without a bowl is taken by no place.
         s.CookDone(1);
         ASSERT_TRUE(s.Tap(s.CookerItem(1, 0)));
         EXPECT_TRUE(Busy(s.Cooker(1, 0)));
         // No bowl was put on this side, so its text is still empty and not 0|1|0|0.
         EXPECT_TRUE(s.Plate(1, 0).Data.empty());
         // A delivered plate leaves its place empty, bowl included.
         ASSERT_TRUE(s.CustomerWaits());
         s.CookDone(0);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         ASSERT_TRUE(s.Tap(s.DecoSource(0)));
         ASSERT_TRUE(s.Tap(s.PlatePath(0, 0)));
         EXPECT_TRUE(s.FirstOrderDelivered());
         // Below the threshold the same delivery leaves 1|1|0|0, because the bowl comes back by
         // itself there.
         EXPECT_TRUE(s.Plate(0, 0).Data.empty());
         EXPECT_FALSE(s.Place(0, 0).SetBowl);
       }},
      {"done food goes to the first place without a main dish, the side dish to the first with one", {},
       [](PlateStage& s) {
         s.CookDone(0);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         // The first cooker is empty again, so the second portion cooks on it too. Place 0 already
         // has its main dish, which sends this portion to place 1.
         s.CookDone(0);
         ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
         EXPECT_EQ(s.Plate(0, 1).Data, "1|1|1|0");
         ASSERT_TRUE(s.Tap(s.DecoSource(0)));
         EXPECT_EQ(s.Plate(0, 0).Data, "1|1|1|1");
         EXPECT_EQ(s.Plate(0, 1).Data, "1|1|1|0");
         ASSERT_TRUE(s.Tap(s.DecoSource(0)));
         EXPECT_EQ(s.Plate(0, 1).Data, "1|1|1|1");
       }},
      {"a side dish with no fitting plate: the second touch within 0.5 s only clears its record", {},
       [](PlateStage& s) {
         ASSERT_TRUE(s.Tap(s.DecoSource(1)));
         // The place has a bowl but no main dish, so it refuses the side dish and the record of
         // the touch stays behind until a second touch.
         ASSERT_EQ(s.controller->gameInfoList.size(), 1u);
         ASSERT_TRUE(s.Tap(s.DecoSource(1)));
         EXPECT_TRUE(s.controller->gameInfoList.empty());
         EXPECT_EQ(s.Plate(1, 0).Data, "0|1|0|0");
         EXPECT_TRUE(s.Fails().empty());
       }},
      {"the drink and the extra go to the customers", StageOptions().Sequence("0~5_6_0_60_1-1~60"),
       [](PlateStage& s) {
         ASSERT_TRUE(s.CustomerWaits());
         const std::string drink = s.t.game == TycoonGameType::CookGame ? "WaterCreator" : "IceCreator";
         const std::string extra = s.t.game == TycoonGameType::CookGame ? "CookieCreator" : "CoffeeCreator";
         ASSERT_TRUE(s.Tap(extra));
         // The extra takes 2 s from the tap on its maker, so it is ready by now. The drink needs
         // no starting tap.
         s.kit.Run(3);
         ASSERT_TRUE(s.Tap(drink + "/Item0"));
         ASSERT_TRUE(s.Tap(extra + "/Item0"));
         const Kit::CustomerView view = s.kit.Customer(0);
         EXPECT_EQ(view.delivered, (std::vector<bool>{true, true}));
       }},
  };
  for (const PlateChapterTable* chapter : kChapters) {
    for (const Scenario& scenario : scenarios) {
      SCOPED_TRACE(ChapterName(*chapter) + ": " + scenario.name);
      StageOptions options = scenario.options;
      // Both chapters share the scenario but not necessarily the threshold, so the index is
      // settled here on a copy of the options.
      if (options.stageIndex < 0) options.stageIndex = chapter->bowlThreshold;
      PlateStage stage(*chapter, options);
      ASSERT_TRUE(stage.entered && stage.controller);
      ASSERT_TRUE(stage.Start());
      // Sounds from entering and starting the stage would otherwise count towards the scenario's
      // totals.
      engine::AudioSystem::Recorder().Clear();
      scenario.play(stage);
    }
  }
}

// ---- A serving place's answers, asked directly.

TEST(TycoonPlateStations, APlaceAnswersByWhatItHoldsAndDrawsItsOwnSideDish) {
  for (const PlateChapterTable* chapter : kChapters) {
    SCOPED_TRACE(ChapterName(*chapter));
    // At the threshold the places start without a bowl, so the first bowl offered below is the one
    // that sets the look.
    PlateStage s(*chapter, StageOptions().Index(chapter->bowlThreshold));
    ASSERT_TRUE(s.entered && s.Start());
    PlateServingPlace& place = s.Place(0, 0);
    std::vector<int> answers;
    auto offer = [&](TycoonCompleteItemType type, const std::string& data) {
      // The answers are compared without running a frame, so the place has to call back within
      // Receive itself.
      place.Receive(type, data, [&](int answer) { answers.push_back(answer); });
    };
    offer(chapter->bowl, "2");
    EXPECT_EQ(place.childItem->bowlPicture.Look(), 2) << "the bowl's look comes in its text";
    offer(chapter->raw, "1|0");  // still cooking
    offer(chapter->raw, "1|2");  // burnt
    // The first number is the side and the second the cooking level, so 1|1 is done food of the
    // first side and the first food the place accepts.
    offer(chapter->raw, "1|1");
    offer(chapter->raw, "1|1");  // a second main dish
    // The second side's text: the place still draws its own side's side dish.
    offer(chapter->decoration, "0|0");
    offer(chapter->decoration, "1|0");
    offer(chapter->bowl, "0");  // a bowl is never refused
    // 0 means taken, 1 refused and 2 refused as burnt. The first bowl gives 0, raw food 1, burnt
    // food 2, done food 0, a second main dish 1, the side dish 0, a second side dish 1 and the new
    // bowl 0.
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 2, 0, 1, 0, 1, 0}));
    EXPECT_EQ(place.childItem->decorationPicture.Look(), TycoonCV::UpgradeItemSpriteIndex(chapter->sideDish[0]));
    EXPECT_EQ(place.childItem->Data, "1|1|0|0") << "the new bowl cleared the plate's food";
  }
}

// ---- The cookers' own look and the boosters.

// Whether the cooker's own look (the pan or pot, the iron or griddle) is shown.
bool CookerShown(PlateCooker& cooker) {
  // A cooker that is not a cooking-chapter one is cast by reference, so a cooker of neither class
  // throws instead of passing as hidden.
  if (auto* food = dynamic_cast<FoodGame_RawmaterialProcessor*>(&cooker)) return food->Go_Frypan->activeSelf();
  return dynamic_cast<DessertGame_RawmaterialProcessor&>(cooker).Cooker->gameObject()->activeSelf();
}

// Cooking-chapter cookers give an empty list, so the last entry may be read in the dessert chapter
// alone.
std::vector<std::string> CookerTriggers(PlateCooker& cooker) {
  if (auto* dessert = dynamic_cast<DessertGame_RawmaterialProcessor*>(&cooker)) return dessert->Cooker->triggerHistory();
  return {};
}

// Each block has its own scope, so one stage is gone before the next is built. The boosters are
// static flags that outlive a stage and are put back by hand at the end of their block.
TEST(TycoonPlateStations, ACookerShowsItsLookAndEffectAndTheBoostersChangeItsRoutine) {
  for (const PlateChapterTable* chapter : kChapters) {
    SCOPED_TRACE(ChapterName(*chapter));
    const bool dessert = !IsCooking(*chapter);
    {
      PlateStage s(*chapter);
      ASSERT_TRUE(s.entered && s.Start());
      PlateCooker& cooker = s.Cooker(0, 0);
      EXPECT_TRUE(CookerShown(cooker));
      EXPECT_FALSE(CookerShown(s.Cooker(0, 2))) << "a cooker out of use";
      EXPECT_FALSE(cooker.Anim_Effect->gameObject()->activeSelf());
      engine::AudioSystem::Recorder().Clear();
      ASSERT_TRUE(s.Tap(s.Source(0)));
      EXPECT_EQ(Played(chapter->cookSound[0]), 1u);
      EXPECT_TRUE(cooker.Anim_Effect->gameObject()->activeSelf());
      // The whole history is compared, so a second trigger for the same start would fail here as
      // well.
      EXPECT_EQ(cooker.Anim_Effect->triggerHistory(), std::vector<std::string>{"0"});
      if (dessert) {
        EXPECT_EQ(CookerTriggers(cooker).back(), "cooking");
      }
      s.kit.Run(3.1);
      if (dessert) {
        EXPECT_EQ(CookerTriggers(cooker).back(), "stop") << "done";
      }
      ASSERT_TRUE(s.Tap(s.CookerItem(0, 0)));
      EXPECT_FALSE(cooker.Anim_Effect->gameObject()->activeSelf()) << "the food left";
      EXPECT_TRUE(CookerShown(cooker));
    }
    {
      // Burnt food plays the shared burnt-item tutorial in the cooking chapter only.
      PlateStage s(*chapter);
      ASSERT_TRUE(s.entered);
      // The overlay is put in place before the stage starts, so it is there to take the tutorial
      // when the food burns.
      auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
      ASSERT_TRUE(s.Start());
      Burn(s);
      EXPECT_EQ(overlay->DoingTutorial, !dessert);
    }
    {
      PlateStage s(*chapter, StageOptions().Fail(3));
      TycoonGameInformation::IsUseBrokenImmunityItem = true;
      ASSERT_TRUE(s.entered && s.Start());
      Burn(s);
      // Burn has waited past the over time, so without the booster this would be level 2 and the
      // Broken stage would have failed.
      EXPECT_EQ(s.Cooker(0, 0).MaterialLevel(), 1) << "NotBreak: done food does not burn";
      EXPECT_TRUE(s.Fails().empty());
      TycoonGameInformation::IsUseBrokenImmunityItem = false;
    }
    {
      PlateStage s(*chapter);
      TycoonGameInformation::IsUseImmediatelyCreateItem = true;
      ASSERT_TRUE(s.entered && s.Start());
      ASSERT_TRUE(s.Tap(s.Source(0)));
      // A normal cook needs 3 s, so done food after 0.1 s can only come from the booster.
      s.kit.Run(0.1);
      EXPECT_EQ(s.Cooker(0, 0).MaterialLevel(), 1) << "made at once";
      const std::vector<std::string> triggers = CookerTriggers(s.Cooker(0, 0));
      EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "cooking"), 0);
      TycoonGameInformation::IsUseImmediatelyCreateItem = false;
    }
  }
}

// ---- The cooking chapter's guide pointer.

struct GuideCase {
  const char* name;
  StageOptions options;
  std::function<void(PlateStage&)> before;
  std::function<void(PlateStage&)> touch;
  // The pointed spot: a station kind and index; None for no pointer.
  TycoonObjectType type;
  int index;
};

engine::GameObject* GuideHand(PlateStage& s) { return s.kit.session()->guideManager->guideObject; }

TEST(TycoonPlateStations, TheCookingGuidePointsAtWhatARelayLacksAndTheDessertGuideDoesNot) {
  using T = TycoonObjectType;
  // An empty std::function throws when called, so a case with nothing to prepare passes this
  // instead.
  const auto none = [](PlateStage&) {};
  // The target is the nearest thing that can help: a pan whose meat can still be plated, else the
  // first pan if all are burnt, else the source when nothing is cooking. With food ready but no
  // bowl out, it is the bowl source.
  const std::vector<GuideCase> cases = {
      {"broccoli with no meat anywhere points at the meat source", {}, none,
       [](PlateStage& s) { s.Tap(s.DecoSource(0)); }, T::COOK_meatCreator, 0},
      {"broccoli while the second cooker fries points at it", {},
       [](PlateStage& s) {
         s.Cooker(0, 0).Processing(0);
         // This covers 3 s of cooking, the over time and 0.2 s more. The burnt meat still occupies
         // the first pan, so the next tap on the source starts the second one, which is why index
         // 1 is expected.
         s.kit.Run(TycoonCV::GetOverTime(T::COOK_meatCreator) + 3.2);  // the first pan's meat burns
         s.Tap(s.Source(0));
       },
       [](PlateStage& s) { s.Tap(s.DecoSource(0)); }, T::COOK_meat, 1},
      {"broccoli with every pan burnt points at the first pan", {},
       [](PlateStage& s) {
         s.Tap(s.Source(0));
         // Two taps fill both pans in use and both burn during the wait, so no pan holds meat
         // worth waiting for.
         s.Tap(s.Source(0));
         s.kit.Run(TycoonCV::GetOverTime(T::COOK_meatCreator) + 3.2);
       },
       [](PlateStage& s) { s.Tap(s.DecoSource(0)); }, T::COOK_meat, 0},
      {"a carrot while only meat plates exist goes to the potato side", {},
       [](PlateStage& s) {
         s.CookDone(0);
         s.Tap(s.CookerItem(0, 0));
       },
       [](PlateStage& s) { s.Tap(s.DecoSource(1)); }, T::COOK_potatoCreator, 0},
      {"done meat with no bowl on any place points at the bowl source", StageOptions().Index(35),
       [](PlateStage& s) { s.CookDone(0); }, [](PlateStage& s) { s.Tap(s.CookerItem(0, 0)); }, T::COOK_meat_bowl, 0},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlateStage stage(PlateChapterTable::Cooking(), c.options);
    ASSERT_TRUE(stage.entered && stage.Start());
    c.before(stage);
    // The preparation may have raised a pointer of its own; with it gone, a visible one must come
    // from the touch.
    stage.kit.session()->GuideOff();
    c.touch(stage);
    engine::GameObject* hand = GuideHand(stage);
    ASSERT_TRUE(hand && hand->activeSelf());
    const TycoonGameGuideManager& guide = *stage.kit.session()->guideManager;
    engine::Transform* expected = nullptr;
    // If several targets share a type and index, the first in the list is the one compared.
    for (const GuideTargetObject& target : guide.guideTargets)
      if (target.type == c.type && target.index == c.index && !expected) expected = target.target;
    ASSERT_TRUE(expected);
    EXPECT_NEAR(hand->transform()->position().x, expected->position().x, 0.01);
    EXPECT_NEAR(hand->transform()->position().y, expected->position().y, 0.01);
    // Starting a cooker puts the pointer away.
    stage.Tap(stage.Source(1));
    // No case puts anything on the second side's cookers, so the tap on that source is sure to
    // find an idle one.
    EXPECT_FALSE(hand->activeSelf());
  }
  // The same touches in the dessert chapter show nothing.
  PlateStage dessert(PlateChapterTable::Dessert(), StageOptions().Index(35));
  ASSERT_TRUE(dessert.entered && dessert.Start());
  dessert.Tap(dessert.DecoSource(0));
  dessert.CookDone(0);
  dessert.Tap(dessert.CookerItem(0, 0));
  engine::GameObject* hand = GuideHand(dessert);
  // The dessert chapter may never have made a pointer object, so a missing one is as good as a
  // hidden one.
  EXPECT_TRUE(!hand || !hand->activeSelf());
}

// ---- Which stations a stage uses.

TEST(TycoonPlateStations, AClosedSideIsHiddenAndSwitchedOffWhateverItsAmounts) {
  for (const PlateChapterTable* chapter : kChapters) {
    SCOPED_TRACE(ChapterName(*chapter));
    StageOptions options;
    // The second side opens at stage index 5; its side dish and the extra are open.
    options.openLevel = Rows({{chapter->source[1], 5}});
    // The stage has index 0, below the 5 in this row, so the second side is closed although its
    // amounts still say two cookers and two places.
    PlateStage stage(*chapter, options);
    ASSERT_TRUE(stage.entered && stage.Start());
    // Find returns nothing for a hidden object, so this means hidden and not that the scene lacks
    // the source.
    EXPECT_FALSE(stage.Find(stage.Source(1)));
    EXPECT_TRUE(stage.Find(stage.DecoSource(1))) << "its own flag";
    EXPECT_TRUE(stage.controller->useCookers[1].empty());
    EXPECT_TRUE(stage.controller->usePlaces[1].empty());
    EXPECT_FALSE(stage.Place(1, 0).SetBowl);
    ASSERT_EQ(stage.controller->useCookers[0].size(), 2u);
    EXPECT_TRUE(stage.Find(stage.Source(0)));
    // Its cookers are off: the controller's own call to start one does nothing.
    stage.controller->SetCooker(chapter->source[1]);
    // The loop goes over every cooker placed on the side, because the list of those in use is
    // empty and would check nothing.
    for (PlateCooker* cooker : stage.controller->cookers[1]) EXPECT_FALSE(cooker->IsExpsure());
  }
}

TEST(TycoonPlateStations, AnAmountAboveTheStationsPlacedUsesThosePresentWithOneLogLine) {
  StageOptions options;
  // The scene has three cookers a side, so an amount of 5 is cut down to 3 on both sides.
  options.cookers = 5;
  PlateStage stage(PlateChapterTable::Cooking(), options);
  ASSERT_TRUE(stage.entered && stage.Start());
  EXPECT_EQ(stage.controller->useCookers[0].size(), 3u);
  EXPECT_EQ(stage.controller->useCookers[1].size(), 3u);
  // Three taps fill the three cookers and the fourth finds none idle. The last cooker being busy
  // shows that it really is in use.
  for (int i = 0; i < 4; ++i) stage.Tap(stage.Source(0));
  EXPECT_TRUE(stage.Cooker(0, 2).IsExpsure());
  int lines = 0;
  // Each matching line adds one. Both sides ask for too many cookers, hence two lines in total.
  for (const auto& line : stage.kit.harness().Logs()) lines += line.text.find("the scene holds") != std::string::npos;
  EXPECT_EQ(lines, 2) << "one line a side";
}

TEST(TycoonPlateStations, TheBowlPlaceSpotlightsFrameTheSecondPlaceOfTheirSide) {
  PlateStage stage(PlateChapterTable::Cooking());
  ASSERT_TRUE(stage.entered);
  const TycoonGameUIManager& screen = *stage.kit.session()->uiManager;
  const engine::Vec3 meat = screen.MaskPos(TycoonGameFailType::Drop, TycoonGameObjectTypeForDrop::SettingPlaceMeat_Chapter2);
  const engine::Vec3 potato =
      screen.MaskPos(TycoonGameFailType::Drop, TycoonGameObjectTypeForDrop::SettingPlacePotato_Chapter2);
  // Index 1 is the second place of the side. The spotlight must follow the place as it stands in
  // the scene, so its position is read from there and not written as a number.
  EXPECT_FLOAT_EQ(meat.x, stage.Place(0, 1).transform()->position().x);
  EXPECT_FLOAT_EQ(meat.y, stage.Place(0, 1).transform()->position().y);
  EXPECT_FLOAT_EQ(potato.x, stage.Place(1, 1).transform()->position().x);
}

}  // namespace
