// The station bases on a test chapter entered through the tycoon kit: taps through the controller's
// camera, the relay conversation, creators and the cooker over simulated time, the chapter tutorial
// framework through the real overlay, and a whole played run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "shell/CircleProgressBar.h"
#include "shell/Localization.h"
#include "shell/OneShot_Audio.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialWarningMsg.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/tycoon/TycoonStationsChapter.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using Kit = test::TycoonSessionKit;
using namespace stations_test;

// The test chapter entered on stage 0 (fail column as given) with its balance rows.
struct Chapter {
  explicit Chapter(int failColumn = 0, std::string sequence = "0~5_0_0_60_1-1~30") {
    // Tables, stage file and player are all put in place before Enter builds the scene from them.
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", kAmountTable);
    // Sub-stage B of a score stage: the session picks no tutorial of its own.
    kit.StageFile(0, 1, Kit::Stage().Chapter(1).FailColumn(failColumn).Limit(120).Sequence(std::move(sequence)));
    kit.Player(0);
    entered = kit.Enter(0, 1, Kit::EnterOptions().Description(Description()));
    // Null if the session built another controller class. Most helpers below go through it, so a
    // test checks entered before using them.
    controller = dynamic_cast<TestController*>(kit.session()->controller);
  }
  // Both booster flags are static; left set, they would change how the next chapter's stations
  // behave.
  ~Chapter() { TycoonGameInformation::IsUseBrokenImmunityItem = TycoonGameInformation::IsUseImmediatelyCreateItem = false; }
  bool Start() { return kit.Start(); }
  engine::Vec3 Screen(engine::Vec3 world) const { return controller->myCam->WorldToScreenPoint(world); }
  engine::Vec3 Screen(const std::string& name) { return Screen(kit.harness().Find("TycoonGame/" + name)->transform()->position()); }
  // A touch ending this frame at a screen point.
  void Lift(int finger, engine::Vec3 screen) { engine::Input::InjectTouch(finger, {screen.x, screen.y}, engine::TouchPhase::Ended); }
  // ASSERT_TRUE in a helper returns from the helper alone: a missed tap marks the test as failed,
  // but the test runs on.
  void Tap(const std::string& name) { ASSERT_TRUE(kit.Tap("TycoonGame/" + name)) << name; }
  TestCooker& Oven() { return *controller->Cooker(); }
  TestPlace& Plate() { return *controller->Place(); }
  // Dereferences the lookup at once, so the name must be one that Description gives a creator.
  TycoonGameObjectCreator& Creator(const std::string& name) { return *TestController::Named<TycoonGameObjectCreator>(name); }
  // A reference to the session's own list, so each call sees the failures up to that moment.
  std::vector<TycoonGameManager::FailCall>& Fails() { return kit.session()->failCalls; }

  Kit kit;
  bool entered = false;
  TestController* controller = nullptr;
};

// The box is 10 deep, so two of them 20 apart along z do not touch and one is plainly in front of
// the other.
engine::GameObject* Box(const char* name, int layer, engine::Vec3 at) {
  auto* object = engine::GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(at);
  object->AddComponent<engine::BoxCollider>()->SetSize({80, 80, 10});
  return object;
}

// ---- Taps.

