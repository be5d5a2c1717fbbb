// The stage's effect pool over simulated time: goal icons, treats with the pool used up, the booster
// icons of the opening on wide and 4:3 screens, the bursts, the combo pop-ups and the broken heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/AbsorbingEffect.h"
#include "tycoon/ComboEffect.h"
#include "tycoon/Effect_Goal.h"
#include "tycoon/LikeFailEffect.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using Kit = test::TycoonSessionKit;

// The recorder's count keeps growing through a test, so callers that want the sounds of one action
// take the count before it and subtract.
std::size_t Played(const std::string& path) {
  return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, path);
}

// Looks at each object's own active flag, not at its parents, so an effect counts as hidden when
// it was itself switched off.
template <typename T>
int Shown(const std::vector<T*>& pool) {
  return static_cast<int>(
      std::count_if(pool.begin(), pool.end(), [](const T* effect) { return effect->gameObject()->activeSelf(); }));
}

// Counts by the running flag instead of by visibility, so a test can tell a finished flight from
// an icon that has been hidden.
int GoalsFlying(TycoonEffectManager& effects) {
  return static_cast<int>(std::count_if(effects.goalEffectList.begin(), effects.goalEffectList.end(),
                                        [](const Effect_Goal* goal) { return goal->IsAnimation; }));
}

// A running stage of the cooking chapter (pausing allowed) with its shipped scene.
struct Stage {
  // The stage file and the player's profile are written before Enter, which needs both. A
  // constructor can't use ASSERT_TRUE, so the result is kept in ok and each test asserts it before
  // touching the session.
  explicit Stage(int stage = 6, Kit::EnterOptions options = {}) {
    kit.StageFile(stage, 0, Kit::Stage().Chapter(1).Limit(120).Sequence("0~1_0_0_10_0-1~3000"));
    kit.Player(stage);
    ok = kit.Enter(stage, 0, options);
  }
  TycoonEffectManager& effects() { return *kit.session()->effectManager; }
  Kit kit;
  bool ok = false;
};

// The game's screen for one test.
struct ScreenSize {
  // Remembers the old size before overwriting it. The destructor puts it back even when a failed
  // ASSERT leaves the test early, so later tests don't inherit this screen.
  ScreenSize(int width, int height) : oldWidth(Screen::width), oldHeight(Screen::height) {
    Screen::width = width;
    Screen::height = height;
  }
  ~ScreenSize() {
    Screen::width = oldWidth;
    Screen::height = oldHeight;
  }
  int oldWidth, oldHeight;
};

TEST(TycoonEffects, SixOfEachKindAreMadeAtTheStartAndHiddenUntilUsed) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  TycoonEffectManager& effects = stage.effects();
  EXPECT_EQ(effects.goalEffectList.size(), 6u);
  EXPECT_EQ(effects.absorbingEffectList.size(), 6u);
  EXPECT_EQ(effects.dropEffectList.size(), 6u);
  EXPECT_EQ(effects.immCreateEffectList.size(), 6u);
  EXPECT_EQ(effects.comboEffectList.size(), 6u);
  EXPECT_EQ(effects.likeFailEffectList.size(), 6u);
  EXPECT_EQ(Shown(effects.goalEffectList) + Shown(effects.absorbingEffectList) + Shown(effects.dropEffectList) +
                Shown(effects.comboEffectList) + Shown(effects.likeFailEffectList),
            0);
  // The three booster icons are single objects outside the pools, so they are checked apart: each
  // needs an icon, hidden for now, and a tail to fly to.
  for (const StartEffectInformation* start : {&effects.ImmediatelyCreate, &effects.BrokenImmunity, &effects.DoubleMoney}) {
    ASSERT_TRUE(start->effect && start->Tf_Tail);
    EXPECT_FALSE(start->effect->gameObject()->activeSelf());
  }
  EXPECT_EQ(effects.ImmediatelyCreate.effect->Sk_Target->skeleton().skinName(), "ImmediatelyCreate");
  EXPECT_FALSE(stage.kit.harness().Logged("template")) << "every shipped template is there";
}

