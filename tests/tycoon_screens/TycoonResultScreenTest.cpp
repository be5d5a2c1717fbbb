// The result screen's rewards and its look: what each kind of run pays once the player has left,
// the rows it shows and where, the failure's goal line and the upgrade advice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "house/TopInfoBar.h"
#include "profile/CurrencyEffect.h"
#include "shell/ObjectPunchScale.h"
#include "story/MissionType.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/MotionReaders.h"
#include "tests/tycoon_screens/ResultScreenFixture.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResultRewardEffector.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

using Mode = TycoonGameMode;

// The five currencies a result can pay, held together so that one comparison covers them all. It
// serves both as a balance and as the difference of two balances, and a currency paid by mistake
// fails the test just as a missing one does.
struct Wallet {
  int gold, jewels, candy, keys, stars;
  bool operator==(const Wallet&) const = default;
};
// The values are placed by position, so their order must follow Wallet's members: gold, jewels,
// candy, keys, stars.
Wallet WalletOf(const User& user) {
  return {user.upgradeCurrency, user.cashCurrency, user.decorationCurrency, user.keyCurrency, user.storyCurrency};
}
// Lets a failed comparison print named amounts instead of raw bytes; the test framework finds it
// because it stands in Wallet's namespace.
std::ostream& operator<<(std::ostream& out, const Wallet& w) {
  return out << "gold " << w.gold << ", jewels " << w.jewels << ", candy " << w.candy << ", keys " << w.keys
             << ", stars " << w.stars;
}

class TycoonResultScreenRewards : public ResultScreenFixture {};