TEST(TycoonStationsTaps, ReadyOverCompleteOverAnythingAndTheStatesThatRefuseTaps) {
  enum class Do { One, Two, Mouse, Three };
  struct Case {
    const char* name;
    Do action;
    engine::Vec3 world;
    // Runs after the stage has started and just before the touch, to put the chapter into the
    // state under test.
    std::function<void(Chapter&)> state;
    std::vector<std::string> hits;
  };
  const engine::Vec3 overlap{0, 150, 0}, completeOnly{200, 150, 0}, normalOnly{400, 150, 0}, miss{-300, 250, 0};
  const auto none = [](Chapter&) {};
  const std::vector<Case> cases = {
      {"ready in front of complete", Do::One, overlap, none, {"ready:ReadyBox"}},
      {"complete alone", Do::One, completeOnly, none, {"complete:CompleteBox"}},
      {"anything else", Do::One, normalOnly, none, {"normal:NormalBox"}},
      {"a miss", Do::One, miss, none, {}},
      {"two touches in one frame, in touch order", Do::Two, overlap, none, {"complete:CompleteBox", "ready:ReadyBox"}},
      {"the mouse with no touch", Do::Mouse, normalOnly, none, {"normal:NormalBox"}},
      {"three touches", Do::Three, overlap, none, {}},
      {"paused", Do::One, overlap, [](Chapter& c) { c.kit.session()->ManagerPause(true); }, {}},
      {"a chapter tutorial runs", Do::One, overlap, [](Chapter&) { TycoonGameTutorialManager::Instance()->IsTutorial = true; }, {}},
      {"after the game ended", Do::One, overlap, [](Chapter& c) { c.controller->GameEnd(); }, {}},
      {"before the game started", Do::One, overlap, [](Chapter& c) { c.controller->IsValidController = false; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter;
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    Box("ReadyBox", engine::Layers::TycoonReady, overlap);
    // Same spot on screen as the ready box but 20 further back, so one touch meets both and only
    // the ready one may answer.
    Box("CompleteBox", engine::Layers::TycoonComplete, overlap + engine::Vec3{0, 0, 20});
    Box("CompleteBox", engine::Layers::TycoonComplete, completeOnly);
    Box("NormalBox", engine::Layers::Default, normalOnly);
    chapter.kit.harness().Step();
    c.state(chapter);
    // Cleared after the state change, so the list holds nothing but what the touch below causes.
    chapter.controller->hits.clear();
    const engine::Vec3 at = chapter.Screen(c.world);
    switch (c.action) {
      case Do::One: chapter.Lift(0, at); break;
      case Do::Two:
        // The finger on the complete box goes first, so the expected order, complete and then
        // ready, shows that touch order counts and not the layer.
        chapter.Lift(0, chapter.Screen(completeOnly));
        chapter.Lift(1, at);
        break;
      case Do::Mouse: engine::Input::InjectMouseButton(0, true, {at.x, at.y}); break;
      case Do::Three:
        // The point is one where a single touch would hit, so an empty list can only come from the
        // number of fingers.
        for (int finger = 0; finger < 3; ++finger) chapter.Lift(finger, at);
        break;
    }
    // Injected input waits for a frame; this is the one in which the controller handles it.
    chapter.kit.harness().Step();
    EXPECT_EQ(chapter.controller->hits, c.hits);
  }
}

TEST(TycoonStationsTaps, TheRecordOfATargetIsReusedWithItsNewTypeAndDataAndKeepsItsDiscardState) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  TycoonCompleteItemInfo& first = chapter.controller->CreateItemInfo(TycoonCompleteItemType::Water_chapter2, "w", a);
  // The first ValidDrop says no and arms the discard. This arming is the state that must survive
  // when the record gets a new type and text.
  EXPECT_FALSE(first.ValidDrop());
  TycoonCompleteItemInfo& again =
      chapter.controller->CreateItemInfo(TycoonCompleteItemType::SettingItem_chapter2, "bowl", a);
  // Records are kept per target object, so the same object gives the same address back and the
  // first reference stays usable.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.type, TycoonCompleteItemType::SettingItem_chapter2);
  EXPECT_EQ(again.data, "bowl");
  EXPECT_TRUE(again.IsDropReady) << "the armed discard stays";
  // Another target gets a record of its own, although its type and text are those the first one
  // began with.
  chapter.controller->CreateItemInfo(TycoonCompleteItemType::Water_chapter2, "w", b);
  EXPECT_EQ(chapter.controller->gameInfoList.size(), 2u);
}

// ---- The relay conversation.

// Meat cooked on the oven, ready to be tapped.
void CookMeat(Chapter& chapter) {
  chapter.Tap("MeatSource");
  // The oven takes 3 s, and the extra 0.1 s carries the run safely past the change to level 1.
  chapter.kit.Run(3.1);
  ASSERT_EQ(chapter.Oven().level, 1);
}

TEST(TycoonStationsRelay, APlaceAnsweringTakenRefusedAndNotUsableAndTheTransitListAfterEach) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  CookMeat(chapter);
  // The answers are scripted so that one piece of good meat can be refused and found useless in
  // turn, which the plate's own rule would not do.
  chapter.Plate().scriptedAnswer = 1;
  chapter.Tap("Oven/Item0");
  EXPECT_TRUE(chapter.Oven().IsExpsure()) << "refused: the meat stays on the oven";
  EXPECT_EQ(chapter.controller->gameInfoList.size(), 1u);

  chapter.Plate().scriptedAnswer = 2;
  // Longer than the 0.5 s discard window, so the next tap stands alone as a first touch.
  chapter.kit.Run(0.6);
  chapter.Tap("Oven/Item0");
  EXPECT_TRUE(chapter.Oven().IsExpsure()) << "not usable, first touch: the discard is armed";
  EXPECT_EQ(chapter.controller->gameInfoList.size(), 1u);
  // Follows with no run in between, well inside the 0.5 s window, so ValidDrop agrees this time.
  chapter.Tap("Oven/Item0");
  EXPECT_FALSE(chapter.Oven().IsExpsure()) << "a second touch within 0.5 s throws it away";
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  EXPECT_TRUE(chapter.Fails().empty()) << "a stage without the Drop failure only sounds";

  // Possible only because the discard freed the oven; while meat lies on it a new piece is
  // ignored.
  CookMeat(chapter);
  chapter.Plate().scriptedAnswer = 0;
  chapter.Tap("Oven/Item0");
  EXPECT_FALSE(chapter.Oven().IsExpsure()) << "taken: the oven is free";
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  EXPECT_EQ(chapter.Plate().Item->Data, MeatBowlData());
  // Four taps on the meat, four answers. The discard needed two of them, so 2 appears twice.
  EXPECT_EQ(chapter.Plate().answers, (std::vector<int>{1, 2, 2, 0}));
}

TEST(TycoonStationsRelay, ThrowingAnItemAwayFailsADropStageOnlyWhileTheGameRuns) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "not started");
    Chapter chapter(/*Drop*/ 2);
    ASSERT_TRUE(chapter.entered);
    if (running) {
      ASSERT_TRUE(chapter.Start());
    }
    // The plate is filled by hand and the item thrown away directly, without controller or tap, so
    // the same steps work before the stage has started.
    chapter.Plate().Item->Data = MeatBowlData();
    chapter.Plate().Item->DeleteCallback(TycoonGameObjectTypeForDrop::SettingPlaceMeat_Chapter2);
    EXPECT_TRUE(chapter.Plate().Item->Data.empty()) << "the place is reset either way";
    // The reset does not depend on the game, but the failure does: one call while it runs, none
    // before it starts.
    ASSERT_EQ(chapter.Fails().size(), running ? 1u : 0u);
    if (running) {
      EXPECT_EQ(chapter.Fails()[0].dropType, TycoonGameObjectTypeForDrop::SettingPlaceMeat_Chapter2);
    }
  }
}

TEST(TycoonStationsRelay, CustomersTakeTheMatchingItemAndRefuseAnother) {
  // The sequence differs from the default in its 1 where that has 5, and the customer it brings
  // wants the meat bowl and not water.
  Chapter chapter(0, "0~1_0_0_60_1-1~30");
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  // A customer counts as in use while still walking in, so the wait also asks that the walk is
  // over.
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return chapter.kit.CustomersInUse() == 1 && !chapter.kit.Customer(0).walking; }, 15));
  // Water is not what the customer asked for.
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return chapter.Creator("Water").ExposureItems.size() == 2; }, 6));
  // A new item cannot be tapped during its flight of about half a second; 0.6 s lets the last one
  // land.
  chapter.kit.Run(0.6);
  chapter.Tap("Water/Item0");
  EXPECT_EQ(chapter.controller->gameInfoList.size(), 1u) << "refused: the record stays";
  EXPECT_EQ(chapter.Creator("Water").ExposureItems.size(), 2u);

  CookMeat(chapter);
  // The meat takes two taps to reach the customer: from the oven to the plate, then as a bowl from
  // the plate.
  chapter.Tap("Oven/Item0");
  chapter.Tap("Plate/Item");
  EXPECT_TRUE(chapter.Plate().Item->Data.empty()) << "the customer took the bowl";
  // The meat and the bowl each had a record, and both went when they were taken.
  EXPECT_EQ(chapter.controller->gameInfoList.size(), 1u) << "only the refused water is left";
}

