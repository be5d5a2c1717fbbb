// Accessories on a pet model: a second hat replaces the first at its slot, a missing asset leaves
// the model as it was while the record changes, an unequip without a hook changes nothing, one
// attachment per accessory is made, and the repack after a record's change.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetSkinEquipsVisualsComponent.h"
#include "pets/PetSkinManager.h"
#include "pets/QuillbitGenerator.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

// The tests dress a model in two ways. Some call the manager directly on a bare PetAnimation,
// others change a roster record through PetManager and check that the walking pet follows.
class PetSkinManagerTest : public PetTest {
 protected:
  PetSkinManagerTest() { skins = engine::Resources::Instantiate<PetSkinManager>(PetSkinManager::TemplatePath); }
  // Returns the attachment the skeleton holds at this moment, or null when the slot is bare. It
  // looks past the record and the equip skin, so it tells what is drawn.
  static const engine::Attachment* AtSlot(PetAnimation* anim, const char* slot) {
    const engine::Skeleton& skeleton = anim->MySkel->skeleton();
    return skeleton.GetSlotAttachment(skeleton.FindSlotIndex(slot));
  }
  // A bare slot gives an empty string, so one comparison covers both dressed and undressed models.
  static std::string SpriteAt(PetAnimation* anim, const char* slot) {
    const engine::Attachment* attachment = AtSlot(anim, slot);
    return attachment ? attachment->sprite : std::string();
  }
  // A walking pet of a roster record, as the house has them.
  PetAI* WalkingPet(int kind) {
    // The generator is made only when the scene has none, so a second call in a test shares the
    // first one. It must exist before Instance() is used below. The result may be null, which is
    // why the tests assert on it before going on.
    if (!engine::FindObjectOfType<QuillbitGenerator>())
      engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
    Pet* pet = PetManager::Create(kind, true);
    return QuillbitGenerator::Instance()->CreatePetAI(*pet, {});
  }

  PetSkinManager* skins = nullptr;
};

TEST_F(PetSkinManagerTest, TheShippedArtHoldsEveryAccessoryAndOneHookPerType) {
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->GetSkinAssetList(PetSkinType::Hat).size(), 28u);
  EXPECT_EQ(skins->GetSkinAssetList(PetSkinType::Necklace).size(), 26u);
  EXPECT_EQ(skins->GetSkinAssetList(PetSkinType::Glasses).size(), 9u);
  EXPECT_EQ(skins->equippables.size(), 3u);
  // Indices start at 0, so nine glasses fill 0 to 8 and 9 is the first without an asset. The
  // missing asset test below relies on the same index.
  EXPECT_EQ(skins->GetSkinAsset(PetSkinType::Glasses, 9), nullptr);
}

TEST_F(PetSkinManagerTest, ASecondHatReplacesTheFirstAtItsSlot) {
  PetAnimation* anim = QuillbitGenerator::GetInstantiatedPetAnimation(3, true);
  EXPECT_EQ(SpriteAt(anim, "hat"), "") << "an undressed pet shows no hat";
  // The last argument asks for a repack. It is false here, so the skin name is still "normal" at
  // the end of the test.
  skins->Equip(anim, PetSkinType::Hat, 0, false);
  EXPECT_EQ(SpriteAt(anim, "hat"), "pet_hat_00");
  skins->Equip(anim, PetSkinType::Hat, 3, false);
  EXPECT_EQ(SpriteAt(anim, "hat"), "pet_hat_03");
  const int hatSlot = anim->MySkel->skeleton().FindSlotIndex("hat");
  const auto& worn = anim->visualTarget->equipsSkin->attachments();
  // Entries are keyed by a pair whose first half is the slot index. A count of 1 shows that hat 0
  // was taken out of the equip skin, which the sprite at the slot alone could not prove.
  EXPECT_EQ(std::count_if(worn.begin(), worn.end(), [&](const auto& entry) { return entry.first.first == hatSlot; }), 1);
  EXPECT_EQ(SpriteAt(anim, "body"), "pet_03_body");
  EXPECT_EQ(anim->MySkel->skeleton().skinName(), "normal");
  // The accessory's own size, not the template's.
  EXPECT_EQ(AtSlot(anim, "hat")->width, skins->GetSkinAsset(PetSkinType::Hat, 3)->width);
}

