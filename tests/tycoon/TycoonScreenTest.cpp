// The in-game screen of a chapter scene: where a failure's spotlight points, the treat buttons and
// the spotlight itself.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/ObjectResolution.h"
#include "shell/Screen.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/AbsorbingEffect.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/FoodItemController.h"
#include "tycoon/chapters/PlateServingPlace.h"

namespace {

// Treat flights in the air: flying icons of the pool still playing.
int BusyFlights(const TycoonEffectManager& effects) {
  int busy = 0;
  // A null entry in the pool counts as not flying instead of being dereferenced.
  for (const AbsorbingEffect* icon : effects.absorbingEffectList) busy += icon && icon->IsAnimation ? 1 : 0;
  return busy;
}

using Kit = test::TycoonSessionKit;
using D = TycoonGameObjectTypeForDrop;
using F = TycoonGameFailType;

// Stage 6 of the cooking chapter entered (not started) with its shipped scene.
TycoonGameUIManager& Enter(Kit& kit, int currentStage = 20) {
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).Sequence("0~1_0_0_30_0-0~1_0_0_30_0-1~3000"));
  // The default of 20 lies past stage 18, so the treat buttons are unlocked for tests that do not
  // choose a stage themselves.
  kit.Player(currentStage);
  // EXPECT is used because gtest's ASSERT macros return void and cannot stand in a function that
  // returns a value. The reference returned below points into the kit's session, so the kit must
  // outlive it.
  EXPECT_TRUE(kit.Enter(6, 0));
  return *kit.session()->uiManager;
}

// The expected spotlight position for a spot: its x and y with the depth replaced by -200, the
// depth MaskPos answers with whatever the spot's own z is.
engine::Vec3 At(const engine::Transform* spot) {
  const engine::Vec3 p = spot->position();
  return {p.x, p.y, -200};
}

// Compares each axis with gtest's float tolerance, so a failure names the coordinate that is off.
void ExpectAt(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(TycoonScreen, ThrownAwayOrBrokenItemsPointAtTheirSpot) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  // The spot for a broken and for a thrown-away item: 1 to 3 for Tf_1 to Tf_3, 0 for the middle, 4 and
  // 5 for the second meat and potato bowl places.
  const struct {
    D drop;
    int broken;
    int thrown;
  } rows[] = {
      {D::Paint_Chapter1, 0, 2},          {D::Wood_Chapter1, 1, 1},
      {D::SettingPlace_Chapter1, 0, 3},   {D::Meat_Chapter2, 3, 3},
      {D::Potato_Chapter2, 2, 2},         {D::SettingPlaceMeat_Chapter2, 0, 4},
      {D::SettingPlacePotato_Chapter2, 0, 5}, {D::SettingPlace_Chapter3, 0, 1},
      {D::SmallPlants_Chapter3, 0, 2},    {D::Water_Chapter3, 3, 0},
      {D::Waffle_Chapter4, 0, 0},         {D::Pancake_Chapter4, 0, 0},
      {D::SettingPlaceWaffle_Chapter4, 0, 0}, {D::SettingPlacePancake_Chapter4, 0, 0},
      {D::SettingPlace_Chapter5, 0, 1},   {D::Sushi_Chapter5, 0, 2},
      {D::Drink_Chapter5, 3, 0},          {D::ChickenReady_Chapter6, 0, 1},
      {D::ChickenFire_Chapter6, 2, 2},    {D::Shrimp_Chapter6, 3, 3},
      {D::SettingPlaceShrimp_Chapter6, 0, 3}, {D::None, 0, 0},
  };
  auto* cooking = dynamic_cast<FoodItemController*>(kit.session()->controller);
  // Spots 4 and 5 use the second place of each list, so both lists need at least two entries
  // before the array below is built.
  ASSERT_TRUE(cooking && cooking->meat_setting_places.size() > 1 && cooking->potato_setting_places.size() > 1);
  // Indexed by the numbers in the rows. Entry 0 is null and never read, because the lambda below
  // answers 0 with the middle of the screen first.
  const engine::Transform* spots[] = {nullptr, screen.Tf_1, screen.Tf_2, screen.Tf_3,
                                      cooking->meat_setting_places[1]->transform(),
                                      cooking->potato_setting_places[1]->transform()};
  auto expected = [&](int spot) { return spot == 0 ? engine::Vec3{0, 0, -200} : At(spots[spot]); };
  // Each drop type is asked three times. Water_Chapter3, for example, points at Tf_3 when broken
  // and at the middle when thrown away, and a Normal failure gives the middle for every row.
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.drop));
    ExpectAt(screen.MaskPos(F::Broken, row.drop), expected(row.broken));
    ExpectAt(screen.MaskPos(F::Drop, row.drop), expected(row.thrown));
    ExpectAt(screen.MaskPos(F::Normal, row.drop), {0, 0, -200});
  }
}