TEST_F(TycoonResultScreenRewards, EachRunPaysItsTableAndShowsItsRowsInOneCentredLine) {
  struct Case {
    const char* name;
    bool success;
    int sub;
    bool bonus;
    Mode mode;
    int reward;
    int base, combo, score;
    Wallet paid;
    // Rows shown, in the order jewels, candy, gold, key, with their x.
    std::vector<std::pair<std::string, float>> rows;
  };
  // On a normal clear, gold is base plus combo, sub stage 1 adds 10 candy and sub stage 2 adds 10
  // jewels; reward 1 is a key and reward 2 a star, which has no row of its own. A failure keeps
  // only a share of the gold. In a bonus run a like stage pays its score in jewels and a score
  // stage pays nothing, though a cleared one can still bring a star.
  const std::vector<Case> cases = {
      {"cleared A, pet", true, 0, false, Mode::ScoreMode, 0, 100, 20, 150, {120, 0, 0, 0, 0}, {{"gold", 0}}},
      {"cleared B, key", true, 1, false, Mode::ScoreMode, 1, 200, 0, 250, {200, 0, 10, 1, 0},
       {{"candy", -200}, {"gold", 0}, {"key", 200}}},
      {"cleared C, star", true, 2, false, Mode::RelayMode, 2, 7, 3, 12, {10, 10, 0, 0, 1}, {{"jewels", -100}, {"gold", 100}}},
      {"cleared C, key", true, 2, false, Mode::ScoreMode, 1, 40, 0, 90, {40, 10, 0, 1, 0},
       {{"jewels", -200}, {"gold", 0}, {"key", 200}}},
      {"failed C with 7 gold: no jewels, no star", false, 2, false, Mode::ScoreMode, 2, 5, 2, 30, {3, 0, 0, 0, 0},
       {{"gold", 0}}},
      {"failed B with 10 gold: no candy, no key", false, 1, false, Mode::ScoreMode, 1, 10, 0, 30, {3, 0, 0, 0, 0},
       {{"gold", 0}}},
      {"failed with 100 gold", false, 0, false, Mode::LikeMode, 0, 60, 40, 3, {31, 0, 0, 0, 0}, {{"gold", 0}}},
      {"bonus like stage cleared pays its score", true, 1, true, Mode::LikeMode, 2, 50, 10, 12, {0, 12, 0, 0, 1},
       {{"jewels", 0}}},
      {"bonus like stage failed pays its score", false, 0, true, Mode::LikeMode, 0, 50, 0, 5, {0, 5, 0, 0, 0},
       {{"jewels", 0}}},
      {"bonus score stage pays nothing", true, 0, true, Mode::ScoreMode, 0, 80, 0, 90, {0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    User& user = Enter(6, c.sub, Stage().GoalType(static_cast<int>(c.mode)).Goal(100).Reward(c.reward), c.bonus);
    // Taken before the result opens, since the screen may credit currencies while it is still
    // showing.
    const Wallet before = WalletOf(user);
    TycoonGameResult* result = Open(c.success, c.base, c.combo, c.score);
    ASSERT_NE(result, nullptr);
    // A bonus run compares the value with itself, so only ordinary runs are held to their gold
    // here; the wallet check after leaving covers the bonus runs.
    EXPECT_EQ(result->curUpgradeCurrencyValue, c.bonus ? result->curUpgradeCurrencyValue : c.paid.gold);

    // Listed in the order of the expected rows, so the collected list can be compared with the
    // table directly.
    const std::pair<const char*, engine::GameObject*> rows[] = {{"jewels", result->Go_CashCurrency},
                                                                {"candy", result->Go_CandyCurrency},
                                                                {"gold", result->Go_UpgradeCurrency},
                                                                {"key", result->Go_KeyCurrency}};
    std::vector<std::pair<std::string, float>> shown;
    for (const auto& [name, row] : rows)
      if (Shown(row)) shown.emplace_back(name, LocalX(row));
    // Rows stand 200 apart around the centre: one sits at 0, two at -100 and 100, three at -200, 0
    // and 200. Hidden rows leave no gap.
    EXPECT_EQ(shown, c.rows);
    if (c.success) {
      EXPECT_EQ(Text(result->Text_Title), "Congratulations!");
    }

    ASSERT_TRUE(Leave());
    // Read through UserManager::user and not through the reference from Enter, so the check
    // follows the manager's current profile after the scene change.
    const Wallet after = WalletOf(*UserManager::user);
    EXPECT_EQ((Wallet{after.gold - before.gold, after.jewels - before.jewels, after.candy - before.candy,
                      after.keys - before.keys, after.stars - before.stars}),
              c.paid);
    // Everything paid is in the local save.
    UserManager::Load();
    EXPECT_EQ(WalletOf(*UserManager::user), after);
  }
}

// The product is taken in single precision: a double would make 10 × 0.3 pay 4.
TEST(TycoonResultScreenGold, AFailedRunPaysThirtyPercentRoundedUpInSinglePrecision) {
  // In single precision 10 × 0.3 rounds to exactly 3 and stays 3, while 100 × 0.3 lands just above
  // 30 and is rounded up to 31. Changing the type or the order of the calculation can therefore
  // move a payout by one.
  const std::pair<int, int> failed[] = {{7, 3}, {10, 3}, {100, 31}, {0, 0}, {1, 1}};
  for (const auto& [gold, paid] : failed) EXPECT_EQ(TycoonGameResult::GoldOf(false, gold, 0), paid) << gold;
  EXPECT_EQ(TycoonGameResult::GoldOf(false, 6, 4), 3) << "base and combo together";
  EXPECT_EQ(TycoonGameResult::GoldOf(true, 1240, 360), 1600);
}

class TycoonResultScreenLook : public ResultScreenFixture {};

TEST_F(TycoonResultScreenLook, TheFailureShowsTheGoalByModeAndTheConditionWithItsCheck) {
  struct Case {
    const char* name;
    Mode mode;
    int failColumn;
    bool penalty;
    int modeFrame;
    int conditionFrame;  // -1: no condition shown
    int checkFrame;
  };
  // The condition icon is the fail column less one, and column 0 hides it. The check frame is 0
  // when the penalty ended the run and 1 when it did not.
  const Case cases[] = {
      {"score, a customer left", Mode::ScoreMode, 1, true, 0, 0, 0},
      {"relay, an item dropped", Mode::RelayMode, 2, false, 1, 1, 1},
      {"like, an item broke", Mode::LikeMode, 3, true, 2, 2, 0},
      {"score, no condition", Mode::ScoreMode, 0, false, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Enter(8, 0, Stage().GoalType(static_cast<int>(c.mode)).Goal(120).FailColumn(c.failColumn));
    TycoonGameResult* result = Open(false, 30, 0, 45, c.penalty);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(Shown(result->Go_SuccessItems));
    EXPECT_FALSE(Shown(result->Sk_SuccessJane->gameObject()));
    EXPECT_TRUE(Shown(result->Go_FailItems));
    // Stage and sub stage count from zero inside and from one on screen, so stage 8 with sub 0
    // reads 9-1.
    EXPECT_EQ(Text(result->Text_Title), "Stage 9-1");
    EXPECT_EQ(Text(result->Text_Goal), "45/120");
    EXPECT_EQ(Text(result->Text_UpgradeCurrency->TEXT), "9") << "the failure's gold shows at once";
    // Score is 0, relay 1 and like 2 on this icon. The continue offer's icon has like and relay
    // the other way round, so the frames cannot be shared between the two screens.
    EXPECT_EQ(result->Ps_GoalModeIcon->frameIndex(), c.modeFrame);
    if (c.conditionFrame >= 0) {
      EXPECT_TRUE(Shown(result->Ps_Condition->gameObject()));
      EXPECT_EQ(result->Ps_Condition->frameIndex(), c.conditionFrame);
      EXPECT_EQ(result->Ps_ConditionCheck->frameIndex(), c.checkFrame);
      // With a condition beside it the goal line moves off the centre; only the height is checked,
      // not an exact place.
      EXPECT_NE(result->Tf_GoalParent->localPosition().y, 0);
    } else {
      EXPECT_FALSE(Shown(result->Ps_Condition->gameObject()));
      EXPECT_EQ(result->Tf_GoalParent->localPosition(), (engine::Vec3{0, 0, -1})) << "the goal line alone, centred";
    }
  }
}

TEST_F(TycoonResultScreenLook, TheHostWearsTheChapterAndTheEnergyIconShowsOnlyWithoutTheBuff) {
  Enter(8, 0);
  TycoonGameResult* result = Open(false, 30, 0, 45);
  ASSERT_NE(result, nullptr);
  // The chapter scene's UI camera sees the UI layer alone; the whole screen stands on it.
  ASSERT_NE(engine::Camera::ui(), nullptr);
  for (const engine::GameObject* part : {result->Text_Title->gameObject(), result->Go_FailItems, result->Text_Goal->gameObject()})
    EXPECT_TRUE(engine::Camera::ui()->Sees(part->layer())) << part->name();
  EXPECT_TRUE(Shown(result->Sk_FailIcon->gameObject()));
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_FailIcon->gameObject()), "start");
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_FailJane->gameObject()), "fail_start");
  EXPECT_EQ(result->Sk_FailJane->skeleton().skinName(), "02") << "the cooking chapter's look";
  // Long enough for both opening animations to finish and hand over to the ones that follow: the
  // host to fail_end, the icon to idle.
  game().RunFor(1.1);
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_FailJane->gameObject()), "fail_end");
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_FailIcon->gameObject()), "idle");

  Fresh();
  User& buffed = Enter(8, 0);
  // The player still has ordinary energy from Enter, so the buff is the only difference from the
  // first part, where the icon was shown.
  buffed.SetInfinityGamePlayCurrency(600);
  result = Open(false, 30, 0, 45);
  EXPECT_FALSE(Shown(result->Sk_FailIcon->gameObject()));

  // A bonus stage's clear: the bonus host, the tinted reward back and the garlands on.
  Fresh();
  Enter(8, 0, Stage(), true);
  result = Open(true, 30, 0, 45);
  EXPECT_EQ(result->Sk_SuccessJane->skeleton().skinName(), "BONUS");
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_SuccessJane->gameObject()), "clear_start");
  EXPECT_EQ(test::SkeletonAnimationName(result->Sk_GarlandLeft->gameObject()), "on");
  EXPECT_EQ(result->Ps_RewardBackColor->GetColor(), (engine::Color{0.7882f, 0.8431f, 1, 1}));
  EXPECT_FALSE(Shown(result->Go_RewardBtn));
}

