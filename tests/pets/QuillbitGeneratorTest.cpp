// The pet factory and the shipped pet models: clamped kinds, special particles, the developer
// switch that hides one kind from the house, and every model loading with every clip the game plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/QuillbitGenerator.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

// Most of these tests use the generator's static calls, which need no generator object. Only the
// test of the house creates one through Generator().
class QuillbitGeneratorTest : public PetTest {
 protected:
  QuillbitGenerator* Generator() {
    return engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  }
};

TEST_F(QuillbitGeneratorTest, KindsAreClampedIntoTheShippedModels) {
  struct Case {
    int asked;
    const char* model;
  };
  // The valid kinds run from 0 to 38. 39 is the first one past the end, 45 lies further out and -3
  // is below the start. The scene model and the graphic must both clamp in the same way.
  const Case cases[] = {{45, "Pet_38"}, {-3, "Pet_00"}, {12, "Pet_12"}, {38, "Pet_38"}, {39, "Pet_38"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(QuillbitGenerator::GetInstantiatedPetAnimation(c.asked, true)->MySkel->data().model(), c.model);
    EXPECT_EQ(QuillbitGenerator::GetInstantiatedPetGraphic(c.asked)->data().model(), c.model);
  }
}

TEST_F(QuillbitGeneratorTest, SpecialParticlesAreOffUnlessAskedForAndStayOffWhenShown) {
  // Both pets are of the same kind, so the second argument alone decides whether the particles
  // run.
  PetAnimation* plain = QuillbitGenerator::GetInstantiatedPetAnimation(28, false);
  PetAnimation* special = QuillbitGenerator::GetInstantiatedPetAnimation(28, true);
  ASSERT_NE(plain->Go_SpecialEffects, nullptr);
  EXPECT_FALSE(plain->Go_SpecialEffects->activeSelf());
  EXPECT_TRUE(special->Go_SpecialEffects->activeSelf());
  // Showing a pet again must bring back its earlier state. If it simply switched the particles on,
  // a plain pet would turn special after one hide and show.
  plain->Hide(true);
  plain->Hide(false);
  EXPECT_FALSE(plain->Go_SpecialEffects->activeSelf());
  special->Hide(true);
  EXPECT_FALSE(special->Go_SpecialEffects->activeSelf());
  special->Hide(false);
  EXPECT_TRUE(special->Go_SpecialEffects->activeSelf());
  // Kind 0 has no particle object at all, so the field is null and not just inactive. Code that
  // uses it has to check first.
  EXPECT_EQ(QuillbitGenerator::GetInstantiatedPetAnimation(0, false)->Go_SpecialEffects, nullptr);
}

TEST_F(QuillbitGeneratorTest, TheDeveloperSwitchHidesOnlyItsKindFromTheHouse) {
  QuillbitGenerator* generator = Generator();
  Pet* hidden = PetManager::Create(5, true);
  Pet* shown = PetManager::Create(6, true);
  Pet* switchedOn = PetManager::Create(7, true);
  // The key ends in the kind's number. A stored 0 hides the kind and a stored 1 does not, and kind
  // 6, which has no entry, walks as well.
  engine::Prefs::SetInt("PAHFN2O2_5", 0);
  engine::Prefs::SetInt("PAHFN2O2_7", 1);
  // The key as once written, with a placeholder no argument fills, hides nothing.
  engine::Prefs::SetInt("PAHFN2O2_{3}", 0);
  EXPECT_EQ(generator->CreatePetAI(*hidden, {}), nullptr);
  PetAI* walking = generator->CreatePetAI(*shown, {});
  ASSERT_NE(walking, nullptr);
  EXPECT_EQ(walking->GetMyPet(), shown);
  EXPECT_EQ(walking->GetMyAnim()->MySkel->data().model(), "Pet_06");
  EXPECT_NE(generator->CreatePetAI(*switchedOn, {}), nullptr);
  // Three pets were asked for and one was hidden. A count of 2 also shows that the refused call
  // left no half-made pet in the scene.
  EXPECT_EQ(engine::FindObjectsOfType<PetAI>().size(), 2u);
  // Its models still come for lists and popups.
  EXPECT_EQ(QuillbitGenerator::GetInstantiatedPetAnimation(5, false)->MySkel->data().model(), "Pet_05");
}

TEST_F(QuillbitGeneratorTest, EveryShippedModelLoadsWithoutAWarningAndHoldsEveryClipTheGamePlays) {
  const char* clips[] = {"idle_stand", "idle_sit", "sleep", "walk",    "run",          "eat",
                         "play",       "stroke",   "stretch", "lovely", "wink",         "bark",
                         "bite_00",    "bite_01",  "scratch", "press",  "jump_success", "spaceout",
                         "spaceout_run", "eye_blink"};
  // Clearing here limits the log checks at the end to what the loads in this test write.
  harness_.ClearLogs();
  for (int kind = 0; kind < PetCV::FullCount; ++kind) {
    SCOPED_TRACE(kind);
    PetAnimation* anim = QuillbitGenerator::GetInstantiatedPetAnimation(kind, true);
    const engine::SkeletonData& data = anim->MySkel->data();
    ASSERT_TRUE(data.hasMetadata());
    for (const char* clip : clips) {
      const auto* animation = data.FindAnimation(clip);
      ASSERT_NE(animation, nullptr) << clip;
      // Looping clips must last 1 to 2 s and the others 0.5 to 1.5 s. The prefix test takes in
      // both "spaceout" and "spaceout_run", so a new clip with that prefix would be held to the
      // looping range too.
      const bool looping = std::string(clip) == "idle_stand" || std::string(clip) == "idle_sit" ||
                           std::string(clip) == "sleep" || std::string(clip) == "walk" || std::string(clip) == "run" ||
                           std::string(clip) == "eat" || std::string(clip).starts_with("spaceout");
      EXPECT_GE(animation->duration, looping ? 1.0f : 0.5f) << clip;
      EXPECT_LE(animation->duration, looping ? 2.0f : 1.5f) << clip;
    }
    const auto& barkEvents = data.FindAnimation("bark")->events;
    // The count has to hold before the first event is read. It must be exactly one, so a second
    // bark event in the clip would fail.
    ASSERT_EQ(barkEvents.size(), 1u);
    EXPECT_EQ(barkEvents[0].name, "bark");
    EXPECT_NE(data.FindSkin("normal"), nullptr);
    for (const char* point : {"Tf_wsahGameBubbleParent", "Tf_headPoint", "Tf_headFront", "Tf_Mouse"})
      EXPECT_NE(anim->MySkel->FindPoint(point), nullptr) << point;
    EXPECT_NE(anim->Tf_headPoint, nullptr);
    // About a node in the house; 270 px in the reveal's real scale 0.45.
    EXPECT_NEAR(data.size().x * data.scale(), 1.0f, 0.01f);
    anim->ConvertToRealScale(0.45f);
    // The model is about 1 unit wide before scaling, so the local scale itself has to come out
    // near 270, which is 600 times the 0.45 passed in.
    EXPECT_NEAR(anim->transform()->localScale().x * data.size().x * data.scale(), 270.0f, 1.0f);
  }
  // The action bubble and the selection arrow are skeletons too, though not pets, so they are
  // loaded by name and checked here.
  engine::SkeletonAnimation* bubble = engine::GameObject::Create("Bubble")->AddComponent<engine::SkeletonAnimation>();
  bubble->Initialize("PetActionIcon");
  for (const char* skin : {"food", "shower", "play_cat", "play_dog", "touch"})
    EXPECT_NE(bubble->data().FindSkin(skin), nullptr) << skin;
  EXPECT_NE(bubble->data().FindAnimation("on"), nullptr);
  engine::SkeletonAnimation* arrow = engine::GameObject::Create("Arrow")->AddComponent<engine::SkeletonAnimation>();
  arrow->Initialize("PetSelectArrow");
  EXPECT_NEAR(arrow->data().FindAnimation("on")->duration, 3.0f, 0.01f);
  EXPECT_NE(arrow->data().FindAnimation("off"), nullptr);
  // The logs are read after the bubble and the arrow have loaded, so a warning from either of them
  // fails the test as well. Each offending line is printed with its text.
  for (const auto& line : harness_.Logs()) EXPECT_NE(line.type, engine::LogType::Warning) << line.text;
  for (const auto& line : harness_.Logs()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

}  // namespace
}  // namespace pets_test