// ---- Creators.

TEST(TycoonStationsCreators, ProductionOverSimulatedTime) {
  struct Case {
    const char* name;
    int failColumn;
    // Called after the chapter is entered and before it starts, so the flag is already set when
    // the first production begins.
    std::function<void()> boosters;
    std::function<void(Chapter&)> play;
  };
  const auto none = [] {};
  const std::vector<Case> cases = {
      {"automatic, capped at two of three slots, refills when one is taken", 0, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& water = c.Creator("Water");
         // One run takes 2 s, so 2.1 s shows one item and 4.2 s two.
         c.kit.Run(2.1);
         EXPECT_EQ(water.ExposureItems.size(), 1u);
         c.kit.Run(2.1);
         EXPECT_EQ(water.ExposureItems.size(), 2u);
         // Time for two more runs; the third slot stays empty because the amount table says 2.
         c.kit.Run(5);
         EXPECT_EQ(water.ExposureItems.size(), 2u) << "the cap";
         EXPECT_FALSE(water.TryingToCoroutine);
         // Called directly in place of a customer; the new run must begin within this very call.
         water.Items[0]->ReceiveSuccessCallback();
         EXPECT_TRUE(water.TryingToCoroutine) << "taking one starts a run";
       }},
      {"made by a tap: a tap starts it, it fills to its cap, a taken item is not replaced without a tap", 0, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& cookies = c.Creator("Cookies");
         c.kit.Run(3);
         EXPECT_TRUE(cookies.ExposureItems.empty()) << "nothing without a tap";
         // One tap is enough for both items: the creator goes on by itself until the cap of 2 is
         // reached.
         c.Tap("Cookies");
         c.kit.Run(2.1);
         EXPECT_EQ(cookies.ExposureItems.size(), 1u);
         c.kit.Run(2.1);
         EXPECT_EQ(cookies.ExposureItems.size(), 2u);
         // Taking an item leaves room under the cap, yet unlike the water creator this one waits
         // for the next tap.
         cookies.ExposureItems[0]->ReceiveSuccessCallback();
         c.kit.Run(3);
         EXPECT_EQ(cookies.ExposureItems.size(), 1u) << "no refill of its own";
         c.Tap("Cookies");
         c.kit.Run(2.1);
         EXPECT_EQ(cookies.ExposureItems.size(), 2u);
       }},
      {"all at once: one run fills every free slot up to the cap", 0, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& cookies = c.Creator("Cookies");
         // Set before the tap, so that the run it starts fills both slots after 2 s and not after
         // 4.
         cookies.ExposureAllMode = true;
         c.Tap("Cookies");
         c.kit.Run(2.1);
         EXPECT_EQ(cookies.ExposureItems.size(), 2u);
         EXPECT_FALSE(cookies.TryingToCoroutine) << "full: no further run";
       }},
      {"processing, taken in time", 0, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& jug = c.Creator("Jug");
         c.Tap("Jug");
         c.kit.Run(2.1);
         EXPECT_EQ(jug.creatingLevel, 1);
         EXPECT_TRUE(jug.IsValidUserTouch);
         // The same object takes both taps: the first started the jug, and this one, at level 1,
         // takes the finished item out.
         c.Tap("Jug");
         c.kit.Run(0.1);
         EXPECT_EQ(jug.ExposureItems.size(), 1u);
         EXPECT_FALSE(jug.IsBroken);
         EXPECT_TRUE(c.Fails().empty());
       }},
      {"burnt in a Broken stage fails it; the next taps clear it and start anew", 3, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& jug = c.Creator("Jug");
         c.Tap("Jug");
         // Ready at 2 s and burnt WaterpotOverTime later; the two margins of 0.1 s carry the run
         // past both changes.
         c.kit.Run(2.1 + TycoonCV::WaterpotOverTime + 0.1);
         EXPECT_TRUE(jug.IsBroken);
         EXPECT_TRUE(jug.ExposureItems.empty());
         ASSERT_EQ(c.Fails().size(), 1u);
         EXPECT_EQ(c.Fails()[0].type, TycoonGameFailType::Broken);
         EXPECT_EQ(c.Fails()[0].dropType, TycoonGameObjectTypeForDrop::Water_Chapter3);
         // A burnt jug needs two taps, and IsBroken is checked only after the second.
         c.Tap("Jug");
         EXPECT_FALSE(jug.TryingToCoroutine) << "the first tap only clears the burnt item";
         c.Tap("Jug");
         EXPECT_TRUE(jug.TryingToCoroutine);
         EXPECT_FALSE(jug.IsBroken);
       }},
      {"under NotBreak it waits for the tap and never burns", 3,
       [] { TycoonGameInformation::IsUseBrokenImmunityItem = true; },
       [](Chapter& c) {
         TycoonGameObjectCreator& jug = c.Creator("Jug");
         c.Tap("Jug");
         // A full second past the moment at which the jug burnt in the case before, in the same
         // kind of stage.
         c.kit.Run(2.1 + TycoonCV::WaterpotOverTime + 1);
         EXPECT_FALSE(jug.IsBroken);
         EXPECT_TRUE(jug.IsValidUserTouch);
         EXPECT_TRUE(c.Fails().empty());
         c.Tap("Jug");
         EXPECT_EQ(jug.ExposureItems.size(), 1u);
       }},
      {"under ImmediatelyCreate the slots fill at once without a bar", 0,
       [] { TycoonGameInformation::IsUseImmediatelyCreateItem = true; },
       [](Chapter& c) {
         TycoonGameObjectCreator& water = c.Creator("Water");
         // A single frame is enough here, where the normal creator would need two runs of 2 s.
         c.kit.harness().Step();
         EXPECT_EQ(water.ExposureItems.size(), 2u);
         EXPECT_FALSE(water.ReadyProgressBar->gameObject()->activeSelf());
         EXPECT_EQ(water.Items[0]->transform()->position(), water.ItemPos[0]) << "in place, no flight";
         // No frame passes before the check, so the refill has to happen inside the callback
         // itself.
         water.Items[1]->ReceiveSuccessCallback();
         EXPECT_EQ(water.ExposureItems.size(), 2u) << "kept full";
       }},
      {"paused mid-phase stretches it and holds the bar", 0, none,
       [](Chapter& c) {
         TycoonGameObjectCreator& water = c.Creator("Water");
         c.kit.Run(1);
         c.kit.session()->ManagerPause(true);
         const float bar = water.ReadyProgressBar->Value();
         // Longer than the second still missing from the run, so an item would appear if time
         // counted while paused.
         c.kit.Run(3);
         EXPECT_FLOAT_EQ(water.ReadyProgressBar->Value(), bar);
         EXPECT_TRUE(water.ExposureItems.empty());
         c.kit.session()->ManagerPause(false);
         // Unpaused time is now 1 + 0.8 = 1.8 s, short of 2; the 0.4 s that follow make it 2.2 and
         // bring the item.
         c.kit.Run(0.8);
         EXPECT_TRUE(water.ExposureItems.empty());
         c.kit.Run(0.4);
         EXPECT_EQ(water.ExposureItems.size(), 1u);
       }},
      {"in a tutorial a processing creator stops at ready and keeps its bar", 3,
       [] {},
       [](Chapter& c) {
         TycoonGameObjectCreator& jug = c.Creator("Jug");
         TycoonGameTutorialManager::Instance()->IsTutorial = true;
         // Called directly because a tap on the station would be ignored while IsTutorial is set.
         jug.AddItem();
         c.kit.Run(2.1 + TycoonCV::WaterpotOverTime + 1);
         EXPECT_FALSE(jug.IsBroken);
         EXPECT_TRUE(c.Fails().empty());
         EXPECT_TRUE(jug.TrashProgressBar->gameObject()->activeSelf());
         // Stands in for the tap that a tutorial step would lead: it shows the item and takes the
         // bar away.
         jug.OpenToUserTouchInToturial();
         EXPECT_EQ(jug.ExposureItems.size(), 1u);
         EXPECT_FALSE(jug.TrashProgressBar->gameObject()->activeSelf());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh chapter for each case, so items, failures and booster flags start from nothing.
    Chapter chapter(c.failColumn);
    ASSERT_TRUE(chapter.entered);
    c.boosters();
    ASSERT_TRUE(chapter.Start());
    c.play(chapter);
  }
}