TEST_F(TycoonResultScreenLook, TheUpgradeButtonCarriesItsBadgeAndOnePunchWhileAdvised) {
  // Digit 0 of the tool part is the meat station; a stage asking for level 1 while the player has 0.
  auto write = [this](int stage, const char* digits) {
    // Keeps the plain stage text up to and including the plus sign and puts the digits in place of
    // what follows. The text must contain a plus sign, or nothing of it would be kept.
    std::string text = Kit::StageText(stage, 0, Stage());
    text = text.substr(0, text.find('+') + 1) + digits;
    kit().StageFileText(stage, 0, text);
  };
  struct Case {
    const char* name;
    const char* here;
    const char* ahead;
    bool alert, warning;
    int backFrame;
    bool punch;
  };
  // A need in the stage itself gives the warning and button frame 1, a need in a later stage gives
  // the alert with frame 0, and both make the button punch.
  const Case cases[] = {
      {"the stage itself asks for more", "100000000000000", "000000000000000", false, true, 1, true},
      {"a stage two ahead asks for more", "000000000000000", "100000000000000", true, false, 0, true},
      {"nothing asked", "000000000000000", "000000000000000", false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Stage 8 carries the row's own digits, stage 9 asks for nothing and stage 10 carries the
    // digits ahead, so the alert has to look two stages on.
    for (int stage = 8; stage <= 10; ++stage) write(stage, stage == 8 ? c.here : (stage == 10 ? c.ahead : "000000000000000"));
    // Built through the kit, because the fixture's Enter would write a plain record over the stage
    // 8 text just prepared. The cleared tutorial 50 is therefore added by hand.
    User& user = kit().Player(8);
    user.ClearedTutorialList.push_back(50);
    // A single tool at level 0, so a digit of 1 in its place is more than the player has.
    user.TycoonUpgradeInfo = {TycoonUpgradeInformation(TycoonGameType::CookGame, TycoonObjectType::COOK_meat, 0)};
    ASSERT_TRUE(kit().Enter(8, 0));
    TycoonGameResult* result = Open(false, 30, 0, 45);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->Go_UpgradeBtn));
    EXPECT_EQ(Shown(result->Go_UpgradeAlert), c.alert);
    EXPECT_EQ(Shown(result->Go_UpgradeWarning), c.warning);
    EXPECT_EQ(result->Ps_UpgradeBtnBack->frameIndex(), c.backFrame);
    // Counts the components instead of checking that one exists, so a second punch added on a
    // later refresh would be noticed.
    EXPECT_EQ(result->Go_UpgradeBtn->GetComponents<ObjectPunchScale>().size(), c.punch ? 1u : 0u);

    // The upgrade screen of the played chapter opens in front; its close asks again, and the punch
    // stays one.
    result->Upgrade();
    game().Step();
    auto* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GameType, TycoonGameType::CookGame);
    EXPECT_EQ(upgrade->transform()->position().z, -1150);
    ASSERT_FALSE(upgrade->MyUpgradeItems.empty());
    EXPECT_TRUE(engine::Camera::ui()->Sees(upgrade->MyUpgradeItems.front()->gameObject()->layer()))
        << "the rows show over the chapter scene";
    // Both badges are off while the upgrade screen is open. Nothing is bought before Exit, so the
    // same advice must return afterwards.
    EXPECT_FALSE(Shown(result->Go_UpgradeAlert));
    EXPECT_FALSE(Shown(result->Go_UpgradeWarning));
    upgrade->Exit();
    game().Step();
    EXPECT_EQ(Shown(result->Go_UpgradeWarning), c.warning);
    EXPECT_EQ(Shown(result->Go_UpgradeAlert), c.alert);
    EXPECT_EQ(result->Go_UpgradeBtn->GetComponents<ObjectPunchScale>().size(), c.punch ? 1u : 0u);
  }

  // Up to stage index 3 there is no advice: the button goes and Retry takes the middle.
  Fresh();
  Enter(3, 0);
  TycoonGameResult* early = Open(false, 30, 0, 45);
  EXPECT_FALSE(Shown(early->Go_UpgradeBtn));
  EXPECT_EQ(LocalX(early->Go_RetryBtn), 0);
}

