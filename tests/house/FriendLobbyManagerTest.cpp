// Visiting another player's house: from the lobby's visit button into scene 12, across two
// accounts of one service and the seeded neighbours.
#include <gtest/gtest.h>

#include <string>

#include "backend/BackendManager.h"
#include "backend/BackendUserInformation.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "house/FriendLobbyManager.h"
#include "house/FriendLobbyManagerGenerator.h"
#include "house/MainUIManager.h"
#include "house/MapBlockItem.h"
#include "house/ObjectSwitcher.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/SpriteSwitcher.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "pets/PetAI.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/signin/SignInLedger.h"
#include "shell/ResolutionController.h"
#include "tests/backend/CloudSaveFixture.h"

namespace {

using Type = FurnitureSkinItemType;

// Fixture for visits. CloudSaveFixture supplies the game, the service and the sign-in, and the
// tests move between scene 3, the player's own house, and the visiting scene.
class FriendLobbyManagerTest : public ::testing::Test, public test::CloudSaveFixture {
 protected:
  // The setup that has to outlast scene changes comes before the first load. The root must also
  // exist early, because tests later load scenes through ResolutionController::Instance().
  void SetUp() override {
    KeepAcrossScenes();
    ResolutionController::CreateRoot();
    ASSERT_TRUE(game.LoadScene(3));
  }
  // The queue is static and outlives the test, so a user left in it could be offered to the next
  // test's visit.
  void TearDown() override { BackendManager::RandomUserPoolQueue.clear(); }
  int Scene() const { return engine::SceneManager::GetActiveSceneBuildIndex(); }
  // Returns whether the visiting scene was reached within 3 s. A missing button is reported
  // separately, so false by itself means that no visit took place.
  bool Visit() {
    EXPECT_TRUE(game.Press("MainUIManager", "GoRandomUserScene"));
    return game.RunUntil([&] { return Scene() == FriendLobbyManager::SceneIndex; }, 3);
  }
  // Publishes a second player's row through that player's own client. Entries are separated by "|"
  // and the fields within a pet or skin by commas. The final Poll lets the requests go through
  // before the test continues.
  void Neighbour(const std::string& nickname, const std::string& quests, const std::string& pets,
                 const std::string& skins) {
    sdk::BackendClient& b = Other(sdk::SignInLedger::Issue("Google", "player-b"), sdk::FederationType::Google);
    b.CreateNickname(nickname);
    b.InsertPublicContents("PublicUserInfo",
                           {{"nickname", nickname}, {"randomKey", 40}, {"clearedQuest", quests}, {"pets", pets},
                            {"furnitureSkin", skins}},
                           [](const sdk::BackendResult&) {});
    b.Poll();
  }
};

TEST_F(FriendLobbyManagerTest, TheVisitButtonLeadsIntoTheOtherPlayersHouse) {
  ASSERT_TRUE(SignIn());
  ASSERT_FALSE(Visit()) << "nobody to visit: the player stays";
  EXPECT_EQ(Scene(), 3);

  // Here "0|1" means quests 1 and 2, and "5,1|" is skin 1 of type 5, c1_carpet2; the trailing bar
  // adds no entry.
  Neighbour("Birch", "0|1", "3,-1,-1,-1|7,2,-1,0", "5,1|");
  ASSERT_TRUE(Visit());
  game.Step();
  FriendLobbyManager* house = FriendLobbyManager::Instance();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->Text_Name->text(), "Birch's House");
  EXPECT_EQ(house->ClearedQuestList, (std::vector<int>{0, 1}));
  EXPECT_EQ(house->PetList, (std::vector<FriendLobbyManager::PetData>{{3, -1, -1, -1}, {7, 2, -1, 0}}));
  EXPECT_EQ(house->EquipedFurnitureSkins, (std::vector<FriendLobbyManager::FurnitureSkinData>{{Type::c1_carpet2, 1}}));
  // IsClearQuest counts from one while the list counts from zero: quest 2 is entry 1 and is
  // present, quest 3 would be entry 2 and is not.
  EXPECT_TRUE(house->IsClearQuest(2));
  EXPECT_FALSE(house->IsClearQuest(3));

  // The next visit finds nobody new: the player stays in this house.
  house->VisitRandomUser();
  game.RunFor(1);
  EXPECT_EQ(Scene(), FriendLobbyManager::SceneIndex);
  ASSERT_TRUE(game.Press("FriendLobbyManager", "Exit"));
  EXPECT_TRUE(game.RunUntil([&] { return Scene() == 3; }, 2));
}