TEST_F(PetSkinManagerTest, OneAttachmentIsMadePerAccessoryForEveryModel) {
  PetAnimation* first = QuillbitGenerator::GetInstantiatedPetAnimation(0, true);
  PetAnimation* second = QuillbitGenerator::GetInstantiatedPetAnimation(7, true);
  skins->Equip(first, PetSkinType::Necklace, 4, false);
  skins->Equip(second, PetSkinType::Necklace, 4, false);
  // The two models are of different kinds, yet they share the one cached attachment of necklace 4.
  EXPECT_EQ(skins->cachedAttachments.size(), 1u);
  EXPECT_EQ(SpriteAt(second, "necklace"), "pet_necklace_04");
}

TEST_F(PetSkinManagerTest, AMissingAssetLeavesTheModelAsItWasWhileTheRecordChanges) {
  PetAI* walking = WalkingPet(2);
  ASSERT_NE(walking, nullptr);
  Pet* pet = walking->GetMyPet();
  // The glasses are put on the record itself first, so that the record owns them before PetManager
  // is asked to equip them.
  pet->AddSkin(PetSkinType::Glasses, 9);
  const engine::Skin* before = walking->GetPetSkel()->skeleton().skin();
  PetManager::EquipSkin(pet, PetSkinType::Glasses, 9);
  EXPECT_TRUE(pet->IsEquipedSkin(PetSkinType::Glasses, 9));
  // Comparing pointers is stricter than comparing names: even a rebuilt skin with the same content
  // would fail.
  EXPECT_EQ(walking->GetPetSkel()->skeleton().skin(), before);
  EXPECT_EQ(SpriteAt(walking->GetMyAnim(), "glasses"), "");
}

TEST_F(PetSkinManagerTest, UnequippingATypeWithoutAHookChangesNothing) {
  PetAnimation* anim = QuillbitGenerator::GetInstantiatedPetAnimation(9, true);
  skins->Equip(anim, PetSkinType::Necklace, 1, false);
  std::erase_if(skins->equippables, [](const EquipHook& hook) { return hook.type == PetSkinType::Necklace; });
  // A repack is asked for here, so the unchanged skin name below shows that the call did not get
  // as far as packing when the hook is missing.
  skins->UnEquip(anim->visualTarget, PetSkinType::Necklace, true);
  EXPECT_EQ(SpriteAt(anim, "necklace"), "pet_necklace_01");
  EXPECT_EQ(anim->MySkel->skeleton().skinName(), "normal");
  // With its hook the same call takes it off.
  skins->LoadAssets();
  // LoadAssets has put the erased hook back, so the necklace's slot can be found again.
  skins->UnEquip(anim->visualTarget, PetSkinType::Necklace, false);
  EXPECT_EQ(SpriteAt(anim, "necklace"), "");
}

TEST_F(PetSkinManagerTest, TheRecordsChangesDressTheWalkingPetAndRepackIt) {
  PetAI* walking = WalkingPet(14);
  ASSERT_NE(walking, nullptr);
  Pet* pet = walking->GetMyPet();
  // This one call both adds the hat and puts it on, since no EquipSkin follows and the hat is
  // still expected on the model.
  PetManager::AddSkin(pet, PetSkinType::Hat, 5);
  PetAnimation* anim = walking->GetMyAnim();
  EXPECT_EQ(anim->MySkel->skeleton().skinName(), "Repacked skin");
  EXPECT_EQ(SpriteAt(anim, "hat"), "pet_hat_05");
  EXPECT_EQ(SpriteAt(anim, "body"), "pet_14_body");
  // The model must wear the very skin that the visual target holds as its atlas, not a copy of it.
  EXPECT_EQ(anim->visualTarget->runtimeAtlas.get(), anim->MySkel->skeleton().skin()) << "one packed set";
  EXPECT_EQ(anim->visualTarget->collectedSkin->size(), 0u);
  // Taking the hat off packs again, so the name stays "Repacked skin" while the slot becomes bare.
  PetManager::UnEquipSkin(pet, PetSkinType::Hat, 5);
  EXPECT_EQ(anim->MySkel->skeleton().skinName(), "Repacked skin");
  EXPECT_EQ(SpriteAt(anim, "hat"), "");
  EXPECT_FALSE(pet->IsEquipedSkin(PetSkinType::Hat, 5));
}

}  // namespace
}  // namespace pets_test