TEST(TycoonStationsCreators, AnItemFliesIntoItsSlotUntappableAndAnyTakenItemFreesTheFirstShown) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  TycoonGameObjectCreator& water = chapter.Creator("Water");
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return !water.ExposureItems.empty(); }, 3));
  TycoonGameCreatedObject* item = water.ExposureItems[0];
  EXPECT_FALSE(item->myCollider->enabled()) << "in flight";
  // The collider is off for the length of the flight; after 0.55 s the item has landed exactly on
  // its slot.
  chapter.kit.Run(0.55);
  EXPECT_TRUE(item->myCollider->enabled());
  EXPECT_EQ(item->transform()->position(), water.ItemPos[0]);
  chapter.kit.Run(2);
  ASSERT_EQ(water.ExposureItems.size(), 2u);
  // Takes the second entry, yet the one left has slot index 1: what was removed is entry 0. Code
  // that needs to know which item went cannot read it from this list.
  water.ExposureItems[1]->ReceiveSuccessCallback();
  ASSERT_EQ(water.ExposureItems.size(), 1u);
  EXPECT_EQ(water.ExposureItems[0]->MyIndex, 1) << "the first shown entry goes, whichever slot was taken";
}

// ---- The cooker.

TEST(TycoonStationsCooker, DoneWarningBurntAndTheLimits) {
  struct Case {
    const char* name;
    int failColumn;
    bool notBreak;
    bool tutorial;
  };
  for (const Case c : {Case{"Broken stage", 3, false, false}, Case{"NotBreak", 3, true, false},
                       Case{"in a tutorial", 3, false, true}}) {
    SCOPED_TRACE(c.name);
    Chapter chapter(c.failColumn);
    ASSERT_TRUE(chapter.entered);
    // Set before Processing, since the oven reads the flag when its cooking starts.
    TycoonGameInformation::IsUseBrokenImmunityItem = c.notBreak;
    ASSERT_TRUE(chapter.Start());
    if (c.tutorial) TycoonGameTutorialManager::Instance()->IsTutorial = true;
    TestCooker& oven = chapter.Oven();
    oven.Processing(0);
    // The oven is busy with look level 0, so this call must not start a second run.
    oven.Processing(1);
    EXPECT_EQ(oven.starts, 1) << "a second raw material is ignored";
    chapter.kit.Run(2.9);
    EXPECT_EQ(oven.level, 0);
    EXPECT_TRUE(oven.ReadyProgressBar->gameObject()->activeSelf());
    // The two runs straddle the 3 s mark: raw at 2.9 s, done at 3.1 s.
    chapter.kit.Run(0.2);
    EXPECT_EQ(oven.level, 1);
    EXPECT_TRUE(oven.Go_CompleteEffect->activeSelf());
    const bool limited = c.notBreak || c.tutorial;
    if (limited) {
      // Long enough for the food to have burnt if nothing held it at done.
      chapter.kit.Run(TycoonCV::MeatBurnTime + 1);
      EXPECT_EQ(oven.level, 1) << "stops at done";
      // Stopping at done also ends the cooking: one entry, marked as no failure.
      EXPECT_EQ(oven.ends, std::vector<bool>{false});
      EXPECT_TRUE(chapter.Fails().empty());
      continue;
    }
    EXPECT_TRUE(oven.TrashProgressBar->gameObject()->activeSelf());
    chapter.kit.Run(TycoonCV::MeatBurnTime * 0.7);
    // The bar empties from 1 to 0 over the burn time, so after 0.7 of it about 0.3 is left. The
    // tolerance takes in the 0.1 s already spent since done.
    EXPECT_NEAR(oven.TrashProgressBar->Value(), 0.3f, 0.05f);
    // At 0.9 of the burn time the food is still done, and nothing has been reported as ended.
    chapter.kit.Run(TycoonCV::MeatBurnTime * 0.2);
    EXPECT_EQ(oven.level, 1);
    EXPECT_EQ(oven.ends.size(), 0u);
    // The shares 0.7, 0.2 and 0.1 add up to the whole burn time, and the 0.1 s on top carries it
    // over the edge.
    chapter.kit.Run(TycoonCV::MeatBurnTime * 0.1 + 0.1);
    EXPECT_EQ(oven.level, 2);
    EXPECT_EQ(oven.ends, std::vector<bool>{true});
    ASSERT_EQ(chapter.Fails().size(), 1u);
    EXPECT_FALSE(oven.TrashProgressBar->gameObject()->activeSelf());
  }
}

