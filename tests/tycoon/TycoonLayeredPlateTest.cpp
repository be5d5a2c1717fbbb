// The flower pot and seafood chapters' stations on their shipped scenes, one scenario table for
// both: layers put on the plate by taps in allowed and refused orders, the flowerpot guide, the
// processing and automatic creators, dressing, serving, throwing away, pauses and the open flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioRecorder.h"
#include "shell/CircleProgressBar.h"
#include "tests/tycoon/TycoonLayeredPlateFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using namespace layered_plate_test;
using Rec = engine::AudioRecord::Kind;

// The taps run without waiting for CustomerReady, and the first row depends on that: a pot with
// first layer 0 is the default customer's order 1, so a customer already standing there would take
// the plate, and the later checks for a kept record and a shown base would not hold.
TEST(TycoonLayeredPlateStations, LayersInAllowedAndRefusedOrdersServeTheirTexts) {
  struct Case {
    bool seafood;
    const char* taps;
    // What a tap on the plate hands to the customers; "" when the plate has nothing to serve.
    const char* served;
  };
  // A served text reads first layer, three optional flags, sub layer, then two fields that are 0
  // and -1 in these rows. A -1 as first or sub layer means none was set. "B F2 O0 O2 S1" gives
  // first layer 2, flags 1, 0, 1 and sub layer 1, hence 2|1|0|1|1|0|-1.
  const std::vector<Case> cases = {
      {false, "B F0", "0|0|0|0|-1|0|-1"},
      {false, "B F2 O0 O2 S1", "2|1|0|1|1|0|-1"},
      {false, "F0 O0 S0 B", ""},  // nothing before the pot; the pot alone does not serve
      {false, "B O0 S0 F1", "1|0|0|0|-1|0|-1"},  // flowers and wrapping wait for the colour
      {false, "B B F0 F1 O1 O1 S0 S1", "0|0|1|0|0|0|-1"},  // a second of each is refused
      {true, "B", ""},  // a dish alone has no text
      {true, "F1 O0 B", ""},
      {true, "B O1 S0", "-1|0|1|0|0|0|-1"},  // garnish and sauce before the main: no order has -1
      {true, "B O1 F2 O2", "2|0|1|1|-1|0|-1"},  // the main keeps what is there
      {true, "B F0 F1 O0 O0 S1 S0", "0|1|0|0|1|0|-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.seafood ? "seafood " : "plants ") + c.taps);
    Chapter chapter(Side{c.seafood});
    ASSERT_TRUE(chapter.entered && chapter.controller);
    ASSERT_TRUE(chapter.Start());
    chapter.TapStations(c.taps);
    // Counted before the plate is tapped, because the serve itself leaves one entry, which the
    // size check at the end of the case expects.
    const std::size_t kept = chapter.controller->gameInfoList.size();
    EXPECT_EQ(kept, 0u) << "a layer's record is never kept among the items in transit";
    chapter.Tap("SettingPlace/Item");
    EXPECT_EQ(chapter.Served("SettingPlace/Item"), c.served);
    // A plate with nothing to serve ends its case here; what follows counts the record that a
    // successful serve leaves behind.
    if (!*c.served) continue;
    // Served again past the double-touch time: the plate's one record is reused.
    chapter.kit.Run(0.6);
    chapter.Tap("SettingPlace/Item");
    EXPECT_EQ(chapter.controller->gameInfoList.size(), 1u);
    // Two quick taps would throw the plate away. This chapter runs on fail column 0, not the drop
    // column 2, so the shown base is checked along with the failure list.
    EXPECT_TRUE(chapter.Fails().empty() && chapter.PlateItem().BaseShown()) << "not thrown away";
  }
}

TEST(TycoonLayeredPlateStations, EachStationTapPlaysItsSoundWhateverThePlateAnswered) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    Chapter chapter(side);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    const LayeredPlateChapter& t = side.table();
    // The recorder is reached through AudioSystem, not owned by this chapter, so whatever played
    // while the stage was entered and started is dropped before counting.
    Chapter::Audio().Clear();
    // The first layer before the base (no answer), the base twice (no answer the second time),
    // the first layer twice (answered 1 the second time), then each other kind once.
    chapter.TapStations("F0 B B F1 F2 O0 S1");
    auto plays = [&](const std::string& path) { return Chapter::Audio().Count(Rec::Play, path); };
    // Seven taps must give seven plays: B twice, F0, F1 and F2 once each for three of the first
    // sound, and O0 and S1 once each. Of the three first layers just F1 lands, as F0 comes before
    // the base and F2 finds the place filled.
    EXPECT_EQ(plays(t.baseSound), 2u);
    EXPECT_EQ(plays(t.firstSound), 3u);
    EXPECT_EQ(plays(t.optionalSound), 1u);
    EXPECT_EQ(plays(t.subSound), 1u);
  }
}

