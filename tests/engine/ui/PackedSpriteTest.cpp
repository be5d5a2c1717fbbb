/*
 * Checks what sprites and mesh renderers hand to the drawing: the sprite name, colour, size,
 * position, layer and visibility, and the material parameters. A PackedSprite gets its sprite name
 * from the current frame of the current animation, which is picked by index or name and moved on
 * by SetFrame or by game time. Materials come in two kinds, own ones that change alone and shared
 * ones, of which an engine keeps one per shader name. The tests build their own harness first,
 * because objects and shared materials belong to a running engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::ui::PackedSprite;
using engine::ui::SpriteAnimation;

// The animations get their indices in the order they are added, so "off" is 0 and "on" is 1.
// Neither is playing yet: the sprite shows the name given at creation.
PackedSprite* MakeToggle() {
  auto* sprite = engine::GameObject::Create("Toggle")->AddComponent<PackedSprite>("toggle_off", engine::Vec2{80, 40});
  sprite->AddAnimation({"off", {"toggle_off"}});
  sprite->AddAnimation({"on", {"toggle_on"}});
  return sprite;
}

TEST(PackedSprite, StateAnimationsPickTheDrawnSpriteAndBadIndicesKeepIt) {
  test::GameHarness game({.registerScenes = false});
  PackedSprite* toggle = MakeToggle();
  EXPECT_EQ(toggle->animationCount(), 2);
  // -1 means that no animation has been played yet.
  EXPECT_EQ(toggle->currentAnimation(), -1);
  EXPECT_EQ(toggle->DrawLabel(), "toggle_off");
  EXPECT_TRUE(toggle->PlayAnim(1));
  EXPECT_EQ(toggle->currentAnimation(), 1);
  EXPECT_EQ(toggle->spriteName(), "toggle_on");
  EXPECT_TRUE(toggle->PlayAnim("off"));
  EXPECT_EQ(toggle->currentAnimation(), 0);

  // A bad index returns false and leaves the animation and the sprite as they were. Index 2 is
  // asked for twice so that the count below can show that a repeated mistake is logged a single
  // time.
  EXPECT_FALSE(toggle->PlayAnim(2));
  EXPECT_FALSE(toggle->PlayAnim(-1));
  EXPECT_FALSE(toggle->PlayAnim(2));
  EXPECT_EQ(toggle->currentAnimation(), 0);
  EXPECT_EQ(toggle->spriteName(), "toggle_off");
  int warnings = 0;
  // The comparison adds 1 for a line that contains the text and 0 for the others.
  for (const auto& line : game.Logs()) warnings += line.text.find("no animation 2") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "logged once";
}

TEST(PackedSprite, FramesOfASheetCanBeShownOneByOneOrPlayedOnGameTime) {
  test::GameHarness game({.registerScenes = false});
  auto* sprite = engine::GameObject::Create("Sheet")->AddComponent<PackedSprite>();
  // The fields are name, frames, frames per second and looping. With a rate of 0 the sheet stands
  // still, and SetFrame chooses what is shown.
  SpriteAnimation sheet{"sheet", {}, 0, false};
  for (int i = 0; i < 40; ++i) sheet.frames.push_back("frame_" + std::to_string(i));
  sprite->AddAnimation(sheet);
  sprite->AddAnimation({"blink", {"a", "b", "c"}, 10, true});
  sprite->AddAnimation({"once", {"x", "y"}, 10, false});

  sprite->PlayAnim(0);
  EXPECT_EQ(sprite->frameCount(), 40);
  EXPECT_TRUE(sprite->HasFrame(39));
  EXPECT_FALSE(sprite->HasFrame(40));
  EXPECT_TRUE(sprite->SetFrame(17));
  EXPECT_EQ(sprite->spriteName(), "frame_17");
  // Frames run from 0 to 39, so 40 is refused and frame 17 stays.
  EXPECT_FALSE(sprite->SetFrame(40));
  EXPECT_EQ(sprite->frameIndex(), 17);

  sprite->PlayAnim(1);
  game.Steps(6, 0.05f);  // 0.3 s at 10 frames a second: a, b, c, a
  EXPECT_EQ(sprite->spriteName(), "a");
  // Two more steps make 0.4 s, four frames on from the start: 4 mod 3 = 1, which is "b".
  game.Steps(2, 0.05f);
  EXPECT_EQ(sprite->spriteName(), "b");

  sprite->PlayAnim(2);
  // 0.5 s is far more than the two frames need. Without looping the animation holds its last frame
  // and reports that it has stopped.
  game.Steps(10, 0.05f);
  EXPECT_EQ(sprite->spriteName(), "y");
  EXPECT_FALSE(sprite->animating());
}

TEST(PackedSprite, ColourAlphaSizeAndHidingFeedTheDrawing) {
  test::GameHarness game({.registerScenes = false});
  PackedSprite* sprite = MakeToggle();
  sprite->transform()->SetPosition({10, 20, -30});
  sprite->transform()->SetLocalScale({2, -3, 1});
  sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
  // SetAlpha replaces the alpha alone and keeps the red, green and blue set before.
  sprite->SetAlpha(0.5f);
  EXPECT_EQ(sprite->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  sprite->SetSize(50, 10);
  // 50 * 2 = 100 and 10 * 3 = 30: a negative scale does not give a negative draw size.
  EXPECT_EQ(sprite->DrawSize(), (engine::Vec2{100, 30}));
  EXPECT_EQ(sprite->DrawPosition(), (engine::Vec3{10, 20, -30}));
  EXPECT_TRUE(sprite->DrawVisible());
  sprite->Hide(true);
  EXPECT_FALSE(sprite->DrawVisible());
  sprite->Hide(false);
  sprite->gameObject()->SetLayer(engine::Layers::UI);
  EXPECT_EQ(sprite->DrawLayer(), engine::Layers::UI);
}

// A parameter that was not set reads as 0 for a float and white for a colour, and reading it does
// not create it. The exact comparisons mean that values must be stored as floats, with no rounding
// to a coarser form.
TEST(Material, EachSpriteHasItsOwnParametersThatReadBackExactly) {
  test::GameHarness game({.registerScenes = false});
  PackedSprite* first = MakeToggle();
  PackedSprite* second = MakeToggle();
  first->material().SetFloat("_EffectAmount", 1);
  EXPECT_EQ(first->material().GetFloat("_EffectAmount"), 1.0f);
  EXPECT_EQ(second->material().GetFloat("_EffectAmount"), 0.0f);
  EXPECT_FALSE(second->material().HasProperty("_EffectAmount"));
  first->material().SetFloat("_EffectAmount", 0.3f);
  EXPECT_EQ(first->material().GetFloat("_EffectAmount"), 0.3f);

  engine::Material skeleton("Spine/Skeleton");
  skeleton.SetColor("_Black", {0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(skeleton.GetColor("_Black"), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(skeleton.GetColor("_Other"), engine::Color::White());
  // Materials copy by value, so the change to the copy leaves the first one alone.
  engine::Material copy = skeleton;
  copy.SetColor("_Black", engine::Color::Black());
  EXPECT_NE(skeleton.GetColor("_Black"), copy.GetColor("_Black"));
}

// Asking twice for one shader name gives the same object, so a value set through one pointer is
// seen through the other. The inner block ends the first harness before the next one starts, which
// then has to begin with no parameters set.
TEST(Material, SharedMaterialsAreOnePerShaderPerEngine) {
  {
    test::GameHarness game({.registerScenes = false});
    auto shared = engine::Material::Shared("Quillbit/ImageChange");
    EXPECT_EQ(shared, engine::Material::Shared("Quillbit/ImageChange"));
    EXPECT_NE(shared, engine::Material::Shared("Sprites/Default"));
    shared->SetTexture("_tex0", "wall_a");
    shared->SetTexture("_tex1", "wall_b");
    shared->SetFloat("_myRange", 0.25f);
    EXPECT_EQ(engine::Material::Shared("Quillbit/ImageChange")->GetTexture("_tex1"), "wall_b");
    EXPECT_EQ(shared->shaderName(), "Quillbit/ImageChange");
  }
  test::GameHarness fresh({.registerScenes = false});
  EXPECT_FALSE(engine::Material::Shared("Quillbit/ImageChange")->HasProperty("_myRange"));
}

TEST(Material, MeshRenderersShareTheirMaterialUntilOneTakesItsOwnCopy) {
  test::GameHarness game({.registerScenes = false});
  auto* wallA = engine::GameObject::Create("WallA")->AddComponent<engine::MeshRenderer>();
  auto* wallB = engine::GameObject::Create("WallB")->AddComponent<engine::MeshRenderer>();
  auto shared = engine::Material::Shared("Quillbit/ImageChange");
  wallA->SetSharedMaterial(shared);
  wallB->SetSharedMaterial(shared);
  wallA->sharedMaterial()->SetFloat("_myRange", 0.5f);
  EXPECT_EQ(wallB->sharedMaterial()->GetFloat("_myRange"), 0.5f);

  // The own copy starts as the shared one and changes alone.
  wallA->material().SetFloat("_myRange", 0.9f);
  EXPECT_TRUE(wallA->hasOwnMaterial());
  EXPECT_EQ(wallA->sharedMaterial()->GetFloat("_myRange"), 0.9f);
  EXPECT_EQ(wallA->sharedMaterial()->shaderName(), "Quillbit/ImageChange");
  EXPECT_EQ(wallB->sharedMaterial()->GetFloat("_myRange"), 0.5f);
  EXPECT_EQ(shared->GetFloat("_myRange"), 0.5f);
}

TEST(SpriteRenderer, DrawsItsSpriteInItsColourWhileEnabled) {
  test::GameHarness game({.registerScenes = false});
  auto* renderer = engine::GameObject::Create("Icon")->AddComponent<engine::ui::SpriteRenderer>("icon_a");
  renderer->SetSprite("icon_b");
  renderer->SetAlpha(0.25f);
  EXPECT_EQ(renderer->DrawLabel(), "icon_b");
  EXPECT_EQ(renderer->DrawColor().a, 0.25f);
  EXPECT_TRUE(renderer->DrawVisible());
  // Disabling the component is enough to stop the drawing; the object itself stays active.
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->DrawVisible());
}

}  // namespace