TEST(TycoonEffects, ASeventhGoalFlightIsDroppedWhileSixFly) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  ASSERT_TRUE(stage.kit.Start());
  TycoonEffectManager& effects = stage.effects();
  const std::size_t soundsBefore = Played("Sounds/born_score");
  // Start points lie 10 apart so that a flight can be matched to its icon: pool entry 3 must be at
  // x 30. The seventh call, from x 60, finds no free icon.
  for (int i = 0; i < 7; ++i) effects.PlayGoalEffect(TycoonGameMode::ScoreMode, {10.0f * i, 0, 0}, {-300, 300, 0}, 1, 1);
  EXPECT_EQ(GoalsFlying(effects), 6);
  EXPECT_EQ(Played("Sounds/born_score") - soundsBefore, 6u) << "the dropped one is silent too";
  for (int i = 0; i < 6; ++i) {
    const engine::Vec3 at = effects.goalEffectList[i]->transform()->position();
    EXPECT_EQ(at, (engine::Vec3{10.0f * i, 0, -1030})) << "each flight got its own icon";
  }
  const std::size_t eventsBefore = Played("Sounds/get_icon");
  // Half a second is enough for the whole flight, so the sound event inside it and the hiding at
  // its end are both checked after one run.
  stage.kit.Run(0.5);
  EXPECT_EQ(Played("Sounds/get_icon") - eventsBefore, 6u) << "the event inside each flight";
  EXPECT_EQ(GoalsFlying(effects), 0);
  EXPECT_EQ(Shown(effects.goalEffectList), 0) << "each hid itself on landing";
  // Shows that landing gives an icon back to the pool; if it stayed marked as flying, goals would
  // stop showing after the first six.
  effects.PlayGoalEffect(TycoonGameMode::ScoreMode, {0, 0, 0}, {-300, 300, 0}, 1, 1);
  EXPECT_EQ(GoalsFlying(effects), 1) << "free again";
}

TEST(TycoonEffects, GoalIconsTakeTheSkinSoundAndBurstOfTheirGoal) {
  struct Case {
    TycoonGameMode mode;
    // Changes the skin in like mode from Like to Cash while the sound stays the same, hence two
    // rows for that mode.
    bool bonus;
    const char* skin;
    const char* sound;
    bool burst;
  };
  const Case cases[] = {
      {TycoonGameMode::ScoreMode, false, "Coin", "Sounds/born_score", true},
      {TycoonGameMode::LikeMode, false, "Like", "Sounds/born_like", false},
      {TycoonGameMode::LikeMode, true, "Cash", "Sounds/born_like", false},
      {TycoonGameMode::RelayMode, false, "Check", "Sounds/born_check", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // A new stage for each row, because the bonus is chosen on entry and because the flight is
    // then sure to use the first icon of the pool.
    Stage stage(6, Kit::EnterOptions().Bonus(c.bonus));
    ASSERT_TRUE(stage.ok);
    TycoonEffectManager& effects = stage.effects();
    const std::size_t before = Played(c.sound);
    effects.PlayGoalEffect(c.mode, {40, 50, 7}, {-300, 300, 3}, 1, 1);
    Effect_Goal& goal = *effects.goalEffectList[0];
    EXPECT_EQ(goal.effect->Sk_Target->skeleton().skinName(), c.skin);
    EXPECT_EQ(Played(c.sound) - before, 1u);
    EXPECT_EQ(goal.Sk_Explosion->gameObject()->activeSelf(), c.burst);
    EXPECT_EQ(goal.effect->Tf_End->position(), (engine::Vec3{-300, 300, -999})) << "both ends at z -1000";
  }
}

TEST(TycoonEffects, ATreatLandsAtOnceWhenEveryFlyingIconIsBusy) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  ASSERT_TRUE(stage.kit.Start());
  TycoonEffectManager& effects = stage.effects();
  int landed = 0;
  for (int i = 0; i < 6; ++i) effects.PlayAbsorbingEffect(true, "CureOne", {0, -300, 0}, {0, 100, 0}, 0.7f, 0.3f, [&] { ++landed; });
  EXPECT_EQ(landed, 0) << "six fly";
  EXPECT_EQ(effects.absorbingEffectList[0]->Sk_Target->skeleton().skinName(), "CureOne");
  // The caller's work hangs on the landing callback, so a request without a free icon must still
  // call it, here before the function returns.
  effects.PlayAbsorbingEffect(true, "CureOne", {0, -300, 0}, {0, 100, 0}, 0.7f, 0.3f, [&] { ++landed; });
  EXPECT_EQ(landed, 1) << "the seventh has no picture but lands now";
  stage.kit.Run(0.3);
  // Six flights that landed plus the one that landed at once make 7; a callback run twice or lost
  // would change the sum.
  EXPECT_EQ(landed, 7);
  // The requested end scale of 0.3 is multiplied by the root's own scale, so the expected value is
  // taken from the object instead of being written as a plain 0.3.
  const float own = effects.absorbingEffectList[0]->transform()->localScale().x;
  EXPECT_FLOAT_EQ(effects.absorbingEffectList[0]->scaler->localScale().x, 0.3f * own) << "scaled down over the flight";
  EXPECT_EQ(Shown(effects.absorbingEffectList), 0);
}