// The same taps run on both chapters and the expectation flips with the side: a refused layer
// turns the guide on for pots and leaves it off for dishes. The last tap shows that the guide
// depends on the missing base, not on the O1 station.
TEST(TycoonLayeredPlateStations, OnlyThePotsPointTheGuideAtTheBaseStation) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    Chapter chapter(side);
    ASSERT_TRUE(chapter.entered && chapter.Start());
    TycoonGameGuideManager& guide = *chapter.kit.session()->guideManager;
    chapter.TapStation("O1");
    EXPECT_EQ(guide.IsOn, !side.seafood) << "a layer before the base";
    EXPECT_FALSE(chapter.PlateItem().BaseShown()) << "and the plate is as it was";
    chapter.TapStation("B");
    EXPECT_FALSE(guide.IsOn) << "the base station hides it";
    chapter.TapStation("O1");
    EXPECT_FALSE(guide.IsOn) << "with the base set there is nothing to point at";
  }
}

// The two halves differ in one digit: the customer wants first layer 0, so "B F1" is refused and
// "B F0" is taken. A refusal must keep both the item's Data and the plate's flags; a delivery must
// clear both.
TEST(TycoonLayeredPlateStations, APlateTakenEmptiesPlateAndFlagsARefusedOneStaysAsItIs) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    {
      Chapter chapter(side);  // the customer orders order 1: first layer 0 alone
      ASSERT_TRUE(chapter.entered && chapter.Start());
      ASSERT_TRUE(chapter.CustomerReady());
      chapter.TapStations("B F1");
      chapter.Tap("SettingPlace/Item");
      EXPECT_EQ(chapter.PlateItem().Data, side.table().DefaultData(1, false, false, false, -1)) << "refused";
      EXPECT_TRUE(chapter.Plate().baseSet && chapter.Plate().firstSet);
      EXPECT_FALSE(chapter.kit.Customer(0).delivered.at(0));
    }
    // The block above has ended the first chapter, so two kits never live side by side in this
    // test.
    Chapter fresh(side);
    ASSERT_TRUE(fresh.entered && fresh.Start());
    ASSERT_TRUE(fresh.CustomerReady());
    fresh.TapStations("B F0");
    fresh.Tap("SettingPlace/Item");
    EXPECT_TRUE(fresh.kit.Customer(0).delivered.at(0)) << "taken";
    EXPECT_TRUE(fresh.PlateItem().Data.empty());
    EXPECT_FALSE(fresh.PlateItem().BaseShown());
    // The flags sit on the plate while Data sits on its item, so emptying one does not prove the
    // other. A baseSet left true would let the next layer on without a base.
    EXPECT_FALSE(fresh.Plate().baseSet || fresh.Plate().firstSet);
    EXPECT_TRUE(fresh.controller->gameInfoList.empty());
    fresh.TapStation("F2");
    EXPECT_FALSE(fresh.Plate().firstSet) << "the emptied plate needs its base again";
  }
}

