// The developer quest-test object: a fresh profile with stars and every pet, then the house.
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "shell/ResolutionController.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTest.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(QuestTestObject, StartsAFreshProfileWithStarsAndEveryPetInTheHouse) {
  test::GameHarness harness;
  engine::CheckedPrefs::ReloadSettings();
  UserManager::Load();
  const int freshStars = UserManager::user->storyCurrency;
  UserManager::user->storyCurrency = 3;
  UserManager::user->ClearedQuestList = {0, 1, 2, 3, 4, 5, 6, 7};
  UserManager::Save(false);
  engine::Prefs::SetInt("PastReceiveRewardDoingCount", 4);
  engine::Prefs::SetInt("SOUND", 0);
  ResolutionController::CreateRoot();

  auto* test = engine::GameObject::Create("QuestTest")->AddComponent<QuestTest>();
  test->QuestNumber = 5;
  engine::Ref<QuestTest> alive(test);
  ASSERT_TRUE(harness.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == QuestTest::HouseScene; },
                               5));
  harness.RunFor(0.5);
  ASSERT_TRUE(alive) << "kept across the scene load";
  ASSERT_TRUE(UserManager::user);
  EXPECT_EQ(UserManager::user->storyCurrency, freshStars + QuestTest::StartStars);
  EXPECT_EQ(PetManager::PetCount(), PetCV::FullCount);
  for (int kind = 0; kind < PetCV::FullCount; ++kind) EXPECT_TRUE(PetManager::IsExist(kind)) << kind;
  EXPECT_FALSE(engine::Prefs::HasKey("PastReceiveRewardDoingCount"));
  EXPECT_EQ(engine::Prefs::GetInt("SOUND", 0), 1);
  // Earlier quests count as cleared although the fresh profile cleared none.
  EXPECT_TRUE(UserManager::IsClearQuest(4));
  EXPECT_FALSE(UserManager::IsClearQuest(5));
  // The lobby started quest 5 in place of the first quest (when its row ships).
  if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) {
    EXPECT_EQ(runner->DoingQuest, QuestDataLoader::LoadData(4).has_value());
  }
}

}  // namespace
#endif