TEST(TycoonScreen, ALeaverPointsAtTheLeastPatientCustomerOrTheFirst) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  ASSERT_GE(kit.SlotCount(), 3);
  // The lowest wait value wins and a tie goes to the lower slot: 0.6, 0.2, 0.2 picks slot 1, and
  // three full bars pick slot 0.
  const struct {
    std::vector<float> values;
    int slot;
  } cases[] = {{{0.6f, 0.2f, 0.2f}, 1}, {{1.0f, 1.0f, 1.0f}, 0}, {{0.9f, 1.0f, 0.3f}, 2}};
  for (const auto& c : cases) {
    // The bars are set directly, without customers, and no time runs before MaskPos is asked, so
    // the values cannot drain in between.
    for (int i = 0; i < 3; ++i) kit.Slot(i)->PgBar_Wait.SetValue(c.values[static_cast<std::size_t>(i)]);
    ExpectAt(screen.MaskPos(F::Leave, D::None), At(kit.Slot(c.slot)->transform()));
  }
}

TEST(TycoonScreen, TheSpecialTreatTakesTheTreatsPlaceWhenItStandsAlone) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  User& user = *UserManager::user;
  // Both places are noted before the first refresh, because a refresh may move the special treat's
  // button into the first place.
  const engine::Vec3 onePlace = screen.Go_ItemOne->transform()->position();
  const engine::Vec3 allPlace = screen.Go_ItemAll->transform()->position();
  // The special treat moves whenever it stands alone, but the edge correction of 5 also needs at
  // least one owned: with 2 owned it is 5, with none it stays 0.
  const struct {
    const char* name;
    bool on_one;
    bool on_all;
    int all;
    bool allInFirstPlace;
    float correction;
  } cases[] = {{"both", true, true, 2, false, 0},
               {"the special treat alone", false, true, 2, true, 5},
               {"the special treat alone, none owned", false, true, 0, true, 0},
               {"the treat alone", true, false, 2, false, 0},
               {"neither", false, false, 2, false, 0}};
  // The button's screen-edge widget.
  auto* edge = screen.Go_ItemAll->AddComponent<ObjectResolution>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Position and correction are put back before each case. Otherwise the move made for the
    // special treat alone would carry over into the cases that expect the button in its own place.
    screen.Go_ItemAll->transform()->SetPosition(allPlace);
    edge->CorrectionVector.x = 0;
    user.item_CureOne_count = 3;
    user.item_CureAll_count = c.all;
    screen.RefreshCureItemCount(c.on_one, c.on_all);
    EXPECT_EQ(screen.Go_ItemOne->activeSelf(), c.on_one);
    EXPECT_EQ(screen.Go_ItemAll->activeSelf(), c.on_all);
    // The label is checked only for a button that is shown; for a hidden one the test makes no
    // demand on the text.
    if (c.on_one) {
      EXPECT_EQ(screen.Text_ItemOne->text(), "3");
    }
    if (c.on_all) {
      EXPECT_EQ(screen.Text_ItemAll->text(), std::to_string(c.all));
    }
    EXPECT_FLOAT_EQ(screen.Go_ItemAll->transform()->position().x, c.allInFirstPlace ? onePlace.x : allPlace.x);
    EXPECT_FLOAT_EQ(edge->CorrectionVector.x, c.correction);
  }
  // The counts again for the buttons that stand.
  screen.RefreshCureItemCount(true, true);
  // Changing the count does not touch the label by itself. The call without arguments renews the
  // text and leaves the choice of buttons as it was.
  user.item_CureOne_count = 7;
  screen.RefreshCureItemCount();
  EXPECT_EQ(screen.Text_ItemOne->text(), "7");
}

