// The shipped house layout read through the game's own reader, and the house scene built from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Resources.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/HouseLayout.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/SmoothTextureChanger.h"
#include "house/SpriteSwitcher.h"
#include "house/MapBlockItem.h"
#include "house/MapBlockManager.h"
#include "pets/Grid.h"
#include "pets/Node.h"
#include "profile/UserCV.h"
#include "tests/house/HouseSceneFixture.h"

namespace {

using Type = FurnitureSkinItemType;

// Checks the house layout twice, first as plain data and then as the scene built from it. The data
// test walks the spots, camera, map blocks and quest furniture, and matches them against game
// constants and the language texts. The scene tests load the house with a new player and ask the
// managers and the walking grid what came out of it. The last one equips skins, reads the profile
// back from its save and loads the scene again, so the skins have to travel through the save to
// reach the spots.
TEST(HouseLayoutTest, TheShippedLayoutHoldsEveryFurnitureItsBlocksAndItsQuestFurniture) {
  test::GameHarness game;
  const auto layout = HouseLayout::Load();
  ASSERT_TRUE(layout);

  // One spot per type 1 to 36, every renderer kind used, and the skins added later present.
  std::set<int> types;
  std::set<std::string> kinds;
  for (const engine::Json& spot : engine::json::Get(*layout, "spots")) {
    const int type = engine::json::GetInt(spot, "type");
    // insert reports false in second when the type is already in the set, so a repeated type is
    // named here and does not just make the total below come out short.
    EXPECT_TRUE(types.insert(type).second) << "type " << type << " twice";
    kinds.insert(engine::json::GetString(spot, "renderer"));
    const int count = engine::json::GetInt(spot, "skinCount");
    // This is a lower bound, so a spot may gain skins without a change here: types 1 to 9 need at
    // least 6 skins and the later ones at least 1.
    EXPECT_GE(count, type <= 9 ? 6 : 1) << type;
  }
  // 36 different whole numbers with 1 as the smallest and 36 as the largest leave no room for a
  // gap.
  EXPECT_EQ(types.size(), 36u);
  EXPECT_EQ(*types.begin(), 1);
  EXPECT_EQ(*types.rbegin(), 36);
  EXPECT_EQ(kinds, (std::set<std::string>{"single", "several", "texture", "skeleton", "objects"}));

  // The camera's frame as the house camera rig stands it.
  const engine::Json& camera = engine::json::Get(*layout, "camera");
  // The two clamps mirror each other on the third axis, and both are tied to the constant, so
  // changing ClampReach alone makes this fail.
  EXPECT_EQ(engine::json::Get(camera, "clampLeft"), engine::Json::array({0, 0, QuillbitGameManager::ClampReach}));
  EXPECT_EQ(engine::json::Get(camera, "clampRight"), engine::Json::array({0, 0, -QuillbitGameManager::ClampReach}));
  EXPECT_EQ(engine::json::Get(engine::json::Get(camera, "ground"), "size"),
            engine::Json::array({QuillbitGameManager::GroundSide, QuillbitGameManager::GroundSide}));

  std::set<int> blocks;
  for (const engine::Json& block : engine::json::Get(*layout, "mapBlocks"))
    blocks.insert(engine::json::GetInt(block, "openQuestNumber"));
  EXPECT_EQ(blocks, (std::set<int>{23, 78, 161})) << "the chapter openers";

  std::set<int> questFurniture;
  for (const engine::Json& entry : engine::json::Get(*layout, "questFurniture"))
    questFurniture.insert(engine::json::GetInt(entry, "questNumber"));
  // The check runs one way: each type's unlock quest must appear in the list, while the list may
  // hold further quests.
  for (int type = 1; type <= 36; ++type)
    EXPECT_TRUE(questFurniture.count(UserCV::QuestNumberOfFurnitreSkinItemType(static_cast<Type>(type))))
        << "the skin-unlock quest of type " << type;

  // Every skin of the layout and every sign has a text in each language.
  for (const char* language : {"English", "Korean", "Chinese_S", "Chinese_T"}) {
    const auto text = engine::Resources::LoadText(std::string("TextAssets/Languages/") + language);
    ASSERT_TRUE(text) << language;
    for (const engine::Json& spot : engine::json::Get(*layout, "spots"))
      for (int index = 0; index < engine::json::GetInt(spot, "skinCount"); ++index) {
        const int type = engine::json::GetInt(spot, "type");
        // Type and skin number are both padded to two digits, and the skin number counts from 1.
        // Type 5 with index 0 gives UI_fSkinName_0501, and type 12 with index 9 gives
        // UI_fSkinName_1210.
        const std::string key = std::string("UI_fSkinName_") + (type < 10 ? "0" : "") + std::to_string(type) +
                                (index < 9 ? "0" : "") + std::to_string(index + 1) + " = ";
        // The line break in front and the equals sign behind make the key match as a whole entry,
        // not as a part of a longer key or of some text.
        EXPECT_NE(text->find("\n" + key), std::string::npos) << language << " " << key;
      }
    for (const engine::Json& block : engine::json::Get(*layout, "mapBlocks"))
      for (const engine::Json& key : engine::json::Get(block, "signTexts"))
        EXPECT_NE(text->find("\n" + key.get<std::string>() + " = "), std::string::npos) << language;
  }
}

class HouseLayoutSceneTest : public HouseSceneFixture {
 protected:
  // A position without a node counts as closed, just like a blocked one, so the null test has to
  // come before the type is read.
  static bool Walkable(int x, int y) {
    Node* node = Grid::Instance()->TargetNode(x, y);
    return node && node->type != GridType::block;
  }
};

TEST_F(HouseLayoutSceneTest, TheHouseHasItsSpotsBubblesAndClosedAreas) {
  FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance();
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->skinList.size(), 36u);
  ASSERT_EQ(skins->BubbleUIs.size(), 36u);
  // The bubbles exist from the start but are scaled to nothing, so they count in the list without
  // being seen.
  for (const FurnitureBubbleBtn& bubble : skins->BubbleUIs) EXPECT_EQ(bubble.Tf_Pivot->localScale().x, 0);
  for (const char* handler : {"Open_C1_Furniture", "Open_C2_StandCabinet", "Open_C3_Cattower5"})
    EXPECT_NE(skins->Handlers().Find(handler), nullptr) << handler;
  EXPECT_GE(skins->questFurniture.size(), 36u);

