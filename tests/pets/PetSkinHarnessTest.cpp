// The developer panel that dresses pet models: spawn, dress, repack, undress, cute, delete.
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "pets/PetAnimation.h"
#include "pets/PetSkinTest.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/MotionReaders.h"

namespace pets_test {
namespace {

// Every test gets its own panel, instantiated from the template in the constructor. The tests work
// it by pressing buttons, then read the outcome from the pet in currentPet.
class PetSkinHarness : public PetTest {
 protected:
  PetSkinHarness() { panel = engine::Resources::Instantiate<PetSkinTest>(PetSkinTest::TemplatePath); }
  // False means that no such object exists or that the button did not fire. An object that is
  // found must carry a Button, because the component is used without a check.
  bool Press(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find("PetSkinTest/" + name);
    return object && object->GetComponent<engine::ui::Button>()->Fire();
  }
  // Reads what the skeleton shows at the slot, not what was asked for. It needs a spawned pet, so
  // a Btn_Kind button must come first.
  std::string HatSprite() const {
    const engine::Skeleton& skeleton = panel->currentPet->MySkel->skeleton();
    const engine::Attachment* hat = skeleton.GetSlotAttachment(skeleton.FindSlotIndex("hat"));
    return hat ? hat->sprite : "";
  }
  PetSkinTest* panel = nullptr;
};

TEST_F(PetSkinHarness, EveryButtonDoesItsJobOnTheSpawnedPet) {
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Press("Btn_Kind_38"));
  EXPECT_TRUE(Press("Btn_G_08"));
  // The numbers start at 00, so Btn_G_08 is the ninth and last.
  EXPECT_FALSE(Press("Btn_G_09")) << "nine glasses";
  ASSERT_TRUE(Press("Btn_Kind_05"));
  ASSERT_NE(panel->currentPet, nullptr);
  EXPECT_EQ(panel->currentPet->MySkel->data().model(), "Pet_05");
  EXPECT_EQ(test::SkeletonAnimationName(panel->currentPet->gameObject()), "idle_stand");
  EXPECT_TRUE(Press("Btn_H_03"));
  EXPECT_EQ(HatSprite(), "pet_hat_03");
  // Dressing alone leaves the skin name as it was. Only the press of Btn_Optimize below changes
  // it.
  EXPECT_EQ(panel->currentPet->MySkel->skeleton().skinName(), "normal") << "no repack yet";
  EXPECT_TRUE(Press("Btn_Optimize"));
  EXPECT_EQ(panel->currentPet->MySkel->skeleton().skinName(), "Repacked skin");
  EXPECT_TRUE(Press("Btn_Remove"));
  EXPECT_EQ(HatSprite(), "");
  EXPECT_TRUE(Press("Btn_walk"));
  EXPECT_EQ(test::SkeletonAnimationName(panel->currentPet->gameObject()), "walk");
  EXPECT_TRUE(Press("Btn_cute"));
  EXPECT_EQ(test::SkeletonAnimationName(panel->currentPet->gameObject()), "lovely");
  // The extra 0.1 s carries the clock past the end of the clip, so the fall back to standing idle
  // has happened.
  harness_.RunFor(panel->currentPet->MySkel->state().Duration("lovely") + 0.1);
  EXPECT_EQ(test::SkeletonAnimationName(panel->currentPet->gameObject()), "idle_stand");
  EXPECT_TRUE(Press("Btn_Delete"));
  EXPECT_EQ(panel->currentPet, nullptr);
  harness_.Step();
  // The count covers both spawns, so a pet left over from Btn_Kind_38 would make it 1.
  EXPECT_EQ(engine::FindObjectsOfType<PetAnimation>().size(), 0u) << "the first pet went with the second's spawn";
}

}  // namespace
}  // namespace pets_test
#endif