TEST(TycoonEffects, TheAutomaticTreatDoesNotStallTheStageWhenNoIconIsFree) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  // A single treat in the profile, given before the start: the count of 0 further down shows that
  // the automatic treat used it up.
  UserManager::user->item_CureOne_count = 1;
  ASSERT_TRUE(stage.kit.Start());
  Tycoon_Receiver& slot = *stage.kit.Slot(0);
  // Waits until the first customer's patience is almost gone, which leaves just enough time to
  // fill the pool before the automatic treat sets in.
  ASSERT_TRUE(stage.kit.harness().RunUntil([&] { return slot.IsUse && slot.PgBar_Wait.Value() <= 0.035f; }, 20));
  // Six flights still in the air when the stage pauses for the treat: the pause freezes them.
  TycoonEffectManager& effects = stage.effects();
  for (int i = 0; i < 6; ++i) effects.PlayAbsorbingEffect(true, "CureAll", {0, 0, 0}, {0, 100, 0}, 0.7f, 0.3f, [] {});
  ASSERT_TRUE(stage.kit.harness().RunUntil([&] { return slot.IsAutoCure(); }, 1));
  EXPECT_TRUE(stage.kit.session()->IsPause);
  // With all icons busy and frozen by the pause, the treat must land without a picture. If its
  // callback waited for a free icon, pause and flights would hold each other up and this would
  // time out.
  ASSERT_TRUE(stage.kit.harness().RunUntil([&] { return !slot.IsAutoCure(); }, 1.5)) << "the treat landed";
  EXPECT_FALSE(stage.kit.session()->IsPause) << "and the stage went on";
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), 0);
  // The bar is refilled by the treat; the margin below 1 leaves room for the patience that has run
  // down again since.
  EXPECT_GT(slot.PgBar_Wait.Value(), 0.95f);
  stage.kit.Run(0.3);
  EXPECT_EQ(Shown(effects.absorbingEffectList), 0) << "the frozen flights end after the pause";
}