TEST(TycoonScreen, TheTreatButtonsShowTheirCountAndAnimationWhenTheStageIsSetUp) {
  for (const int treats : {0, 2}) {
    SCOPED_TRACE(treats);
    Kit kit;
    kit.StageFile(6, 0, Kit::Stage().Chapter(1));
    User& user = kit.Player(20);
    // The count has to be set before Enter, since the label and the animation are chosen while the
    // stage is being set up and no refresh follows.
    user.item_CureOne_count = treats;
    ASSERT_TRUE(kit.Enter(6, 0));
    const TycoonGameUIManager& screen = *kit.session()->uiManager;
    EXPECT_TRUE(screen.Go_ItemOne->activeSelf());
    EXPECT_EQ(screen.Text_ItemOne->text(), std::to_string(treats));
    // The running animation depends on the count: two treats give the "on" variant, none gives
    // "off".
    EXPECT_EQ(screen.Sk_ItemOne->state().GetCurrent(0)->animation()->name,
              treats ? "waiting_full_one_on" : "waiting_full_one_off");
    EXPECT_EQ(screen.Sk_ItemAll->state().GetCurrent(0)->animation()->name, "waiting_full_all_off");
  }
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1));
  // Stage 2 is below the unlocking stage, so both buttons stay hidden however many treats the
  // player has.
  kit.Player(2);
  ASSERT_TRUE(kit.Enter(6, 0));
  EXPECT_FALSE(kit.session()->uiManager->Go_ItemOne->activeSelf()) << "locked before stage 18";
  EXPECT_FALSE(kit.session()->uiManager->Go_ItemAll->activeSelf());
}

TEST(TycoonScreen, TreatsAreSpentOnlyWhenACustomerIsServed) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  User& user = *UserManager::user;
  user.item_CureOne_count = 1;
  user.item_CureAll_count = 1;
  screen.CureOne();
  screen.CureAll();
  // The single treat is not judged at the moment of the press. These 0.2 seconds give a wrongly
  // started flight time to land and spend one, so an unchanged count means something.
  kit.Run(0.2);
  EXPECT_EQ(user.item_CureOne_count, 1) << "before the game runs";
  ASSERT_TRUE(kit.Start());
  screen.CureOne();
  screen.CureAll();
  kit.Run(0.2);
  EXPECT_EQ(user.item_CureOne_count, 1) << "nobody waits yet";
  EXPECT_EQ(user.item_CureAll_count, 1);

  // In use and no longer walking is what makes a customer treatable; one who is still on the way
  // in would leave the presses below without effect.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 10));
  // With none owned the count cannot show whether the press did anything, so the test looks for a
  // flying icon instead.
  user.item_CureOne_count = 0;
  screen.CureOne();
  kit.Run(0.2);
  EXPECT_EQ(BusyFlights(*kit.session()->effectManager), 0) << "no treat owned";
  user.item_CureOne_count = 2;
  // The tap goes through the scene path of the button, which also proves that the button is wired
  // to the treat. The earlier presses called the method directly.
  ASSERT_TRUE(kit.Tap("TycoonGame/UIRoot/Tf_CanvasScreen/Go_ItemOne")) << "the button itself, on its canvas";
  kit.Run(0.2);
  EXPECT_EQ(user.item_CureOne_count, 1);
  EXPECT_EQ(screen.Text_ItemOne->text(), "1");
  screen.CureAll();
  EXPECT_EQ(user.item_CureAll_count, 0) << "the special treat is spent at once";
  EXPECT_EQ(screen.Text_ItemAll->text(), "0");
}