// One half takes the filled water (drink) in time and delivers it; the other leaves it standing
// until the stage fails. Both use fail column 3, so the empty failure list in the first half means
// the item was really taken in time.
TEST(TycoonLayeredPlateStations, TheProcessingCreatorFillsOnItsTapIsTakenInTimeAndOverflowsABrokenStage) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    const LayeredPlateChapter& t = side.table();
    {
      // Broken is fail column 3: the first customer orders the water (drink), order 73.
      Chapter chapter(side, 3, "0~73_0_0_60_1-1~60");
      ASSERT_TRUE(chapter.entered && chapter.Start());
      ASSERT_TRUE(chapter.CustomerReady());
      chapter.Tap(side.AutoCreator());
      EXPECT_FALSE(chapter.Processing().TryingToCoroutine) << "another creator's tap does nothing";
      chapter.Tap(side.ProcessingCreator());
      EXPECT_TRUE(chapter.Processing().TryingToCoroutine) << "the tap starts filling";
      chapter.kit.Run(2.2);
      chapter.Tap(side.ProcessingCreator());  // taken within the over time
      // The item is not expected the moment the creator is tapped; 0.7 s passes before Items[0]
      // has to be shown and can be tapped itself.
      chapter.kit.Run(0.7);
      ASSERT_TRUE(chapter.Processing().Items[0]->gameObject()->activeSelf());
      chapter.Tap(side.ProcessingCreator() + "/Item0");
      EXPECT_TRUE(chapter.kit.Customer(0).delivered.at(0)) << "served as " << t.ProcessedData();
      EXPECT_TRUE(chapter.Fails().empty());
    }
    {
      Chapter chapter(side, 3);
      ASSERT_TRUE(chapter.entered && chapter.Start());
      chapter.Tap(side.ProcessingCreator());
      // The fixture's Time table fills in 2 s, so this run goes past the fill and the whole over
      // time with 0.5 s to spare.
      chapter.kit.Run(2.2 + TycoonCV::WaterpotOverTime + 0.3);
      ASSERT_EQ(chapter.Fails().size(), 1u);
      EXPECT_EQ(chapter.Fails()[0].type, TycoonGameFailType::Broken);
      const auto drop = side.seafood ? TycoonGameObjectTypeForDrop::Drink_Chapter5 : TycoonGameObjectTypeForDrop::Water_Chapter3;
      EXPECT_EQ(chapter.Fails()[0].dropType, drop);
      // The failure's spotlight is on the water (drink) station.
      const engine::Vec3 mask = chapter.kit.session()->uiManager->MaskPos(TycoonGameFailType::Broken, drop);
      const engine::Vec3 spot = chapter.kit.session()->uiManager->Tf_3->position();
      // Two links are checked: the drop type leads the mask to Tf_3, and Tf_3 stands over the
      // creator. The first alone would still pass if the spot were placed away from its station.
      EXPECT_NEAR(mask.x, spot.x, 0.5f);
      EXPECT_NEAR(mask.y, spot.y, 0.5f);
      EXPECT_NEAR(spot.x, chapter.Processing().transform()->position().x, 0.5f);
    }
  }
}

TEST(TycoonLayeredPlateStations, AutomaticItemsPlainAndDressedTheLastShownDressedFirst) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    const LayeredPlateChapter& t = side.table();
    // Customers for a dressed item (order 75) and a plain one (order 74).
    Chapter chapter(side, 0, "0~75_0_0_60_1-0~74_0_0_60_1-1~60");
    ASSERT_TRUE(chapter.entered && chapter.Start());
    Chapter::Audio().Clear();
    chapter.TapStation("D");
    EXPECT_EQ(Chapter::Audio().Count(Rec::Play, t.dressSound), 0u) << "nothing shown, nothing dressed, no sound";
    // The fixture tables make one item a second and hold three, so all three are due after 3 s and
    // this run leaves 1 s of margin.
    chapter.kit.Run(4);
    ASSERT_EQ(chapter.controller->dressables.size(), 3u);
    for (LayeredPlateDressedObject* item : chapter.controller->dressables) ASSERT_TRUE(item->gameObject()->activeSelf());
    chapter.TapStation("D");
    EXPECT_EQ(Chapter::Audio().Count(Rec::Play, t.dressSound), 1u);
    EXPECT_FALSE(chapter.controller->dressables[0]->IsSetSkin);
    EXPECT_FALSE(chapter.controller->dressables[1]->IsSetSkin);
    EXPECT_TRUE(chapter.controller->dressables[2]->IsSetSkin) << "the highest index first";
    chapter.TapStation("D");
    EXPECT_TRUE(chapter.controller->dressables[1]->IsSetSkin);

    ASSERT_TRUE(chapter.kit.harness().RunUntil([&] { return chapter.kit.CustomersInUse() == 2; }, 20));
    // A customer counts as in use while still walking in, so the wait above is not enough for a
    // delivery; these seconds let both arrive.
    chapter.kit.Run(6);
    chapter.Tap(side.AutoCreator() + "/Item2");
    EXPECT_EQ(chapter.Served(side.AutoCreator() + "/Item2"), "") << "taken: its record is gone";
    chapter.Tap(side.AutoCreator() + "/Item0");
    int served = 0;
    // Deliveries are summed over all slots, so the result does not depend on which slot the
    // dressed order and the plain order went to.
    for (int i = 0; i < chapter.kit.SlotCount(); ++i)
      for (bool delivered : chapter.kit.Customer(i).delivered) served += delivered ? 1 : 0;
    EXPECT_EQ(served, 2) << t.AutoData(true) << " and " << t.AutoData(false);
    // Shown anew, a dressed slot comes back plain.
    chapter.kit.Run(2);
    // Items 2 and 0 have been taken, and at one item a second 2 s is enough to bring both back.
    EXPECT_TRUE(chapter.controller->dressables[2]->gameObject()->activeSelf());
    EXPECT_FALSE(chapter.controller->dressables[2]->IsSetSkin);
  }
}

