// Locked areas: the sign's timing, the unlock and the order of its steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/MapBlockItem.h"
#include "house/MapBlockManager.h"
#include "pets/Grid.h"
#include "pets/Node.h"
#include "tests/house/HouseFixture.h"

namespace {

// Gives a case a manager, a small grid and a builder for locked blocks. Block() puts each block
// into the manager's list itself, so a case controls which blocks the manager knows.
class MapBlockTest : public HouseFixture {
 protected:
  MapBlockTest() {
    manager_ = engine::GameObject::Create("MapBlockManager")->AddComponent<MapBlockManager>();
    // The grid is watched for rebuilds: each one adds its nodes anew.
    engine::Resources::Build([] {
      auto* object = engine::GameObject::Create("Grid");
      auto* grid = object->AddComponent<Grid>();
      grid->gridWorldSize = {4, 4};
      // Must be the same layer that Block() gives its blocker; otherwise the node under it would
      // not read as blocked.
      grid->unwalkableMask = engine::Layers::Mask(engine::Layers::Obstacle);
      return object;
    });
  }
  // Builds a block with optional parts: without a picture blockItem is left unset, and without
  // texts TMP stays empty. The cases rely on both gaps.
  MapBlockItem* Block(int quest, bool picture, bool texts) {
    auto* object = engine::GameObject::Create("Block" + std::to_string(quest));
    auto* block = object->AddComponent<MapBlockItem>();
    block->OpenQuestNumber = quest;
    // The blocker stands over the grid's node (2, 2).
    block->floorBlocks = engine::GameObject::Create("floorBlocks", object->transform());
    block->floorBlocks->SetLayer(engine::Layers::Obstacle);
    block->floorBlocks->transform()->SetPosition({0.5f, 0, 0.5f});
    // With its centre at 0.5 and sides of 0.8 the collider spans 0.1 to 0.9 on x and z, which
    // keeps it clear of the unit lines at 0 and 1.
    block->floorBlocks->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
    if (picture) block->blockItem = object->AddComponent<engine::ui::SpriteRenderer>("cover");
    if (texts) block->TMP.push_back(engine::GameObject::Create("Text", object->transform())->AddComponent<engine::TextMesh>("sign"));
    manager_->MapBlocks.push_back(block);
    return block;
  }
  // Fetches the node anew on each call, because a rebuild replaces the nodes and a kept pointer
  // would describe the old ones.
  static bool Walkable() { return Grid::Instance()->TargetNode(2, 2)->type != GridType::block; }
  // Use it only for a block built with texts: front() on an empty TMP is undefined.
  float Alpha(MapBlockItem* block) const { return block->TMP.front()->GetColor().a; }

  MapBlockManager* manager_ = nullptr;
};

TEST_F(MapBlockTest, TheSignFadesInHoldsAndFadesOutOverTwoSecondsAndIgnoresTapsMeanwhile) {
  MapBlockItem* block = Block(15, true, true);
  game_.Step();
  EXPECT_EQ(Alpha(block), 0) << "transparent from the start";
  block->ShowEffect();
  // The waits add up to 0.25 s (half faded in), 0.75 s (full), 1.45 s (still full), 1.65 s (fading
  // out) and 2.05 s (gone). If the second ShowEffect at 0.75 s restarted the run, the sign would
  // still be visible at 2.05 s.
  game_.RunFor(0.25);
  EXPECT_NEAR(Alpha(block), 0.5f, 0.05f);
  game_.RunFor(0.5);
  EXPECT_EQ(Alpha(block), 1);
  block->ShowEffect();  // ignored: the same run goes on
  game_.RunFor(0.7);
  EXPECT_EQ(Alpha(block), 1) << "held until 1.5 s";
  game_.RunFor(0.2);
  EXPECT_LT(Alpha(block), 1);
  game_.RunFor(0.4);
  EXPECT_EQ(Alpha(block), 0);
  EXPECT_FALSE(block->IsShowingText);

  MapBlockItem* silent = Block(16, true, false);
  silent->ShowEffect();
  EXPECT_FALSE(silent->IsShowingText) << "no texts, no sign";
}

TEST_F(MapBlockTest, AnUnlockFadesThePictureThenRebuildsTheGridBeforeTheCallback) {
  struct Case {
    const char* name;
    bool picture, texts;
    // The number is one above the index: 15 answers to index 14, while 16 makes the unlock find no
    // block.
    int quest;              // the block's quest number; the unlock asks for quest index 14
    double callbackAfter;   // seconds until the caller hears back
  };
  const Case cases[] = {
      {"picture and sign", true, true, 15, 0.5},
      {"picture without sign", true, false, 15, 0.5},
      {"no picture", false, true, 15, 0},
      {"no block for the quest", true, true, 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the pointer to the previous case's block, which was destroyed at the end of the loop
    // body.
    manager_->MapBlocks.clear();
    MapBlockItem* block = Block(c.quest, c.picture, c.texts);
    game_.Step();
    // Rebuilds the grid with the blocker in place. The assertion after it matters, since a node
    // that was open already would make the later walkable check pass for nothing.
    Grid::Instance()->UpdateGrid();
    ASSERT_FALSE(Walkable()) << "closed before the unlock";
    UserManager::ClearQuest(14);
    std::vector<std::string> steps;
    // Both start at the opposite of what a successful unlock gives, so a callback that never ran
    // cannot pass for one.
    bool blockShownAtCallback = true, walkableAtCallback = false;
    // The state is taken inside the callback, because a grid rebuilt too late would look the same
    // when checked afterwards.
    manager_->BlockOffAnimation(14, [&] {
      steps.push_back("callback");
      blockShownAtCallback = block->gameObject()->activeSelf();
      walkableAtCallback = Walkable();
    });
    // Zero means within the call itself: no step runs before the count is checked.
    if (c.callbackAfter == 0) {
      EXPECT_EQ(steps.size(), 1u) << "called back at once";
    } else {
      EXPECT_FALSE(block->floorBlocks->activeSelf()) << "the floor opens first";
      // The fade takes 0.5 s, so the picture is near half alpha at 0.25 s and the callback has
      // come by 0.55 s.
      game_.RunFor(0.25);
      EXPECT_NEAR(block->blockItem->GetColor().a, 0.5f, 0.05f);
      EXPECT_TRUE(steps.empty());
      game_.RunFor(0.3);
      ASSERT_EQ(steps.size(), 1u);
    }
    if (c.quest == 15) {
      EXPECT_FALSE(blockShownAtCallback) << "the block is gone before the caller goes on";
      EXPECT_TRUE(walkableAtCallback) << "the grid is rebuilt before the caller goes on";
    } else {
      EXPECT_FALSE(walkableAtCallback) << "another quest's block stays";
    }
    // The profile outlives the loop body, so the cleared quest is taken out again before the next
    // case.
    user().ClearedQuestList.clear();
    engine::Destroy(block->gameObject());
    game_.Step();
  }
}

}  // namespace