// Every flying icon busy: the treats still land, only their picture is skipped.
TEST(TycoonScreen, TreatsLandAtOnceWhenNoFlyingIconIsFree) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil(
      [&] { return kit.CustomersInUse() == 2 && !kit.Customer(0).walking && !kit.Customer(1).walking; }, 10));
  // Three more seconds let the wait bars drain, so that the full value of 1 found after the
  // special treat is a refill and not the starting state.
  kit.Run(3);
  User& user = *UserManager::user;
  user.item_CureOne_count = 1;
  user.item_CureAll_count = 1;
  TycoonEffectManager& effects = *kit.session()->effectManager;
  // Dummy flights with no callback occupy the whole pool. The check after the loop makes sure that
  // no icon is left for the treats.
  for (int i = 0; i < TycoonEffectManager::PoolSize; ++i)
    effects.PlayAbsorbingEffect(false, "Coin", {0, 0, 0}, {0, 100, 0}, 1, 1, nullptr);
  ASSERT_EQ(BusyFlights(effects), TycoonEffectManager::PoolSize);

  screen.CureAll();
  // Nothing runs between CureAll and these checks, so both slots must be refilled and released
  // within the call itself.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(kit.Slot(i)->IsUseCureItem) << "slot " << i << " drains again";
    EXPECT_FLOAT_EQ(kit.Slot(i)->PgBar_Wait.Value(), 1.0f);
  }
  EXPECT_EQ(user.item_CureAll_count, 0);
  screen.CureOne();
  EXPECT_EQ(user.item_CureOne_count, 0) << "landed and spent within the call";
  kit.Run(0.5);
  EXPECT_EQ(BusyFlights(effects), 0);
}