// The throw needs an item the waiting customer refuses, hence order 2 against a plate with first
// layer 0 and a plain automatic item. The two taps follow each other with no run between them,
// which keeps them within the double-touch time.
TEST(TycoonLayeredPlateStations, PlatesAndAutomaticItemsThrownAwayFailADropStageAtTheirSpot) {
  for (const Side side : kSides) {
    struct Case {
      const char* what;
      std::string taps;
      std::string target;
      TycoonGameObjectTypeForDrop drop;
      const char* spot;
    };
    const std::vector<Case> cases = {
        {"plate", "B F0", "SettingPlace/Item",
         side.seafood ? TycoonGameObjectTypeForDrop::SettingPlace_Chapter5 : TycoonGameObjectTypeForDrop::SettingPlace_Chapter3,
         "Tf_1"},
        {"automatic item", "", side.AutoCreator() + "/Item0",
         side.seafood ? TycoonGameObjectTypeForDrop::Sushi_Chapter5 : TycoonGameObjectTypeForDrop::SmallPlants_Chapter3,
         "Tf_2"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.name()) + " " + c.what);
      // Drop is fail column 2; the customer wants something else (order 2).
      Chapter chapter(side, 2, "0~2_0_0_60_1-1~60");
      ASSERT_TRUE(chapter.entered && chapter.Start());
      ASSERT_TRUE(chapter.CustomerReady());
      // Automatic items come one a second, so Item0 is there after 2 s; that is why its case has
      // no taps of its own.
      chapter.kit.Run(2);
      if (!c.taps.empty()) chapter.TapStations(c.taps);
      chapter.Tap(c.target);
      EXPECT_TRUE(chapter.Fails().empty()) << "one touch only arms the throw";
      chapter.Tap(c.target);
      ASSERT_EQ(chapter.Fails().size(), 1u);
      EXPECT_EQ(chapter.Fails()[0].type, TycoonGameFailType::Drop);
      EXPECT_EQ(chapter.Fails()[0].dropType, c.drop);
      TycoonGameUIManager& ui = *chapter.kit.session()->uiManager;
      const engine::Vec3 mask = ui.MaskPos(TycoonGameFailType::Drop, c.drop);
      // The table holds the spot's name rather than its transform because the UI manager belongs
      // to a chapter built later, inside the loop.
      const engine::Transform* spot = std::string(c.spot) == "Tf_1" ? ui.Tf_1 : ui.Tf_2;
      EXPECT_NEAR(mask.x, spot->position().x, 0.5f);
      EXPECT_NEAR(mask.y, spot->position().y, 0.5f);
      // The part before the slash is the station: "SettingPlace/Item" gives "SettingPlace",
      // "RiceCreator/Item0" gives "RiceCreator".
      const std::string station = c.target.substr(0, c.target.find('/'));
      const engine::Vec3 at = chapter.kit.harness().Find("TycoonGame/" + station)->transform()->position();
      EXPECT_NEAR(spot->position().x, at.x, 0.5f) << "the spot is at the station";
    }
  }
}