TEST(TycoonEffects, TheBoosterIconsFlyInOrderToARowOnWideScreensAndAColumnOn4By3) {
  struct Case {
    const char* name;
    int width, height;
    // Tails of ImmediatelyCreate, NotBreak and DoubleUpgradeCurrency, in the order they fly.
    std::vector<engine::Vec2> tails;
    // Both values are 9 % of the screen's width: 0.09 × 1280 = 115.2 and 0.09 × 972 = 87.48.
    float startGap;
    // The 4:3 value comes to about 0.57, as its 0.75 is scaled by the width relative to 1280.
    float endScale;
  };
  // 1024×768 is measured as 95 % of itself: 972×729.
  const Case cases[] = {
      {"16:9", 1280, 720, {{384, 300}, {448, 300}, {512, 300}}, 115.2f, 0.5f},
      {"4:3", 972, 729, {{417.66f, 233.28f}, {417.66f, 160.38f}, {417.66f, 87.48f}}, 87.48f, 0.75f * 972 / 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    ASSERT_TRUE(stage.ok);
    // Set before GameStart so that the opening runs on this size. Being declared after the stage,
    // it is destroyed first and restores the old size before the stage is taken down.
    ScreenSize screen(c.width, c.height);
    TycoonGameInformation::IsUseImmediatelyCreateItem = true;
    TycoonGameInformation::IsUseBrokenImmunityItem = true;
    TycoonGameInformation::IsUseDoubleMoneyItem = true;
    TycoonEffectManager& effects = stage.effects();
    // Listed in flying order; the checks below use the index as the place in that order.
    const std::vector<AbsorbingEffect*> icons = {effects.ImmediatelyCreate.effect, effects.BrokenImmunity.effect,
                                                 effects.DoubleMoney.effect};
    const std::size_t born = Played("Sounds/item_icon_born");
    stage.kit.session()->GameStart();
    auto shown = [&] {
      std::vector<bool> flags;
      for (const AbsorbingEffect* icon : icons) flags.push_back(icon->gameObject()->activeSelf());
      return flags;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The checks at 0.2, 0.3 and 0.55 s lie on both sides of the launch times 0.25 and 0.5 s, so
    // neither depends on the exact frame.
    stage.kit.Run(0.2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    stage.kit.Run(0.1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false})) << "0.25 s apart";
    stage.kit.Run(0.25);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Played("Sounds/item_icon_born") - born, 3u);
    // The starting row is centred on the middle icon: on the wide screen i - 1 gives x -115.2, 0
    // and 115.2. The depths are -180, -181 and -182.
    for (int i = 0; i < 3; ++i) {
      const engine::Vec3 at = icons[i]->transform()->position();
      EXPECT_NEAR(at.x, c.startGap * static_cast<float>(i - 1), 0.01f) << i;
      EXPECT_FLOAT_EQ(at.z, -180.0f - static_cast<float>(i)) << "later icons in front";
    }
    // Now 0.85 s after the start. The last icon left at 0.5 s, and play has to begin within the
    // next 0.15 s, which is by 1.0 s.
    stage.kit.Run(0.3);
    EXPECT_FALSE(stage.kit.session()->IsGame) << "the last icon is still flying";
    ASSERT_TRUE(stage.kit.harness().RunUntil([&] { return stage.kit.session()->IsGame; }, 0.15))
        << "play starts when it lands";
    const engine::Transform* tails[] = {effects.ImmediatelyCreate.Tf_Tail, effects.BrokenImmunity.Tf_Tail,
                                        effects.DoubleMoney.Tf_Tail};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const engine::Vec3 tail = tails[i]->position();
      EXPECT_NEAR(tail.x, c.tails[i].x, 0.01f);
      EXPECT_NEAR(tail.y, c.tails[i].y, 0.01f);
      EXPECT_FLOAT_EQ(tail.z, -100);
      EXPECT_EQ(icons[i]->Tf_End->position(), (engine::Vec3{tail.x, tail.y, -99}));
      EXPECT_NEAR(icons[i]->scaler->localScale().x, c.endScale, 1e-4f);
      EXPECT_TRUE(icons[i]->gameObject()->activeSelf()) << "stays at its tail";
      // After landing, the icon must have gone over from its flight to a looping idle animation on
      // track 0.
      const engine::TrackEntry* idle = icons[i]->Sk_Target->state().GetCurrent(0);
      ASSERT_TRUE(idle);
      EXPECT_EQ(idle->animationName(), "idle");
      EXPECT_TRUE(idle->loop());
    }
    // Runs the idle loop for 2.5 s to make sure that the landing sound belongs to the flight and
    // does not come back with each loop.
    const std::size_t landings = Played("Sounds/get_icon");
    stage.kit.Run(2.5);
    EXPECT_EQ(Played("Sounds/get_icon"), landings) << "idling is silent";
  }
}