TEST_F(TycoonResultScreenLook, ATemplateWithoutAPartSaysSoOnceAndStillPays) {
  User& user = Enter(6, 2);
  // Created directly from the template, because the popup administrator's call would leave no
  // moment to remove parts before Initialize runs.
  auto* result = engine::Resources::Instantiate<TycoonGameResult>(TycoonGameResult::TemplatePath, engine::Vec3{0, 0, -1100});
  ASSERT_NE(result, nullptr);
  engine::Destroy(result->effect_CashCurrency->gameObject());
  engine::Destroy(result->Text_Title->gameObject());
  // Cleared by hand as well as destroyed, so the screen meets a null and not a pointer to an
  // object that is gone.
  result->effect_CashCurrency = nullptr;
  result->Text_Title = nullptr;
  game().Step();
  const int jewels = user.cashCurrency;
  game().ClearLogs();
  // The arguments follow the order the fixture's Open uses: a clear with reward 0, base 50 and no
  // combo. The 10 jewels expected below come from sub stage 2, chosen in Enter.
  result->Initialize(false, 0, false, true, Mode::ScoreMode, false, 100, 50, 0, 30);
  game().RunFor(1.5);
  EXPECT_EQ(user.cashCurrency, jewels + 10) << "the jewels are credited without their flight";
  auto count = [this](const std::string& text) {
    int lines = 0;
    for (const test::LogLine& line : game().Logs()) lines += line.text.find(text) != std::string::npos ? 1 : 0;
    return lines;
  };
  // Exactly one line for each missing part: none would hide a broken template, and more would mean
  // the message repeats as the screen runs.
  EXPECT_EQ(count("TycoonGameResult: the template has no effect_CashCurrency"), 1);
  EXPECT_EQ(count("TycoonGameResult: the template has no Text_Title"), 1);
  ASSERT_TRUE(Leave());
}