TEST(TycoonStationsCooker, APauseStretchesThePhaseAndTakingTheFoodFreesTheCooker) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  TestCooker& oven = chapter.Oven();
  oven.Processing(0);
  chapter.kit.Run(1);
  chapter.kit.session()->ManagerPause(true);
  const float bar = oven.ReadyProgressBar->Value();
  // Five seconds would finish the cooking if paused time counted.
  chapter.kit.Run(5);
  EXPECT_FLOAT_EQ(oven.ReadyProgressBar->Value(), bar);
  EXPECT_EQ(oven.level, 0);
  chapter.kit.session()->ManagerPause(false);
  // Cooking time is 1 + 1.9 = 2.9 s, still raw; the later 0.2 s brings it to 3.1.
  chapter.kit.Run(1.9);
  EXPECT_EQ(oven.level, 0) << "the paused time is added";
  chapter.kit.Run(0.2);
  EXPECT_EQ(oven.level, 1);
  oven.targetItem->ReceiveSuccessCallback();
  EXPECT_FALSE(oven.IsExpsure());
  EXPECT_FALSE(oven.targetItem->gameObject()->activeSelf());
  // The routine notices only on a later step that its food has gone, so the end is reported after
  // a short run and not within the callback.
  chapter.kit.Run(0.1);
  EXPECT_EQ(oven.ends, std::vector<bool>{false});
  EXPECT_FALSE(oven.IsCooking());
}

TEST(TycoonStationsCooker, ItsLoopSoundPausesAndResumesWithTheStageTheBellRingsAtDoneAndTheLoopStopsAtTheEnd) {
  using Kind = engine::AudioRecord::Kind;
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  engine::AudioRecorder& audio = engine::AudioSystem::Recorder();
  // Emptied so that the counts below start at the tap and leave out sounds from entering the
  // stage.
  audio.Clear();
  chapter.Tap("MeatSource");
  EXPECT_EQ(audio.Count(Kind::Play, "Sounds/tap_common"), 1u) << "the tap on a source";
  EXPECT_EQ(audio.Count(Kind::Play, "Sounds/star_start"), 1u) << "the oven's loop";
  chapter.kit.session()->ManagerPause(true);
  chapter.kit.Run(0.5);
  // At least one, not exactly one: how often the source is told to pause is left open.
  EXPECT_GE(audio.Count(Kind::Pause, "Sounds/star_start"), 1u);
  chapter.kit.session()->ManagerPause(false);
  chapter.kit.Run(0.1);
  EXPECT_GE(audio.Count(Kind::UnPause, "Sounds/star_start"), 1u);
  // Unpaused cooking is 0.1 + 2.8 = 2.9 s, so the oven is just short of done and the bell has yet
  // to ring.
  chapter.kit.Run(2.8);
  ASSERT_EQ(chapter.Oven().level, 0) << "the paused half second is added";
  // Other stations may have rung the same bell by now, so only the increase over the next 0.2 s is
  // compared.
  const std::size_t bells = audio.Count(Kind::Play, "Sounds/bell_done_short");
  chapter.kit.Run(0.2);
  ASSERT_EQ(chapter.Oven().level, 1);
  EXPECT_EQ(audio.Count(Kind::Play, "Sounds/bell_done_short"), bells + 1) << "the bell at done";
  // Counts live sounds whose source is set to loop, which leaves one-off sounds such as the tap
  // and the bell out.
  auto loops = [] {
    int count = 0;
    for (OneShot_Audio* sound : engine::FindObjectsOfType<OneShot_Audio>())
      count += sound->EffectAudioSource && sound->EffectAudioSource->loop() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(loops(), 1);
  chapter.Oven().targetItem->ReceiveSuccessCallback();
  chapter.kit.Run(0.1);
  EXPECT_EQ(loops(), 0) << "the loop ends with the cooking";
}

TEST(TycoonStationsCooker, NewMeatBeforeTheOldRoutineNoticedEndsTheOldRoutineFirst) {
  // A stage that fails on a burn, so an old routine ended as a failure would show up in the count
  // of failures.
  Chapter chapter(3);
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  TestCooker& oven = chapter.Oven();
  oven.Processing(0);
  chapter.kit.Run(3.1);
  ASSERT_EQ(oven.level, 1);
  // Taken and replaced within one frame, with no fixed step in between.
  oven.targetItem->ReceiveSuccessCallback();
  oven.Processing(0);
  // Checked before any frame has run: Processing itself has to end the old routine and report it.
  EXPECT_EQ(oven.ends, std::vector<bool>{false}) << "the old routine ended, not a failure";
  // Covers the whole of the second cooking: 3 s to done, the burn time, and a second over.
  chapter.kit.Run(3 + TycoonCV::MeatBurnTime + 1);
  EXPECT_EQ(oven.level, 2) << "one routine: the level never passes burnt";
  EXPECT_EQ(oven.ends, (std::vector<bool>{false, true}));
  EXPECT_EQ(chapter.Fails().size(), 1u);
  // Gives the short sounds time to finish, so that a loop left behind by the first routine would
  // be the one thing still found.
  chapter.kit.Run(2);
  EXPECT_TRUE(engine::FindObjectsOfType<OneShot_Audio>().empty()) << "no loop sound left playing";
}

TEST(TycoonStationsCooker, AContinueRestartsEveryCookersClockAndALookLevelPastTheItemsUsesTheLast) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  TestCooker& oven = chapter.Oven();
  // The oven has two items, so level 7 falls back to the last one and leaves a line in the log.
  oven.Processing(7);
  EXPECT_EQ(oven.targetItem, oven.Items.back());
  EXPECT_TRUE(chapter.kit.harness().Logged("no item for look level 7"));
  chapter.kit.Run(2);
  // Static, so it reaches all the cookers at once, as a continue does.
  TycoonGameRawmaterialProcessor::TimeResetAllProcesses();
  // 4.9 s since the meat went on but 2.9 s since the reset; raw meat here shows that the clock and
  // not just the bar was set back.
  chapter.kit.Run(2.9);
  EXPECT_EQ(oven.level, 0) << "the phase starts over";
  chapter.kit.Run(0.2);
  EXPECT_EQ(oven.level, 1);
}