TEST(TycoonEffects, WithoutBoostersThePlayStartsAtOnce) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  // No time is run between this call and the check, so play must begin inside GameStart itself
  // when there is no booster to show.
  stage.kit.session()->GameStart();
  EXPECT_TRUE(stage.kit.session()->IsGame);
  EXPECT_EQ(Shown(std::vector<AbsorbingEffect*>{stage.effects().ImmediatelyCreate.effect}), 0);
}

TEST(TycoonEffects, BurstsPlayAtTheStationInFrontAndHideWhenDone) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  TycoonEffectManager& effects = stage.effects();
  // The station's x and y are kept while its depth is replaced: z 5 goes in and -250 comes out for
  // both kinds of burst.
  effects.FixedEffect(TycoonEffectType::Drop, {120, -40, 5});
  effects.FixedEffect(TycoonEffectType::ImmediatelyCreate, {-60, 10, 5});
  ASSERT_EQ(Shown(effects.dropEffectList), 1);
  ASSERT_EQ(Shown(effects.immCreateEffectList), 1);
  EXPECT_EQ(effects.dropEffectList[0]->transform()->position(), (engine::Vec3{120, -40, -250}));
  EXPECT_EQ(effects.immCreateEffectList[0]->transform()->position(), (engine::Vec3{-60, 10, -250}));
  EXPECT_EQ(effects.dropEffectList[0]->state().GetCurrent(0)->animationName(), "effect");
  // The stage was entered but not started, so the bursts have to play and hide themselves without
  // play running.
  stage.kit.Run(0.4);
  EXPECT_EQ(Shown(effects.dropEffectList) + Shown(effects.immCreateEffectList), 0);
}

TEST(TycoonEffects, TheComboPopUpShowsTheCountGoldRingAndDepthThenRisesAndFades) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  TycoonEffectManager& effects = stage.effects();
  // The combo is counted from zero, so 4 is shown as "5". The same number sets the depth: -350 - 2
  // × 4 = -358.
  effects.ShowComboEffect({100, 50, -350}, 4);
  ComboEffect& popUp = *effects.comboEffectList[0];
  EXPECT_TRUE(popUp.IsPlay);
  EXPECT_EQ(popUp.Text_ComboTag->text(), "Combo");
  EXPECT_EQ(popUp.Text_Combo->text(), "5");
  EXPECT_FLOAT_EQ(popUp.transform()->position().z, -358) << "lowered by 2 × combo";
  EXPECT_FLOAT_EQ(popUp.Tf_BackEffectRingScale->localScale().x, 1.4f);
  EXPECT_EQ(popUp.Text_Gold->text(), "+15");
  EXPECT_TRUE(popUp.Ps_GoldIcon->gameObject()->activeSelf());
  // The count stands to the left of its tag with a gap of 10 between their edges. With a count 20
  // wide and a tag 60 wide, its centre is 10 + 30 + 10 = 50 left of the tag's.
  const float tagX = popUp.Text_ComboTag->transform()->localPosition().x;
  EXPECT_FLOAT_EQ(popUp.Text_Combo->transform()->localPosition().x,
                  tagX - popUp.Text_Combo->preferredWidth() / 2 - popUp.Text_ComboTag->preferredWidth() / 2 - 10);
  stage.kit.Run(0.1);
  EXPECT_GT(popUp.scaler->localScale().x, 0.0f);
  EXPECT_LT(popUp.scaler->localScale().x, 1.0f) << "opening";
  // At 0.75 s the pop-up is already in its fade-out stage, but that stage begins with the hold, so
  // the alpha is still 1.
  stage.kit.Run(0.65);
  EXPECT_TRUE(popUp.IsFadeOut);
  const float y = popUp.transform()->position().y;
  EXPECT_FLOAT_EQ(popUp.Text_Combo->color().a, 1) << "held 0.3 s before fading";
  // At 1.15 s the hold is over and the fade half way, so both the rise and the lower alpha can be
  // seen; 0.2 s later it has ended.
  stage.kit.Run(0.4);
  EXPECT_GT(popUp.transform()->position().y, y) << "rising while it fades";
  EXPECT_LT(popUp.Text_Combo->color().a, 1);
  stage.kit.Run(0.2);
  EXPECT_FALSE(popUp.IsPlay);
  EXPECT_FALSE(popUp.gameObject()->activeSelf());
  EXPECT_LT(popUp.moveSpeed, 300) << "kept for the next play of this object";

  // The first pop-up is free again and is taken a second time, so popUp still refers to the one
  // shown. The gold text and icon left by the earlier play must be cleared for this low combo.
  effects.ShowComboEffect({0, 0, -350}, 0);
  EXPECT_EQ(popUp.Text_Combo->text(), "1");
  EXPECT_EQ(popUp.Text_Gold->text(), "");
  EXPECT_FALSE(popUp.Ps_GoldIcon->gameObject()->activeSelf()) << "no gold below a third combo";
}