class TycoonResultScreenAnalytics : public ResultScreenFixture {};

TEST_F(TycoonResultScreenAnalytics, TheRunIsReportedInOrderAndCountsTheDailyMissions) {
  struct Case {
    const char* name;
    int stage, sub;
    bool success;
    std::vector<std::string> lines;
    int stageFirstInFlag;
  };
  // The letter in the progression line follows the sub stage, A for the first and C for the third.
  // The clear reports 120 gold, base 100 plus combo 20; the failure reports no gold line. The flag
  // drops to 0 on the clear and keeps its 1 on the failure.
  const Case cases[] = {
      {"a clear of 5-1",
       4,
       0,
       true,
       {"LogEvent level_clear_0005-1", "LogEvent screenview_result_success", "LogEvent level_clear level_number=5-1",
        "Progression complete A0005-1", "Resource source gold 120 clear tycoonGameResult"},
       0},
      {"a failure at 26-3",
       25,
       2,
       false,
       {"LogEvent screenview_result_fail", "LogEvent level_fail level_number=26-3", "Progression fail C0026-3"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Enter(c.stage, c.sub);
    // Must come after Fresh, which empties the settings.
    engine::Prefs::SetInt("StageFirstInFlag", 1);
    kit().score()->five_combo_count = 2;
    const int played = UserManager::GetDailyMissionValue(DailyMissionType::GamePlay);
    const int combos = UserManager::GetDailyMissionValue(DailyMissionType::FiveCombo);
    // Cleared last, just before the result opens, because the whole list is compared: a line from
    // entering the stage, an extra line or a changed order would fail.
    test::ClearAnalytics();
    ASSERT_NE(Open(c.success, 100, 20), nullptr);
    game().RunFor(3);
    EXPECT_EQ(test::AnalyticsLines(), c.lines);
    EXPECT_EQ(engine::Prefs::GetInt("StageFirstInFlag", -1), c.stageFirstInFlag);
    // A failed run counts as a played game too. The combo mission rises by the session's count, 2,
    // and not by one per run.
    EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::GamePlay), played + 1);
    EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::FiveCombo), combos + 2);
  }
}

}  // namespace