TEST(TycoonStationsCooker, AWarningShowsOnlyOnAnActiveWarningWhoseStateDiffers) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  TycoonGameRawmaterial& item = *chapter.Oven().Items[0];
  auto* anim = item.gameObject()->AddComponent<engine::Animator>();
  item.BreakWarningAnim = anim;
  item.gameObject()->SetActive(false);
  item.SetWarning(true);
  EXPECT_FALSE(anim->GetBool("on"));
  item.gameObject()->SetActive(true);
  // The same request as before must now work. Had the refused call been remembered as the current
  // state, this one would look like no change and be dropped.
  item.SetWarning(true);
  EXPECT_TRUE(anim->GetBool("on"));
}

// Done food close to burning shakes and glows red until it burns or is taken, then sits still as drawn.
TEST(TycoonStationsCooker, FoodAboutToBurnShakesAndReddensThenComesBackAsItWas) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken while warning" : "left to burn");
    Chapter chapter;
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    TestCooker& oven = chapter.Oven();
    oven.Processing(0);
    TycoonGameRawmaterial& item = *oven.targetItem;
    ASSERT_NE(item.Ps_RawMaterial, nullptr);
    // Taken before any warning, as the position the shaking moves around and has to return to.
    const engine::Vec3 rest = item.transform()->localPosition();
    // Done at 3 s, then on to a tenth of the burn time before the share at which the warning
    // begins.
    chapter.kit.Run(3.1 + TycoonCV::MeatBurnTime * (TycoonCV::rawMaterialItemFailPercent - 0.1));
    ASSERT_EQ(oven.level, 1);
    EXPECT_FALSE(item.IsWarning()) << "done food far from burning sits still";
    // Steps over the threshold by about a twentieth of the burn time, so the warning is on but the
    // food is not yet burnt.
    chapter.kit.Run(TycoonCV::MeatBurnTime * 0.15);
    ASSERT_EQ(oven.level, 1);
    ASSERT_TRUE(item.IsWarning());
    float leftmost = rest.x, rightmost = rest.x, reddest = 1;
    // Thirty frames make half a second. The extremes are gathered over all of them, because a
    // single frame may catch the food near its middle.
    for (int i = 0; i < 30; ++i) {
      chapter.kit.Run(1.0 / 60);
      leftmost = std::min(leftmost, item.transform()->localPosition().x);
      rightmost = std::max(rightmost, item.transform()->localPosition().x);
      // Red shows as a drop in green while the red channel stays at 1, so the lowest green is the
      // reddest moment.
      reddest = std::min(reddest, item.Ps_RawMaterial->GetColor().g);
      EXPECT_FLOAT_EQ(item.transform()->localPosition().y, rest.y);
    }
    EXPECT_LT(leftmost, rest.x - 1) << "it shakes both ways";
    EXPECT_GT(rightmost, rest.x + 1);
    EXPECT_LT(reddest, 0.8f) << "it turns red";
    EXPECT_FLOAT_EQ(item.Ps_RawMaterial->GetColor().r, 1.0f);
    if (taken)
      item.DeleteListener();
    else
      chapter.kit.Run(TycoonCV::MeatBurnTime * 0.2);
    chapter.kit.Run(0.1);
    EXPECT_EQ(oven.level, taken ? 1 : 2);
    EXPECT_FALSE(item.IsWarning());
    // Compared exactly: the place must be restored, as a rest left over from the shake would add
    // up over several warnings.
    EXPECT_EQ(item.transform()->localPosition().x, rest.x);
    EXPECT_EQ(item.Ps_RawMaterial->GetColor(), engine::Color(1, 1, 1, 1));
  }
}

TEST(TycoonStationsPlace, ALockedPlaceWithoutACoverStaysUsable) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  TestPlace& plate = chapter.Plate();
  plate.Item->gameObject()->SetActive(true);
  plate.SetOff();
  // With no cover to show, locking changes nothing and the item stays in view.
  EXPECT_TRUE(plate.Item->gameObject()->activeSelf());
  engine::GameObject* cover = engine::GameObject::Create("Go_Block", plate.transform());
  cover->SetActive(false);
  plate.Go_Block = cover;
  // The same call now has a cover, so it shows that and hides the item.
  plate.SetOff();
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FALSE(plate.Item->gameObject()->activeSelf());
}