TEST(TycoonEffects, TheBrokenHeartHidesItselfWhenItsAnimationEnds) {
  Stage stage;
  ASSERT_TRUE(stage.ok);
  TycoonEffectManager& effects = stage.effects();
  effects.ShowLikeFailEffect({-75, 165, -10});
  ASSERT_EQ(Shown(effects.likeFailEffectList), 1);
  stage.kit.Run(0.7);
  EXPECT_EQ(Shown(effects.likeFailEffectList), 0);
}

TEST(TycoonEffects, AMissingTemplateIsLoggedOnceByNameAndItsRequestsGoWithoutPicture) {
  // Starts from the shipped scene and removes three entries, so that everything else stays as in
  // the game and the checks show the effect of these gaps alone.
  auto shipped = engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/CookGame"), "CookGame");
  ASSERT_TRUE(shipped);
  (*shipped)["effectTemplates"].erase("absorbingEffect");
  (*shipped)["effectTemplates"].erase("goalEffect");
  (*shipped)["boosterEffects"].erase("NotBreak");
  Stage stage(6, Kit::EnterOptions().Description(shipped->dump()));
  ASSERT_TRUE(stage.ok);
  stage.kit.harness().RunFor(0.1);
  // The name in its quotes is part of the text looked for, so a general message about some missing
  // template would not be enough.
  EXPECT_TRUE(stage.kit.harness().Logged("\"absorbingEffect\" template"));
  EXPECT_TRUE(stage.kit.harness().Logged("\"goalEffect\" template"));
  EXPECT_TRUE(stage.kit.harness().Logged("\"boosterEffects\" has no \"NotBreak\""));
  TycoonEffectManager& effects = stage.effects();
  EXPECT_TRUE(effects.absorbingEffectList.empty());
  EXPECT_EQ(effects.comboEffectList.size(), 6u) << "the other kinds are there";
  int landed = 0;
  // An empty pool behaves like a full one: the callback runs at once and the caller isn't left
  // waiting.
  effects.PlayAbsorbingEffect(true, "CureOne", {}, {}, 0.7f, 0.3f, [&] { ++landed; });
  EXPECT_EQ(landed, 1);
  // There is no icon to inspect here; the call only has to return without touching the empty list.
  effects.PlayGoalEffect(TycoonGameMode::ScoreMode, {}, {}, 1, 1);
  // The one booster in use is the one whose entry was removed. The opening must pass over it and
  // begin play at once, as it does without boosters, instead of waiting for a landing that can't
  // come.
  TycoonGameInformation::IsUseBrokenImmunityItem = true;
  stage.kit.session()->GameStart();
  EXPECT_TRUE(stage.kit.session()->IsGame) << "a booster without its icon is skipped";
  EXPECT_TRUE(stage.kit.harness().Logged("no opening icon or tail for NotBreak"));
}

}  // namespace