TEST(TycoonScreen, AFailureShowsItsReasonAboveOrBelowTheMiddleFor3Seconds) {
  Kit kit;
  TycoonGameUIManager& screen = Enter(kit);
  TycoonGameFail& spotlight = *screen._tycoonFail;
  EXPECT_FALSE(spotlight.IsShown());
  EXPECT_FALSE(spotlight.Go_MessageBox->activeSelf());
  // The mask circle is moved in x and y only, so its own depth is noted here and must be the same
  // after both ways of opening the spotlight.
  const float circleZ = spotlight.MaskCircle->position().z;
  int completions = 0;
  // A thrown-away meat points at Tf_3, as in the table of spots above, and the penalty circle
  // lights the failure icon at the same time.
  screen.FailEffect(F::Drop, D::Meat_Chapter2, [&] { ++completions; });
  EXPECT_TRUE(spotlight.IsShown());
  EXPECT_TRUE(spotlight.MaskCircle_Penalty->gameObject()->activeSelf());
  EXPECT_EQ(spotlight.Text_Note->text(), Localization::Get("TycoonFailAlert1"));
  ExpectAt(spotlight.Go_MessageBox->transform()->position(), {0, 180, -500});
  ExpectAt(spotlight.MaskCircle->position(), {screen.Tf_3->position().x, screen.Tf_3->position().y, circleZ});
  EXPECT_FLOAT_EQ(spotlight.MaskCircle_Penalty->position().x, screen.Go_FailIcon->transform()->position().x);
  // 2.9 and then 0.2 seconds bracket the 3 second display: at 2.9 the callback has not run, at 3.1
  // it has run exactly once and everything is hidden again.
  kit.Run(2.9);
  EXPECT_EQ(completions, 0);
  kit.Run(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(spotlight.IsShown());
  EXPECT_FALSE(spotlight.MaskCircle_Penalty->gameObject()->activeSelf());
  EXPECT_FALSE(spotlight.Go_MessageBox->activeSelf());

  // Without a callback it only hides; the mask alone leaves the message box as it is.
  spotlight.Open(F::Broken, {0, 0, -500}, {0, 0, 0}, nullptr, 1);
  // The note follows the type of failure: the first alert text for a thrown-away item, the second
  // for a broken one.
  EXPECT_EQ(spotlight.Text_Note->text(), Localization::Get("TycoonFailAlert2"));
  // Open was given a duration of 1 second instead of the 3 used by FailEffect, so 1.1 seconds are
  // enough to close it.
  kit.Run(1.1);
  EXPECT_FALSE(spotlight.IsShown());
  // The box was hidden when the spotlight closed, so it is shown by hand here. Still being up
  // after JustMaskClose proves that the mask alone does not touch it.
  spotlight.Go_MessageBox->SetActive(true);
  spotlight.JustMaskOpen({100, 50, 0}, {-100, -50, 0});
  EXPECT_FLOAT_EQ(spotlight.MaskCircle->position().x, 100);
  EXPECT_FLOAT_EQ(spotlight.MaskCircle->position().z, circleZ);
  spotlight.JustMaskClose();
  EXPECT_FALSE(spotlight.IsShown());
  EXPECT_TRUE(spotlight.Go_MessageBox->activeSelf());
}

TEST(TycoonScreen, TheBackdropCoversAnyScreenInLayoutUnits) {
  // The layout is 1280 units wide. A 1024 by 768 screen scales by 1280 / 1024 = 1.25, which makes
  // the backdrop 768 * 1.25 = 960 units high.
  for (const auto& [width, height, expected] : {std::tuple{1280, 720, engine::Vec2{1280, 720}},
                                                std::tuple{1024, 768, engine::Vec2{1280, 960}}}) {
    SCOPED_TRACE(width);
    engine::Screen::width = width;
    engine::Screen::height = height;
    // The size has to be measured before the kit builds the scene, because the backdrop is checked
    // right after Enter with no time run in between.
    Screen::Measure();
    Kit kit;
    const TycoonGameFail& spotlight = *Enter(kit)._tycoonFail;
    EXPECT_FLOAT_EQ(spotlight.MaskingBack->width(), expected.x);
    EXPECT_FLOAT_EQ(spotlight.MaskingBack->height(), expected.y);
  }
  // Screen size and measurement are global, so both are put back, in this order, for the tests
  // that follow in the same process.
  engine::Screen::ResetForTests();
  Screen::Measure();
}

TEST(TycoonScreen, AScreenWithoutItsPartsLogsThemAndPlaysOn) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).FailColumn(1));
  kit.Player(20);
  // The description keeps the "screen" and "failDisplay" sections but leaves them empty, so each
  // part is looked up and reported on its own.
  ASSERT_TRUE(kit.Enter(6, 0, Kit::EnterOptions().Description(
                                  R"({"gameType": "CookGame", "mainCamera": {}, "uiCamera": {}, "screen": {}, "failDisplay": {}})")));
  EXPECT_TRUE(kit.harness().Logged("\"screen\" has no \"itemOne\""));
  EXPECT_TRUE(kit.harness().Logged("\"failDisplay\" has no \"messageBox\""));
  ASSERT_TRUE(kit.Start());
  int completions = 0;
  kit.session()->uiManager->FailEffect(F::Leave, D::None, [&] { ++completions; });
  // Longer than the 3 seconds of a normal failure. The callback must still come exactly once
  // although there is no message box to show, or the game would wait on it forever.
  kit.Run(3.5);
  EXPECT_EQ(completions, 1);
}

}  // namespace