// Neither profile leaves a usable quest: the first is empty, and in the second "x" is no number
// while 300 and -1 are out of range. The visiting scene loads and then returns home by itself.
TEST_F(FriendLobbyManagerTest, AProfileWithoutAReadableQuestGoesStraightHome) {
  for (const char* quests : {"", "x|300|-1"}) {
    // The callback uses the manager of the scene being loaded, so it has to run once that scene is
    // in. The captured pointer refers to a string literal and stays valid however late that is.
    ResolutionController::Instance()->LoadScene(FriendLobbyManager::SceneIndex, [quests] {
      FriendLobbyManager::Instance()->Initialize(BackendUserInformation("id", "Nobody", quests, "3,1,1,1", "", {}));
    });
    ASSERT_TRUE(game.RunUntil([&] { return Scene() == FriendLobbyManager::SceneIndex; }, 1)) << quests;
    EXPECT_TRUE(game.RunUntil([&] { return Scene() == 3; }, 1)) << quests;
    EXPECT_EQ(game.Find("Block"), nullptr) << "the curtain went once the house was in";
  }
}

TEST_F(FriendLobbyManagerTest, SeededNeighboursCanBeVisitedAndTheirBadEntriesAreDropped) {
  ASSERT_TRUE(sdk::BackendSeed::LoadFile(service(), std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json").isSuccess);
  ASSERT_TRUE(SignIn());
  bool sawGlitchy = false;
  // The order in which neighbours come up is not fixed here, so the loop visits up to seven times
  // until the wanted house appears.
  for (int visit = 0; visit < 7 && !sawGlitchy; ++visit) {
    // Cleared before each visit so that the message about dropped entries can only come from the
    // house being checked.
    game.ClearLogs();
    // The first visit starts from the lobby's button; later ones go from house to house.
    if (Scene() == 3)
      ASSERT_TRUE(Visit()) << visit;
    else
      FriendLobbyManager::Instance()->VisitRandomUser();
    game.RunFor(0.5);
    FriendLobbyManager* house = FriendLobbyManager::Instance();
    ASSERT_NE(house, nullptr);
    const std::string title = house->Text_Name->text();
    if (title != "Glitchy's House") continue;
    sawGlitchy = true;
    EXPECT_EQ(house->ClearedQuestList, (std::vector<int>{0, 1}));
    EXPECT_EQ(house->PetList, (std::vector<FriendLobbyManager::PetData>{{5, -1, -1, -1}, {7, 1, 1, 1}}));
    EXPECT_EQ(house->EquipedFurnitureSkins, (std::vector<FriendLobbyManager::FurnitureSkinData>{{Type::c1_carpet2, 3}}));
    EXPECT_TRUE(game.Logged("entries of Glitchy's row left out"));
  }
  // Without this check the test would pass even if the wanted house never came up and nothing was
  // compared.
  EXPECT_TRUE(sawGlitchy);
}

TEST_F(FriendLobbyManagerTest, AProfileBuildsTheHouseWithItsAreasQuestFurnitureSkinsAndPetsAndTheExitGoesHome) {
  // Quests 3, 5, 6 and 23 cleared; a hostile pet kind, a negative skin index and a trailing "|".
  ResolutionController::Instance()->LoadScene(FriendLobbyManager::SceneIndex, [] {
    // The "x" is skipped, leaving quests 2, 4, 5 and 22. Pet kind 99 is dropped, so two pets
    // remain, and the empty piece after the last bar adds none.
    FriendLobbyManager::Instance()->Initialize(BackendUserInformation(
        "id", "<b>Rook</b>", "2|4|x|5|22", "3,-1,-1,-1|7,2,-1,0|99,0,0,0|", "5,1|6,-2|40,1|", {}));
  });
  ASSERT_TRUE(game.RunUntil([&] { return Scene() == FriendLobbyManager::SceneIndex; }, 1));
  game.Step();
  FriendLobbyManager* house = FriendLobbyManager::Instance();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->Text_Name->text(), "<noparse><b>Rook</b></noparse>'s House") << "the name as typed, no markup";
  EXPECT_EQ(house->ClearedQuestList, (std::vector<int>{2, 4, 5, 22}));
  EXPECT_EQ(engine::FindObjectsOfType<PetAI>().size(), 2u);

  // The chapter 2 area is open, the later ones closed.
  ASSERT_EQ(house->MapBlocks.size(), 3u);
  EXPECT_FALSE(house->MapBlocks[0]->gameObject()->activeSelf());
  EXPECT_TRUE(house->MapBlocks[1]->gameObject()->activeSelf());

  // Finds an entry by its quest number, counted from one. It throws when there is none, so the
  // checks below never read a wrong piece.
  const auto entry = [&](int quest) -> const FriendLobbyManager::Furniture& {
    for (const auto& furniture : house->furnitures)
      if (furniture.QuestNumber == quest) return furniture;
    throw std::runtime_error("no furniture for quest " + std::to_string(quest));
  };
  // Gives the latest trigger, or an empty string when none was ever set, so an untouched animator
  // can be compared like the others.
  const auto lastTrigger = [](const engine::Animator* animator) {
    return animator->triggerHistory().empty() ? std::string() : animator->triggerHistory().back();
  };
  // Quest 3 is entry 2 of the cleared list, so its piece is "done"; quest 7 would be entry 6,
  // which is absent, so it stays at "before".
  EXPECT_EQ(lastTrigger(entry(3).questAnim->animators[0].animator), "done");
  EXPECT_EQ(lastTrigger(entry(7).questAnim->animators[0].animator), "before");
  EXPECT_EQ(lastTrigger(entry(1).questAnim->animators[0].animator), "") << "a continuing piece keeps its look";
  ASSERT_NE(entry(5).animator, nullptr);
  // Quests 5 and 6 drive the same animator. Setting it once per entry would leave two triggers in
  // its history.
  EXPECT_EQ(entry(5).animator, entry(6).animator);
  EXPECT_EQ(entry(5).animator->triggerHistory().size(), 1u) << "a shared animator is set once, by the later entry";

  // The carpet wears skin 1; the negative index left the cushion alone.
  ASSERT_TRUE(entry(16).skin);
  // The skin entry "5,1" selects type 5 and index 1, which is the picture furniture_05_01.
  EXPECT_EQ(entry(16).skin->SingleObject->renderer()->sprite(), "furniture_05_01");
  ASSERT_TRUE(entry(20).skin && entry(20).skin->NormalObject);
  // The entry "6,-2" is dropped, so the cushion still shows its first object.
  EXPECT_TRUE(entry(20).skin->NormalObject->Obejcts[0]->activeSelf());

  // The curtain lifts in 0.5 s and goes 0.2 s later.
  engine::GameObject* block = house->Block->gameObject();
  EXPECT_TRUE(block->activeSelf());
  // The curtain needs 0.5 s to lift and 0.2 s more to go, 0.7 s in all, so it is inactive after
  // 0.8 s.
  game.RunFor(0.8);
  EXPECT_FALSE(block->activeSelf());

  ASSERT_TRUE(game.Press("FriendLobbyManager", "Exit"));
  // The exit loads the lobby only after the curtain has fallen, so 0.3 s later the visited house
  // is still the active scene.
  game.RunFor(0.3);
  EXPECT_EQ(Scene(), FriendLobbyManager::SceneIndex) << "the curtain falls first";
  EXPECT_TRUE(game.RunUntil([&] { return Scene() == 3; }, 2));
  game.Step();
  EXPECT_EQ(game.Find("Block"), nullptr);
}

TEST(FriendLobbyManagerGeneratorTest, TheListHasOneEntryPerQuestFurnitureWithTheSkinItsQuestOpens) {
  test::GameHarness game;
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<FriendLobbyManagerGenerator>();
  std::vector<FurnitureSkinUI> spots = {{Type::c1_carpet2}, {Type::c1_toy}};
  std::vector<QuestOpenAction> quests(3);
  quests[0].QuestNumber = 17;  // c1_toy's quest
  quests[1].QuestNumber = 2;
  quests[2].QuestNumber = 16;  // c1_carpet2's quest
  quests[2].IsContinutyQuest = true;
  // The generator is given pointers to these local lists, so they must outlive both Generate
  // calls.
  generator->skinManager = &spots;
  generator->questManager = &quests;
  generator->Generate();
  // With a reference unset, Generate stops and logs which ones it has; here only the manager is
  // missing.
  EXPECT_TRUE(game.Logged("Generate fail. skinManager : True, questManager : True, manager : False"));

  generator->manager = engine::GameObject::Create("House")->AddComponent<FriendLobbyManager>();
  generator->Generate();
  EXPECT_TRUE(game.Logged("Generate success."));
  const auto& list = generator->manager->furnitures;
  // One entry per quest, in the order of the quest list: 17, 2, 16. The order of the skin spots
  // does not matter, as each is matched by its quest.
  ASSERT_EQ(list.size(), 3u);
  ASSERT_TRUE(list[0].skin);
  EXPECT_EQ(list[0].skin->type, Type::c1_toy);
  // No skin spot belongs to quest 2, so its entry is still made but has no skin.
  EXPECT_FALSE(list[1].skin);
  EXPECT_EQ(list[2].skin->type, Type::c1_carpet2);
  EXPECT_TRUE(list[2].IsContinutyQuest);
}

}  // namespace
