// The name collector the art check reads: off, it records nothing; on, every kit that names a picture
// records it where the name is set, with the context it was first asked for in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/render/SpriteNameCollector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::SpriteNameCollector;
using Names = std::map<std::string, std::string>;

// The three spellings of an attachment name are here on purpose: "body" as a bare string, "body"
// with its own sprite "body_red", and a bare "hat" found only in the "red" skin. The last two show
// whether skins nobody selects are recorded too.
constexpr const char* kModel = R"({
  "slots": [{"name": "body", "attachment": "body"}, {"name": "hat"}],
  "skins": {
    "default": {"body": ["body"]},
    "red": {"body": [{"name": "body", "sprite": "body_red"}], "hat": ["hat"]}
  },
  "animations": {"idle": {"duration": 1.0}}
})";

// The collector is static state shared by the whole test program, so the fixture brackets each
// test. Clear runs in the constructor body, after the harness member is built, so a test starts
// from an empty list.
struct SpriteNameCollectorTest : ::testing::Test {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  SpriteNameCollectorTest() { SpriteNameCollector::Clear(); }
  // The body runs before the harness member is destroyed, so the collector is already off and
  // empty during the harness teardown and for the next test.
  ~SpriteNameCollectorTest() override {
    SpriteNameCollector::Enable(false);
    SpriteNameCollector::Clear();
  }

  // One of each kit, named as the game names them.
  static void MakeEveryKind() {
    auto* object = engine::GameObject::Create("Parts");
    auto* sprite = object->AddComponent<engine::ui::PackedSprite>("panel");
    sprite->SetSpriteName("panel_open");
    // The sequence name "blink" is not a picture; the expected table holds just its two frames.
    sprite->AddAnimation({"blink", {"eye_open", "eye_shut"}});
    object->AddComponent<engine::ui::Button>("btn_common");
    object->AddComponent<engine::ui::SpriteRenderer>("shadow")->SetSprite("shadow_big");
    object->AddComponent<engine::ui::CanvasImage>("bar_back")->SetSprite("bar_fill");
    // No name is passed, only a size. The bar is still expected to record "progress_bar" by
    // itself.
    object->AddComponent<engine::ui::ProgressBar>(engine::Vec2{100, 10});
    auto* pet = engine::GameObject::Create("Pet")->AddComponent<engine::SkeletonAnimation>();
    // The name given to Parse becomes the first half of the clip's key, "Pet/idle".
    pet->Initialize(engine::SkeletonData::Parse("Pet", *engine::json::Parse(kModel)));
    pet->state().SetAnimation(0, "idle", true);
  }
};

TEST_F(SpriteNameCollectorTest, OffItRecordsNothing) {
  MakeEveryKind();
  EXPECT_TRUE(SpriteNameCollector::Names(SpriteNameCollector::Kind::Sprite).empty());
  EXPECT_TRUE(SpriteNameCollector::Names(SpriteNameCollector::Kind::Clip).empty());
}

TEST_F(SpriteNameCollectorTest, OnEveryKitRecordsItsNamesUnderTheFirstContext) {
  SpriteNameCollector::Enable(true);
  SpriteNameCollector::SetContext("scene:3");
  MakeEveryKind();
  // From here "panel" is asked for a second time and must keep "scene:3", while "store_slot" is
  // new and takes "open:store".
  SpriteNameCollector::SetContext("open:store");
  engine::GameObject::Create("Again")->AddComponent<engine::ui::PackedSprite>("panel");
  engine::GameObject::Create("New")->AddComponent<engine::ui::PackedSprite>("store_slot");
  // An empty name must add no row: the expected map has no empty key.
  engine::GameObject::Create("Unnamed")->AddComponent<engine::ui::PackedSprite>("");

  const Names sprites = SpriteNameCollector::Names(SpriteNameCollector::Kind::Sprite);
  const Names expected = {{"panel", "scene:3"},      {"panel_open", "scene:3"}, {"eye_open", "scene:3"},
                          {"eye_shut", "scene:3"},   {"btn_common", "scene:3"}, {"shadow", "scene:3"},
                          {"shadow_big", "scene:3"}, {"bar_back", "scene:3"},   {"bar_fill", "scene:3"},
                          {"progress_bar", "scene:3"},
                          // Every skin of a model made: the attachment's sprite, else its name.
                          {"body", "scene:3"},       {"body_red", "scene:3"},   {"hat", "scene:3"},
                          {"store_slot", "open:store"}};
  EXPECT_EQ(sprites, expected);
  // Clips are kept apart from sprites by kind, so this key must not turn up in the sprite map
  // above.
  EXPECT_EQ(SpriteNameCollector::Names(SpriteNameCollector::Kind::Clip), (Names{{"Pet/idle", "scene:3"}}));
}

// "zeta" is noted before "alpha" so that the sorted output can't be mistaken for insertion order.
// Sprite lines come before clip lines, and names are sorted within a kind.
TEST_F(SpriteNameCollectorTest, WritesOneSortedLinePerNameAndKind) {
  SpriteNameCollector::Enable(true);
  SpriteNameCollector::SetContext("road:start-up");
  engine::GameObject::Create("B")->AddComponent<engine::ui::PackedSprite>("zeta");
  engine::GameObject::Create("A")->AddComponent<engine::ui::PackedSprite>("alpha");
  SpriteNameCollector::Note("Pet/idle", SpriteNameCollector::Kind::Clip);
  const std::string path = testing::TempDir() + "/names.tsv";
  // The return value is the number of lines written: two sprites and one clip.
  ASSERT_EQ(SpriteNameCollector::WriteTsv(path), 3);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "sprite\talpha\troad:start-up\nsprite\tzeta\troad:start-up\nclip\tPet/idle\troad:start-up\n");
  // A path that can't be opened gives -1, which stays distinct from 0 lines written.
  EXPECT_EQ(SpriteNameCollector::WriteTsv("/nonexistent-folder/names.tsv"), -1);
}

}  // namespace