TEST(TycoonLayeredPlateStations, OpenFlagsShowTheStationsAndPausesReachBothCreators) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    const LayeredPlateChapter& t = side.table();
    // The kit is used directly because the Chapter fixture is tied to stage index 0 and enters the
    // stage in its constructor, leaving no room for an OpenLevel table.
    Kit kit;
    kit.Table("Time", kTimeTable);
    kit.Table("Amount", kAmountTable);
    // Stage 5 opens everything but the second first layer, the third optional layer, the
    // processing creator and the dressing station.
    kit.Table("OpenLevel", std::string(TycoonObjectTypeName(t.firstStations[1])) + ",9,9,9,9,9\n" +
                               std::string(TycoonObjectTypeName(t.optionalStations[2])) + ",9,9,9,9,9\n" +
                               std::string(TycoonObjectTypeName(t.processedItem)) + ",9,9,9,9,9\n" +
                               std::string(TycoonObjectTypeName(t.dressStation)) + ",9,9,9,9,9");
    kit.StageFile(5, 1, Kit::Stage().Chapter(side.seafood ? 4 : 2).Limit(120));
    kit.Player(5);
    ASSERT_TRUE(kit.Enter(5, 1));
    auto& controller = *dynamic_cast<LayeredPlateItemController*>(kit.session()->controller);
    std::vector<bool> shown;
    for (engine::GameObject* station : controller.stations) shown.push_back(station->activeSelf());
    // The order is the three first layers, the three optional layers, the two sub layers and the
    // dressing station. The false entries are F1, O2 and D; the base is not in this list and is
    // checked separately.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true, true, false, true, true, false}));
    EXPECT_TRUE(controller.baseStation->activeSelf()) << "the base has no flag";
    EXPECT_FALSE(controller.processingCreator->gameObject()->activeSelf());
    EXPECT_FALSE(controller.processingCreator->ReadyProgressBar->gameObject()->activeSelf());
    EXPECT_TRUE(controller.autoCreator->gameObject()->activeSelf());
    ASSERT_TRUE(kit.Start());
    kit.session()->ManagerPause(true);
    // The processing creator is hidden at this stage, yet the pause must still reach it.
    EXPECT_TRUE(controller.processingCreator->IsPause && controller.autoCreator->IsPause);
    kit.session()->ManagerPause(false);
    EXPECT_FALSE(controller.processingCreator->IsPause || controller.autoCreator->IsPause);
  }
}

// The chapter is entered twice with one kit: first on the intact scene, which sets up tables,
// stage file and player, then on a description without Color2 and the first creator. The checks
// concern the second entry.
TEST(TycoonLayeredPlateStations, ADescriptionLackingALayerOrACreatorLogsEachOnceAndPlaysWithWhatIsThere) {
  engine::OrderedJson description =
      *engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/PlantsGame"), "PlantsGame");
  description["settingPlaces"][0]["item"]["looks"].erase("Color2");
  engine::OrderedJson& creators = description["creators"];
  // Erasing by position relies on the parse keeping the order of the shipped text; if the creators
  // are reordered there, this removes a different one.
  creators.erase(creators.begin());  // the water creator
  std::vector<std::string> errors;
  const int listener = engine::Log::AddListener([&](const std::string& line, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error) errors.push_back(line);
  });
  Chapter chapter(Side{false}, 0, "1~60");
  // The same stage again on the damaged description.
  Kit& kit = chapter.kit;
  errors.clear();
  ASSERT_TRUE(kit.Enter(0, 1, Kit::EnterOptions().Description(description.dump())));
  auto* controller = dynamic_cast<LayeredPlateItemController*>(kit.session()->controller);
  ASSERT_TRUE(controller);
  ASSERT_TRUE(kit.Start());
  // Counts lines, not occurrences, so a line naming the word twice is still one. An expected 1
  // catches both a silent gap and a repeated message.
  auto logged = [&](const std::string& word) {
    int count = 0;
    for (const std::string& line : errors) count += line.find(word) != std::string::npos ? 1 : 0;
    return count;
  };
  EXPECT_EQ(logged("'Color2'"), 1);
  EXPECT_EQ(logged("PLANT_water_creator"), 1);
  // The fixture still points at the controller of the first entry, and its helpers read the plate
  // and creators through this pointer.
  chapter.controller = controller;
  chapter.TapStations("B F1 O0");
  // Data holds five fields, without the two that the served text adds: first layer 1, optional
  // flags 1, 0, 0 and no sub layer.
  EXPECT_EQ(controller->plate->plateItem()->Data, "1|1|0|0|-1") << "the missing grass draws nothing, the pot still counts it";
  chapter.Tap("SmallPlantsCreator");
  controller->Pause(true);
  EXPECT_TRUE(controller->autoCreator->IsPause) << "the creator that is there still pauses";
  controller->Pause(false);
  // A first layer whose data does not read is the first one.
  controller->plate->Callback_ResetAndHide(true);
  // The base has to go on first, or the colour would be refused whatever its data. The reset
  // before it matters too: the plate held first layer 1, which would have stayed and hidden the
  // fallback to 0.
  controller->plate->Receive(TycoonCompleteItemType::Flowerpot_chapter3, "", {});
  controller->plate->Receive(TycoonCompleteItemType::Color_chapter3, "grass", {});
  EXPECT_EQ(controller->plate->plateItem()->FirstIndex(), 0);
  engine::Log::RemoveListener(listener);
}

}  // namespace
