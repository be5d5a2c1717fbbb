/*
 * Exercises the TycoonTest component, and compiles only when QUILLBIT_DEV_TOOLS is defined. Each
 * test builds one component on a new object, writes whatever stage files it needs, then calls the
 * component directly or steps the engine until it acts. A stage's digits become the one-based
 * station levels in types, which UserManager reads back zero-based when there is no profile.
 * WriteStage's index form counts stages from zero while the component counts from one, so
 * WriteStage(2, 1, ...) supplies stage 3-2.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "tests/tycoon/TycoonDataFixture.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonTest.h"

namespace tycoon_test {
namespace {

using T = TycoonObjectType;

class TycoonDataHarnessTest : public TycoonDataTest {
 protected:
  static TycoonTest* MakeHarness() { return engine::GameObject::Create("TycoonTest")->AddComponent<TycoonTest>(); }
};

TEST_F(TycoonDataHarnessTest, LevelsAreOneBasedAndStopAtTheTopLevel) {
  TycoonTest* test = MakeHarness();
  // Stored 5 reads as 4 for the wood, but the basket's top level is 2, so its 5 is capped there.
  // Had the later basket entry won, the result would be 0. The oven has no entry and reads 0 as
  // well.
  test->types = {{T::REPAIR_basket, 5}, {T::REPAIR_wood, 5}, {T::COOK_meat, 1}, {T::REPAIR_basket, 1}};
  EXPECT_EQ(test->GetLevel(T::REPAIR_basket), 2);  // three levels; the first entry counts
  EXPECT_EQ(test->GetLevel(T::REPAIR_wood), 4);
  EXPECT_EQ(test->GetLevel(T::COOK_meat), 0);
  EXPECT_EQ(test->GetLevel(T::COOK_oven), 0);

  const std::pair<TycoonGameType, int> scenes[] = {{TycoonGameType::FixGame, 4},     {TycoonGameType::CookGame, 5},
                                                   {TycoonGameType::PlantsGame, 6},  {TycoonGameType::DessertGame, 9},
                                                   {TycoonGameType::SeafoodGame, 10}, {TycoonGameType::GardenPartyGame, 11},
                                                   {TycoonGameType::None, 0}};
  for (const auto& [type, scene] : scenes) EXPECT_EQ(TycoonTest::ChapterOfSceneIndex(type), scene);
}

TEST_F(TycoonDataHarnessTest, TheChosenStageSetsTheStationLevels) {
  WriteStage(2, 1, 1, "012340123401234");  // 3-2, cooking
  TycoonTest* test = MakeHarness();
  test->editor.CheckValue(3, 2);
  ASSERT_EQ(test->types.size(), 15u);
  EXPECT_EQ(test->types.front(), TycoonTest::TycoonUpgradeTestType(T::COOK_meat, 1));
  // Entries follow the chapter's station order, not the digit order: entry 10 takes the digit at
  // place 12, which is 2 and is stored as 3.
  EXPECT_EQ(test->types[10], TycoonTest::TycoonUpgradeTestType(T::COOK_meat_bowl_place, 3));
  EXPECT_EQ(test->types.back(), TycoonTest::TycoonUpgradeTestType(T::COOK_oven, 2));
  // Without a profile the stations run at those levels.
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_oven, false), 1);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_carrot, false), 0);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_potato, false), 3);

  // The same stage again rebuilds nothing; a missing stage changes nothing.
  test->types.clear();
  test->editor.CheckValue(3, 2);
  EXPECT_TRUE(test->types.empty());
  test->editor.CheckValue(4, 1);
  EXPECT_TRUE(test->types.empty());
  // The remembered stage moves on even though 4-1 has no file. That makes 3-2 count as a change
  // again further down, where the list is expected to refill.
  EXPECT_EQ(test->editor.CurStage, 4);

  // Changed values in the editor apply outside play only.
  test->TestStage = 3;
  test->TestSubStage = 2;
  test->editor.Playing = true;
  test->OnValidate();
  EXPECT_TRUE(test->types.empty());
  test->editor.Playing = false;
  test->OnValidate();
  EXPECT_EQ(test->types.size(), 15u);

  // Too few digits: logged, nothing set.
  WriteStage(5, 0, 0, "0123");
  test->types.clear();
  test->editor.CheckValue(6, 1);
  EXPECT_TRUE(test->types.empty());
  EXPECT_EQ(CountLogs("names no levels"), 1);
}

TEST_F(TycoonDataHarnessTest, EntersTheStagesChapterSceneAndStaysAcrossIt) {
  engine::SceneManager::Register(5, "CookStandIn", [] {
    engine::GameObject::Create("Session")->AddComponent<TycoonGameManager>();
  });
  WriteStage("3-2", "3|2|1|0|60|0|100|0|0~1____|0|1|0+000000000000000");
  // Both flags start false so that finding them true later proves the harness switched them on.
  StaticSetting::IsBGM = false;
  StaticSetting::IsSOUND = false;
  TycoonTest* test = MakeHarness();
  test->TestStage = 3;
  test->TestSubStage = 2;
  test->IsUseDoubleMoney = true;

  ASSERT_TRUE(harness_.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 5 && StaticSetting::IsBGM; }, 2.0));
  EXPECT_EQ(TycoonTest::Instance(), test);  // it survived the load
  EXPECT_TRUE(harness_.Find("Session"));
  EXPECT_TRUE(StaticSetting::IsSOUND);
  EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::CookGame);
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 2);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 1);
  EXPECT_TRUE(StaticSetting::IsEnterBonusMode);
  EXPECT_TRUE(TycoonGameInformation::IsUseDoubleMoneyItem);
  EXPECT_FALSE(TycoonGameInformation::IsUseBrokenImmunityItem);
}

TEST_F(TycoonDataHarnessTest, AStageThatDoesNotExistLoadsNothing) {
  TycoonTest* test = MakeHarness();
  // TestSubStage keeps its default, which the logged name 9-1 shows to be 1.
  test->TestStage = 9;
  harness_.Steps(5);
  EXPECT_TRUE(harness_.Logged("TycoonTest: stage 9-1 cannot be played"));
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), -1);
}

}  // namespace
}  // namespace tycoon_test
#endif
