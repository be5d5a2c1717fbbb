// Furniture skins on the house's spots: the switchers, the owned-skin record, the free skins and the
// saved skins shown when the house starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/FurnitureSkin.h"
#include "house/FurnitureSkinUI.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/ObjectSwitcher.h"
#include "house/SeveralSpriteSwitcher.h"
#include "house/SmoothTextureChanger.h"
#include "house/SpriteSwitcher.h"
#include "profile/User.h"
#include "tests/house/HouseFixture.h"

namespace {

using Type = FurnitureSkinItemType;

// Turns skin indices into pictures and reads the result back from renderers, materials and the
// player's saved record. The small tests build a switcher by hand, step the game once where it has
// to wake, and then call it directly. The manager tests instead put records into the profile,
// build a manager over five spots and let one step carry the equipped skins from the profile to
// the spots. Profile and spots are the state both sides share, so records have to be in place
// before the manager takes that step.
class FurnitureSkinTest : public HouseFixture {
 protected:
  // The renderer starts on frame0 and the list runs from frame0 to the last frame, so 3 gives
  // frame0, frame1 and frame2. With 0 the switcher keeps an empty list, which is a case of its own
  // and not the same as an index past the end.
  SpriteSwitcher* NewSwitcher(int frames) {
    auto* object = engine::GameObject::Create("Sprite");
    object->AddComponent<engine::ui::SpriteRenderer>("frame0");
    auto* switcher = object->AddComponent<SpriteSwitcher>();
    for (int i = 0; i < frames; ++i) switcher->SpriteFrames.push_back("frame" + std::to_string(i));
    return switcher;
  }
  // A textured spot whose two meshes share one material of their own.
  // Built as the scene builds it: the changer wakes with its lists in place.
  SmoothTextureChanger* NewWalls(std::shared_ptr<engine::Material> material) {
    SmoothTextureChanger* walls = nullptr;
    // The builder sets the outer pointer by reference and has to have run before Build returns,
    // since the pointer is handed out right after.
    engine::Resources::Build([&] {
      auto* object = engine::GameObject::Create("Walls");
      walls = object->AddComponent<SmoothTextureChanger>();
      walls->BrokenTexture = "broken";
      walls->Skins = {"wall0", "wall1", "wall2"};
      for (int i = 0; i < 2; ++i) {
        auto* mesh = engine::GameObject::Create("Mesh", object->transform())->AddComponent<engine::MeshRenderer>();
        // The caller keeps its own pointer to the material, so a test can read what the changer
        // wrote without going through the meshes.
        mesh->SetSharedMaterial(material);
        walls->myRenderer.push_back(mesh);
      }
      return object;
    });
    return walls;
  }
};

TEST_F(FurnitureSkinTest, SwitchersShowTheIndexAndHideWhatTheyHaveNoPictureFor) {
  struct Case {
    int index;
    bool spriteShown;
    std::string sprite;  // kept from before when hidden
    std::vector<bool> objects;
  };
  const Case cases[] = {
      {0, true, "frame0", {true, false, false}},
      {2, true, "frame2", {false, false, true}},
      {1, true, "frame1", {false, true, false}},
      {3, false, "frame0", {false, false, false}},
      // Other players' rows reach here: a negative index hides like one past the list.
      {-1, false, "frame0", {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A fresh switcher for each row keeps the rows apart. With one shared switcher, row 3 would
    // still hold frame1 from the row before it, and the kept picture could not be told from a
    // wrong one.
    SpriteSwitcher* sprite = NewSwitcher(3);
    game_.Step();
    sprite->SwitchSprite(c.index);
    EXPECT_EQ(sprite->renderer()->enabled(), c.spriteShown);
    EXPECT_EQ(sprite->renderer()->sprite(), c.sprite);

    auto* holder = engine::GameObject::Create("Objects");
    auto* objects = holder->AddComponent<ObjectSwitcher>();
    for (int i = 0; i < 3; ++i) objects->Obejcts.push_back(engine::GameObject::Create("Look", holder->transform()));
    // No step is taken between filling the list and this call, so the object switcher has to work
    // from its list alone.
    objects->SwitchObjects(c.index);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(objects->Obejcts[i]->activeSelf(), c.objects[i]) << i;
  }

  // Several switchers move together; an empty frame list leaves its renderer alone.
  auto* several = engine::GameObject::Create("Several")->AddComponent<SeveralSpriteSwitcher>();
  // Index 2 meets three list lengths at once: with 3 frames it shows frame2, with 2 frames it is
  // past the end and hides, and with 0 frames the renderer stays enabled.
  several->Switchers = {NewSwitcher(3), NewSwitcher(2), NewSwitcher(0)};
  game_.Step();
  several->SwitchSprite(2);
  EXPECT_EQ(several->Switchers[0]->renderer()->sprite(), "frame2");
  EXPECT_FALSE(several->Switchers[1]->renderer()->enabled());
  EXPECT_TRUE(several->Switchers[2]->renderer()->enabled());
}

TEST_F(FurnitureSkinTest, TextureChangerDressesItsOwnMaterialAndKeepsItsTextureForAnUnknownIndex) {
  auto mine = std::make_shared<engine::Material>();
  auto other = std::make_shared<engine::Material>();
  SmoothTextureChanger* walls = NewWalls(mine);
  SmoothTextureChanger* neighbour = NewWalls(other);
  // Both changers take their first step before anything is read. The materials were created bare,
  // so the shader name and both textures checked below come from the changers.
  game_.Step();
  EXPECT_EQ(mine->shaderName(), "Quillbit/ImageChange");
  EXPECT_EQ(mine->GetTexture("_tex0"), "wall0") << "a new spot shows skin 0";
  EXPECT_EQ(mine->GetTexture("_tex1"), "broken");

  walls->SetSkin(2);
  EXPECT_EQ(mine->GetTexture("_tex0"), "wall2");
  EXPECT_EQ(other->GetTexture("_tex0"), "wall0") << "another spot keeps its own skin";
  // The list holds three skins, so 7 lies past its end and -1 before its start. Both calls must
  // leave wall2 standing, unlike the sprite switcher, which hides on such an index.
  walls->SetSkin(7);
  walls->SetSkin(-1);
  EXPECT_EQ(mine->GetTexture("_tex0"), "wall2");

  // Range is a plain field, so the material sees it only once frames have run. Two different
  // values show that neither spot writes into the other's material.
  walls->Range = 0.25f;
  neighbour->Range = 0.75f;
  game_.RunFor(0.05);
  EXPECT_FLOAT_EQ(mine->GetFloat("_myRange"), 0.25f);
  EXPECT_FLOAT_EQ(other->GetFloat("_myRange"), 0.75f);
}

TEST_F(FurnitureSkinTest, EquipReportsWhetherItChangedAnything) {
  FurnitureSkin skin(Type::c1_toy, 2);
  std::vector<bool> answers;
  // The answers are compared without a step in between, so Equip has to call back before it
  // returns. Equipping twice gives true and then false, and taking the skin off is a change again.
  skin.Equip(true, [&](bool changed) { answers.push_back(changed); });
  skin.Equip(true, [&](bool changed) { answers.push_back(changed); });
  EXPECT_TRUE(skin.equip);
  skin.Equip(false, [&](bool changed) { answers.push_back(changed); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(skin.equip);
  // The price follows the index: skin 3 of this type costs 150, while skin 0 costs nothing.
  EXPECT_EQ(FurnitureSkin(Type::c1_carpet2, 3).Price(), 150);
  EXPECT_EQ(FurnitureSkin(Type::c1_carpet2, 0).Price(), 0);
}

// A manager over one spot of each renderer kind.
class SkinSpotsTest : public FurnitureSkinTest {
 protected:
  // Gives the manager five spots, each with one renderer pointer filled, and steps once. The
  // equipped skins are applied during that step, so a test that wants some must add them to the
  // profile before calling this.
  void Build() {
    auto* root = engine::GameObject::Create("FurnitureSkinUIManager");
    manager_ = root->AddComponent<FurnitureSkinUIManager>();
    FurnitureSkinUI single{Type::c1_carpet2};
    single.SingleObject = NewSwitcher(4);
    single.skinCount = 4;
    FurnitureSkinUI several{Type::c1_furnitures};
    several.SeveralObject = engine::GameObject::Create("Several")->AddComponent<SeveralSpriteSwitcher>();
    several.SeveralObject->Switchers = {NewSwitcher(4), NewSwitcher(4)};
    several.skinCount = 4;
    FurnitureSkinUI walls{Type::c1_floor};
    material_ = std::make_shared<engine::Material>();
    walls.Walls = NewWalls(material_);
    walls.skinCount = 3;
    FurnitureSkinUI skeleton{Type::c1_toy};
    skeleton.SkeletonObject = engine::GameObject::Create("Toy")->AddComponent<engine::SkeletonAnimation>();
    // The skeleton is loaded by name here because the equipped skin is later read back from it by
    // its skin name.
    skeleton.SkeletonObject->Initialize("Furniture");
    skeleton.skinCount = 6;
    FurnitureSkinUI objects{Type::c1_cattower};
    objects.NormalObject = engine::GameObject::Create("Tower")->AddComponent<ObjectSwitcher>();
    for (int i = 0; i < 4; ++i) objects.NormalObject->Obejcts.push_back(engine::GameObject::Create("Look"));
    objects.skinCount = 4;
    // The list copies the spots, but the copies point to the same switchers. Its order gives the
    // numbers used with Spot, and the free skins are recorded in the same order.
    manager_->skinList = {single, several, walls, skeleton, objects};
    game_.Step();
  }
  // 0 is the single sprite, 1 the several sprites, 2 the walls, 3 the skeleton and 4 the objects.
  const FurnitureSkinUI& Spot(int i) const { return manager_->skinList[static_cast<std::size_t>(i)]; }

  FurnitureSkinUIManager* manager_ = nullptr;
  std::shared_ptr<engine::Material> material_;
};

TEST_F(SkinSpotsTest, ANewPlayerOwnsEveryFreeSkinAfterTheStartWithNoneEquipped) {
  Build();
  // Free: every index 0, and indices 1 and 2 of c1_furnitures and c1_floor.
  const std::vector<std::pair<Type, int>> owned = {{Type::c1_carpet2, 0},    {Type::c1_furnitures, 0},
                                                   {Type::c1_furnitures, 1}, {Type::c1_furnitures, 2},
                                                   {Type::c1_floor, 0},      {Type::c1_floor, 1},
                                                   {Type::c1_floor, 2},      {Type::c1_toy, 0},
                                                   {Type::c1_cattower, 0}};
  // Five spots give five records of index 0, and two types add indices 1 and 2, which makes 9. The
  // size is asserted first because the loop below indexes the player's list.
  ASSERT_EQ(user().FurnitureSkins.size(), owned.size());
  for (std::size_t i = 0; i < owned.size(); ++i) {
    EXPECT_EQ(user().FurnitureSkins[i].type, owned[i].first) << i;
    EXPECT_EQ(user().FurnitureSkins[i].index, owned[i].second) << i;
    EXPECT_FALSE(user().FurnitureSkins[i].equip) << i;
  }
  const std::string saved = engine::Prefs::GetString("User5");
  EXPECT_NE(saved.find("\"list\""), std::string::npos) << saved;
  // The save opens one brace for the whole and one for each record, so 9 records give 10. A record
  // written twice or left out changes the count.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '{'), 1 + static_cast<long>(owned.size())) << saved;
  // Nothing equipped: the spots keep the scene's own look.
  EXPECT_EQ(Spot(0).SingleObject->renderer()->sprite(), "frame0");
  // The changer puts wall0 here on its own start, with no equipped record behind it.
  EXPECT_EQ(material_->GetTexture("_tex0"), "wall0");
}

TEST_F(SkinSpotsTest, TheEquippedSkinOfEachTypeShowsAtTheStart) {
  // Each skin is added before it is equipped. The indices are all above 0, so none of the results
  // below can be mistaken for the look a spot starts with.
  UserManager::AddFurnitureSkin(Type::c1_carpet2, 3);
  UserManager::EquipFurnitureSkin(Type::c1_carpet2, 3, true);
  UserManager::AddFurnitureSkin(Type::c1_furnitures, 2);
  UserManager::EquipFurnitureSkin(Type::c1_furnitures, 2, true);
  UserManager::AddFurnitureSkin(Type::c1_floor, 1);
  UserManager::EquipFurnitureSkin(Type::c1_floor, 1, true);
  UserManager::AddFurnitureSkin(Type::c1_toy, 4);
  UserManager::EquipFurnitureSkin(Type::c1_toy, 4, true);
  UserManager::AddFurnitureSkin(Type::c1_cattower, 1);
  UserManager::EquipFurnitureSkin(Type::c1_cattower, 1, true);
  // An edited save with two equipped records of one type: the first in list order shows.
  user().FurnitureSkins.push_back(FurnitureSkin(Type::c1_toy, 5, true));
  Build();
  EXPECT_EQ(Spot(0).SingleObject->renderer()->sprite(), "frame3");
  EXPECT_EQ(Spot(1).SeveralObject->Switchers[0]->renderer()->sprite(), "frame2");
  EXPECT_EQ(Spot(1).SeveralObject->Switchers[1]->renderer()->sprite(), "frame2");
  EXPECT_EQ(material_->GetTexture("_tex0"), "wall1");
  // The skeleton's skins are named by their index as text. The record for 5 was appended after the
  // one for 4, so reading "5" here would mean that the last record wins.
  EXPECT_EQ(Spot(3).SkeletonObject->skeleton().skin()->name(), "4");
  EXPECT_FALSE(Spot(4).NormalObject->Obejcts[0]->activeSelf());
  EXPECT_TRUE(Spot(4).NormalObject->Obejcts[1]->activeSelf());
}

}  // namespace