  // A new player: the three later areas are closed, the first is open where the story needs it.
  ASSERT_EQ(MapBlockManager::Instance()->MapBlocks.size(), 3u);
  for (MapBlockItem* block : MapBlockManager::Instance()->MapBlocks) EXPECT_TRUE(block->gameObject()->activeSelf());
  for (auto [x, y] : {std::pair{34, 22}, {34, 25}, {34, 28}, {38, 32}}) EXPECT_TRUE(Walkable(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{42, 23}, {16, 28}, {40, 43}}) EXPECT_FALSE(Walkable(x, y)) << x << "," << y;

  // Chapter 3's opener cleared: its area opens at the next grid update, the others stay closed.
  UserManager::ClearQuest(77);
  // The update is called directly so that the cleared quest reaches the grid at once. (16, 28) was
  // closed a few lines above, so its opening can only come from this change.
  MapBlockManager::Instance()->GridUpdate();
  EXPECT_TRUE(Walkable(16, 28));
  EXPECT_FALSE(Walkable(42, 23));
  EXPECT_FALSE(MapBlockManager::Instance()->MapBlocks[1]->gameObject()->activeSelf());
}

TEST_F(HouseLayoutSceneTest, AReturningPlayersEquippedSkinsShowWhenTheHouseStarts) {
  UserManager::AddFurnitureSkin(Type::c1_carpet2, 3);
  UserManager::EquipFurnitureSkin(Type::c1_carpet2, 3, true);
  UserManager::AddFurnitureSkin(Type::c2_floor, 2);
  UserManager::EquipFurnitureSkin(Type::c2_floor, 2, true);
  // Load replaces the profile in memory with the saved one, so the skins checked below must have
  // been written when they were added and equipped.
  UserManager::Load();  // as the next start reads the save
  ASSERT_TRUE(game_.LoadScene(3));
  game_.Step();
  // The manager is fetched after the second load, because the scene the fixture loaded has been
  // replaced by then.
  const FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance();
  ASSERT_NE(skins, nullptr);
  for (const FurnitureSkinUI& spot : skins->skinList) {
    if (spot.type == Type::c1_carpet2) {
      // The last part of the texture name is the skin index: 03 for the carpet's skin 3, and 02
      // for the second floor's skin 2 below.
      EXPECT_EQ(spot.SingleObject->renderer()->sprite(), "furniture_05_03");
    } else if (spot.type == Type::c2_floor) {
      EXPECT_EQ(spot.Walls->myRenderer[0]->sharedMaterial()->GetTexture("_tex0"), "furniture_12_02");
    } else if (spot.type == Type::c1_floor) {
      // Nothing was equipped for this floor, so it stays on skin 0. If the two floors shared a
      // material, one of these two checks would fail.
      EXPECT_EQ(spot.Walls->myRenderer[0]->sharedMaterial()->GetTexture("_tex0"), "furniture_03_00")
          << "every spot wears its own material";
    }
  }
}

}  // namespace