// ---- The chapter tutorial framework.

struct TutorialChapter : Chapter {
  explicit TutorialChapter(int failColumn = 0, std::string sequence = "0~5_0_0_60_1-1~30")
      : Chapter(failColumn, std::move(sequence)) {
    // The tutorials of failure stages the session itself would start.
    for (int index : {26, 27, 28}) UserManager::ClearTutorial(index);
    // Created after the chapter is entered, so that it belongs to the cooking scene and not to the
    // one left behind.
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    // Null if another tutorial class was built, which is why tests that use it assert it together
    // with entered.
    tutorial = dynamic_cast<TestTutorial*>(TycoonGameTutorialManager::Instance());
    // Gives the new overlay a frame of its own before a test asks it to play.
    kit.harness().Step();
  }
  QuillbitTutorialManager* overlay = nullptr;
  TestTutorial* tutorial = nullptr;
};

TEST(TycoonStationsTutorial, ClearedLiveOpsAndNegativeIndicesAreIgnored) {
  struct Case {
    const char* name;
    int index;
    std::function<void()> before;
  };
  for (const Case& c : {Case{"cleared", TestTutorial::Index, [] { UserManager::ClearTutorial(TestTutorial::Index); }},
                        Case{"live-ops", TestTutorial::Index, [] { StaticSetting::IsEnterLiveOpsToGame = true; }},
                        Case{"negative", -1, [] {}}}) {
    SCOPED_TRACE(c.name);
    TutorialChapter chapter;
    ASSERT_TRUE(chapter.entered && chapter.tutorial);
    // Runs once the chapter stands, so the condition affects PlayTutorial and not the entering of
    // the stage.
    c.before();
    chapter.tutorial->PlayTutorial(c.index, 0);
    EXPECT_FALSE(chapter.tutorial->IsTutorial);
    // Turned away before SetTutorialData was asked for targets, not merely after finding none.
    EXPECT_TRUE(chapter.tutorial->asked.empty());
    StaticSetting::IsEnterLiveOpsToGame = false;
  }
}

TEST(TycoonStationsTutorial, TheDelayShowsTheBlockMessageThenTheTargetsLeadTapsInOrderAndStationsTakeTapsAfter) {
  TutorialChapter chapter;
  ASSERT_TRUE(chapter.entered && chapter.tutorial);
  ASSERT_TRUE(chapter.Start());
  // The last argument is the delay in seconds: IsTutorial is set at once, while the first step
  // waits 3 s.
  chapter.tutorial->PlayTutorial(TestTutorial::Index, 3);
  EXPECT_TRUE(chapter.tutorial->IsTutorial);
  EXPECT_TRUE(chapter.tutorial->IsDelay);
  chapter.tutorial->ShowBlockMsg();
  ASSERT_TRUE(chapter.tutorial->warningMsg);
  EXPECT_EQ(chapter.tutorial->warningMsg->MyText->text(), Localization::Localize("TutorialBlockMsg"));
  chapter.kit.Run(3.1);
  EXPECT_FALSE(chapter.tutorial->IsDelay);
  // Blanked so that a second ShowBlockMsg would be visible; the old text would look the same
  // whether or not it was written again.
  chapter.tutorial->warningMsg->MyText->SetText("");
  chapter.tutorial->ShowBlockMsg();
  EXPECT_EQ(chapter.tutorial->warningMsg->MyText->text(), "") << "after the delay it does nothing";

  chapter.Tap("Jug");
  EXPECT_FALSE(chapter.Creator("Jug").TryingToCoroutine) << "stations ignore taps during the tutorial";
  // Lets the overlay bring up its first step, since a touch made earlier might not count for it.
  chapter.kit.Run(1.2);
  auto* camera = engine::Camera::main();
  // Touches the screen where the object stands, so the tap goes through the overlay, unlike
  // Chapter::Tap. The second that follows gives the step time to call its handler.
  auto touch = [&](const char* name) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(chapter.kit.harness().Find(std::string("TycoonGame/") + name)->transform()->position());
    chapter.kit.harness().Touch(screen.x, screen.y);
    chapter.kit.Run(1);
  };
  touch("MeatSource");
  EXPECT_EQ(chapter.tutorial->calls, std::vector<std::string>{"SetCooker_Meat"});
  EXPECT_TRUE(chapter.Oven().IsExpsure());
  chapter.kit.Run(4.5);  // the meat cooks in the wait after the tap; the next step stops the stage
  touch("Oven");
  EXPECT_EQ(chapter.tutorial->calls, (std::vector<std::string>{"SetCooker_Meat", "SendToPlate_Meat"}));
  EXPECT_EQ(chapter.Plate().Item->Data, MeatBowlData());
  // The tutorial ends some time after its last tap, so the end is waited for, up to 3 s.
  ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return !chapter.tutorial->IsTutorial; }, 3));
  EXPECT_TRUE(UserManager::IsClearedTutorial(TestTutorial::Index));
  chapter.kit.Run(3);
  // The meat went to the plate during the tutorial, so the oven is free and this tap is an
  // ordinary one again.
  chapter.Tap("MeatSource");
  EXPECT_EQ(chapter.controller->hits.back(), "ready:MeatSource") << "stations take taps again";
}

TEST(TycoonStationsTutorial, ATutorialTheOverlayRefusesReturnsToIdle) {
  TutorialChapter chapter;
  ASSERT_TRUE(chapter.entered && chapter.tutorial);
  ASSERT_TRUE(chapter.Start());
  // Occupies the overlay first, which is what makes it refuse the chapter tutorial below.
  chapter.tutorial->PlayBrokenTutorial(7, chapter.Oven().transform());
  ASSERT_TRUE(chapter.overlay->DoingTutorial);
  EXPECT_FALSE(chapter.tutorial->IsTutorial) << "the burnt-item tutorial is not a chapter tutorial";
  chapter.tutorial->PlayTutorial(TestTutorial::Index, 0);
  chapter.kit.Run(0.1);
  EXPECT_FALSE(chapter.tutorial->IsTutorial);
  // A refused tutorial must not count as seen, or it could never be played later.
  EXPECT_FALSE(UserManager::IsClearedTutorial(TestTutorial::Index));
}

TEST(TycoonStationsTutorial, TheBurntItemTutorialsGuards) {
  struct Case {
    const char* name;
    int failColumn;
    bool start;
    std::function<void()> before;
    bool plays;
  };
  const auto none = [] {};
  for (const Case& c : {Case{"plays", 0, true, none, true},
                        Case{"cleared", 0, true, [] { UserManager::ClearTutorial(7); }, false},
                        Case{"no game", 0, false, none, false},
                        Case{"bonus", 0, true, [] { StaticSetting::IsEnterBonusMode = true; }, false},
                        Case{"live-ops", 0, true, [] { StaticSetting::IsEnterLiveOpsToGame = true; }, false},
                        Case{"DontFailMode", 3, true, none, false}}) {
    SCOPED_TRACE(c.name);
    TutorialChapter chapter(c.failColumn);
    ASSERT_TRUE(chapter.entered);
    // The "no game" case skips the start, so the guard meets a session that is entered but not
    // running.
    if (c.start) {
      ASSERT_TRUE(chapter.Start());
    }
    c.before();
    // In the DontFailMode case a burn already fails the stage, so the tutorial is expected to stay
    // away.
    chapter.tutorial->PlayBrokenTutorial(7, chapter.Oven().transform());
    EXPECT_EQ(chapter.overlay->DoingTutorial, c.plays);
    // Both flags are static and would otherwise carry over into the next case.
    StaticSetting::IsEnterBonusMode = StaticSetting::IsEnterLiveOpsToGame = false;
  }
}

// ---- A whole run.

TEST(TycoonStationsRun, ATutorialThenTwoCustomersServedByTapsThenABurntItemFailsAndTheContinueRestartsTheCooker) {
  // A Broken stage: one customer wants water, the next a meat bowl; both wait for ever.
  TutorialChapter chapter(3, "0~5_0_0_60_1-0~1_0_0_60_1-1~60");
  ASSERT_TRUE(chapter.entered && chapter.tutorial);
  EXPECT_FALSE(chapter.controller->flags.empty()) << "the session's open flags reach the chapter";
  // The controller keeps what InitializeListener was given, so equal lists mean the flags arrived
  // unchanged.
  EXPECT_EQ(chapter.controller->flags, chapter.controller->stationFlags);
  ASSERT_TRUE(chapter.Start());
  Kit& kit = chapter.kit;

  // The chapter tutorial puts meat on the oven and, once cooked, sends it to the plate.
  chapter.tutorial->PlayTutorial(TestTutorial::Index, 0);
  kit.Run(1.2);
  // A screen touch at the object's place, as the overlay needs; after the tutorial the test goes
  // back to Chapter::Tap.
  auto overlayTouch = [&](const char* name) {
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(
        kit.harness().Find(std::string("TycoonGame/") + name)->transform()->position());
    kit.harness().Touch(screen.x, screen.y);
  };
  overlayTouch("MeatSource");
  kit.Run(5);  // cooked in the wait after the tap, then the next step holds the stage for its tap
  overlayTouch("Oven");
  ASSERT_TRUE(kit.harness().RunUntil([&] { return !chapter.tutorial->IsTutorial; }, 3));
  EXPECT_EQ(chapter.tutorial->calls, (std::vector<std::string>{"SetCooker_Meat", "SendToPlate_Meat"}));

  // Both customers stand waiting; taps serve them: the creator's water, the plate's bowl.
  ASSERT_TRUE(kit.harness().RunUntil([&] {
    // Both have to stand still at the same time before the taps, so that each item finds its
    // customer waiting.
    return kit.CustomersInUse() == 2 && !kit.Customer(0).walking && !kit.Customer(1).walking;
  }, 20));
  chapter.Tap("Water/Item0");
  // The bowl put on the plate by the tutorial is still there, so the second customer is served
  // without cooking again.
  chapter.Tap("Plate/Item");
  kit.Run(0.2);
  // Adds up the fulfilled orders over all the slots, so it does not matter which customer stands
  // where.
  int served = 0;
  for (int i = 0; i < kit.SlotCount(); ++i)
    for (const TycoonGameQuestionData& order : kit.Slot(i)->QuestionData) served += order.success ? 1 : 0;
  EXPECT_EQ(served, 2);
  EXPECT_TRUE(chapter.controller->gameInfoList.empty());
  EXPECT_TRUE(chapter.Plate().Item->Data.empty());

  // The jug's item burns while meat cooks: the stage fails, and its continue restarts the oven.
  chapter.Tap("Jug");
  // The jug burns at 2 + WaterpotOverTime, so the meat goes on 1.5 s before that. The 1.6 s that
  // follow pass the burn by 0.1 s and leave the meat about halfway through its 3 s.
  kit.Run(2 + TycoonCV::WaterpotOverTime - 1.5);
  chapter.Tap("MeatSource");
  kit.Run(1.6);
  ASSERT_EQ(chapter.Fails().size(), 1u);
  EXPECT_EQ(chapter.Fails()[0].type, TycoonGameFailType::Broken);
  // The spotlight, then the continue offer: taking it restarts the oven's clock.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 5));
  // A value well away from zero, so that the last check can tell a real reset from one that never
  // happened.
  chapter.Oven().pauseTime = 1.5;  // as if the oven had stood still for a while
  ASSERT_TRUE(kit.Answer(true));
  // The answer comes within the frame the kit runs for it.
  EXPECT_NEAR(chapter.Oven().checkTime, engine::Time::time(), 0.05) << "the oven's phase started over at the continue";
  // The restart has to clear the paused time as well, because it is added to the phase: 1.5 s left
  // over would make the meat cook that much longer.
  EXPECT_LT(chapter.Oven().pauseTime, 0.05);
}

}  // namespace
