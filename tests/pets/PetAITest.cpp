// One walking pet's reactions and decorations: the touch reactions of its states, the care bubble's
// candidates and gates, hiding, the selection arrow, a pet of a visited house, and the stops.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/CameraManager.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetSkinManager.h"
#include "pets/QuillbitGenerator.h"
#include "story/QuestLoadUIManager.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/MotionReaders.h"
#include "tycoon/StageInfo.h"

namespace pets_test {
namespace {

class PetAITest : public PetTest {
 protected:
  PetAITest() {
    // The profile comes first because SetStageIndex writes into it.
    NewPlayer();
    SetStageIndex(5);
    BuildSmallFloor();
    generator = engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  }
  // Rebuilds the list with one entry for each stage from 0 to the index, so index 4 gives five
  // entries. Clearing first lets a case go back to a lower stage.
  static void SetStageIndex(int index) {
    UserManager::user->PlayedStageInfo.clear();
    for (int stage = 0; stage <= index; ++stage) UserManager::user->PlayedStageInfo.emplace_back(stage, 0);
  }
  // Creates the roster record first and then the walking pet bound to it, in the same cell each
  // time.
  PetAI* Spawn(int kind) { return generator->CreatePetAI(*PetManager::Create(kind, true), Centre(1, 1)); }
  static std::string Body(PetAI* ai) { return test::SkeletonAnimationName(ai->GetMyAnim()->gameObject()); }
  // A hidden bubble reads as an empty string, so one comparison covers both the visibility and the
  // skin.
  static std::string Bubble(PetAI* ai) {
    return ai->PetActionIcon->gameObject()->activeInHierarchy() ? ai->PetActionIcon->skeleton().skinName() : "";
  }

  QuillbitGenerator* generator = nullptr;
};

TEST_F(PetAITest, TheCareBubbleOffersAnUndoneCareFromStageFourOnly) {
  struct Case {
    const char* name;
    int kind;
    int stage;
    // True means the care is already done. A row with a single false leaves one candidate, which
    // makes the bubble's skin predictable.
    bool eat, wash, play, stroke;
    bool forceOff;
    const char* skin;  // "" hidden
  };
  // The rows for stage three and for the forced-off bubble leave all four cares undone, so only
  // the gate they name can hide it. Kind 31 is no cat but gets the cat's play bubble: the dog skin
  // is the special case.
  const Case cases[] = {
      {"only play left, a dog", 0, 4, true, true, false, true, false, "play_dog"},
      {"only play left, a cat", 6, 4, true, true, false, true, false, "play_cat"},
      {"only play left, another animal", 31, 4, true, true, false, true, false, "play_cat"},
      {"only the wash left", 6, 9, true, false, true, true, false, "shower"},
      {"below stage four", 0, 3, false, false, false, false, false, ""},
      {"forced off", 0, 5, false, false, false, false, true, ""},
      {"every care done", 0, 5, true, true, true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the spawn, so the pet starts its life at the stage under test.
    SetStageIndex(c.stage);
    PetAI* ai = Spawn(c.kind);
    Pet* pet = ai->GetMyPet();
    pet->IsCompleteEatGame = c.eat;
    pet->IsCompleteWashGame = c.wash;
    pet->IsCompletePlayGame = c.play;
    pet->IsCompleteStrokeGame = c.stroke;
    // The return value has to agree with what is visible: true exactly when a skin is expected.
    EXPECT_EQ(ai->OpenPetActionIcon(c.forceOff), std::string(c.skin) != "");
    EXPECT_EQ(Bubble(ai), c.skin);
    if (*c.skin) {
      EXPECT_EQ(test::SkeletonAnimationName(ai->PetActionIcon->gameObject()), "on");
    }
  }
  // A pet at an interaction point shows none.
  PetAI* busy = Spawn(0);
  // The stage is still 5 from the last row and a new pet has cares left, so only the interaction
  // can refuse the bubble.
  busy->IsInteraction = true;
  EXPECT_FALSE(busy->OpenPetActionIcon(false));
}

TEST_F(PetAITest, TouchReactionsFollowThePetsState) {
  struct Case {
    const char* name;
    int kind;
    PetAnimState state;
    // The scripted random results that pick among several clips; the list is empty where the row
    // does not depend on a draw.
    std::vector<int> coins;
    // A member pointer lets one table drive the three gestures, which share a signature.
    void (PetAI::*reaction)(PetAI::Action);
    const char* clip;  // played at once; "" for none
    bool callsBackAtOnce;
  };
  const Case cases[] = {
      {"touching a standing dog, coin 0", 0, PetAnimState::Stand, {0}, &PetAI::Action_Touch, "lovely", false},
      {"touching a standing dog, coin 1", 0, PetAnimState::Stand, {1}, &PetAI::Action_Touch, "stretch", false},
      {"touching a sitting cat, coin 1", 6, PetAnimState::Sit, {1}, &PetAI::Action_Touch, "wink", false},
      {"touching a cute pet", 0, PetAnimState::Cute, {}, &PetAI::Action_Touch, "", true},
      {"holding a standing pet", 6, PetAnimState::Stand, {}, &PetAI::Action_TouchHold, "stroke", false},
      {"holding a sleeping pet", 6, PetAnimState::Sleep, {}, &PetAI::Action_TouchHold, "", true},
      {"an up-swipe on a standing dog", 12, PetAnimState::Stand, {}, &PetAI::Action_UpSwipe, "jump_success", false},
      {"an up-swipe on a standing cat", 6, PetAnimState::Stand, {}, &PetAI::Action_UpSwipe, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetAI* ai = Spawn(c.kind);
    // Only the state is set, without playing its clip, because the reactions choose by state.
    ai->myAnimState = c.state;
    const std::string before = Body(ai);
    engine::Random::ScriptInts(c.coins);
    int calls = 0;
    (ai->*c.reaction)([&calls] { ++calls; });
    // A refused reaction answers at once, so a waiting caller is not left hanging; a played one
    // answers after its clip.
    EXPECT_EQ(calls, c.callsBackAtOnce ? 1 : 0);
    if (*c.clip) {
      EXPECT_EQ(ai->GetMyAnimState(), PetAnimState::Cute);
      EXPECT_EQ(Body(ai), c.clip);
      // The length is read from the model, and the extra 0.1 seconds lets the end of the clip be
      // handled.
      harness_.RunFor(ai->GetPetSkel()->state().Duration(c.clip) + 0.1);
      EXPECT_EQ(calls, 1) << "after the clip";
      EXPECT_NE(ai->GetMyAnimState(), PetAnimState::Cute) << "back in its loop";
      // The pet has to take up its own moves again, or one touch would leave it standing for good.
      EXPECT_TRUE(ai->IsInvoking("MoveProcess"));
    } else if (c.state == PetAnimState::Cute || c.state == PetAnimState::Sleep) {
      // Refusing must not disturb the pet: a cute or sleeping one stays as it was.
      EXPECT_EQ(ai->GetMyAnimState(), c.state);
    }
    // Drops results that were not drawn, so they cannot decide the next row.
    engine::Random::ClearScripts();
  }
}

TEST_F(PetAITest, TouchingASleepingPetWakesItAndItsNextMoveComesLater) {
  PetAI* ai = Spawn(6);
  ai->Sleep();
  ASSERT_EQ(ai->GetMyAnimState(), PetAnimState::Sleep);
  ASSERT_TRUE(ai->IsInvoking("SleepToWake"));
  int calls = 0;
  ai->Action_Touch([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ai->GetMyAnimState(), PetAnimState::Sit) << "a cat sits up";
  // The timed wake-up is cancelled, since the touch has done its work already.
  EXPECT_FALSE(ai->IsInvoking("SleepToWake"));
  EXPECT_TRUE(ai->IsInvoking("MoveProcess"));
  // Almost ten seconds pass without a change, so the move scheduled by the touch is at least that
  // far away.
  harness_.RunFor(9.9);
  EXPECT_EQ(ai->GetMyAnimState(), PetAnimState::Sit);
}

TEST_F(PetAITest, HidingOutsideAQuestHidesTheBubbleAndShowingDoesNotBringItBack) {
  PetAI* ai = Spawn(0);
  ASSERT_TRUE(ai->OpenPetActionIcon(false));
  // The first argument hides or shows, the second says that a quest asks for it.
  ai->Hide(true, true);
  EXPECT_NE(Bubble(ai), "") << "a quest's hide keeps the bubble";
  ai->Hide(true, false);
  EXPECT_EQ(Bubble(ai), "");
  EXPECT_EQ(ai->GetPetSkel()->GetColor().a, 0);
  ai->Hide(false, false);
  EXPECT_EQ(ai->GetPetSkel()->GetColor().a, 1);
  // Showing restores only the model's opacity; the bubble needs a new OpenPetActionIcon call.
  EXPECT_EQ(Bubble(ai), "");
  EXPECT_FALSE(ai->Go_InteractionProgressBar->activeSelf());
}

TEST_F(PetAITest, TheArrowOpensTheSummoningWindowForTheLengthOfItsOnClip) {
  PetAI* ai = Spawn(0);
  EXPECT_EQ(test::SkeletonAnimationName(ai->PetSelectIcon->gameObject()), "off");
  ai->ShowArrow();
  EXPECT_TRUE(ai->IsPetSelectControl);
  EXPECT_EQ(test::SkeletonAnimationName(ai->PetSelectIcon->gameObject()), "on");
  // The arrow's pivot hangs under the head's parent, so it moves along with the model.
  EXPECT_EQ(ai->Tf_PetSelectPivot->parent(), ai->GetPetHeadParent());
  // Together the two runs place the end of the window between 2.8 and 3.2 seconds after the arrow
  // opened.
  harness_.RunFor(2.8);
  EXPECT_TRUE(ai->IsPetSelectControl);
  harness_.RunFor(0.4);
  EXPECT_FALSE(ai->IsPetSelectControl);
  ai->HideArrow();
  EXPECT_EQ(test::SkeletonAnimationName(ai->PetSelectIcon->gameObject()), "off");
}

TEST_F(PetAITest, StopsClearSummoningAndAForceStopWithoutAPointOnlyClearsTheFlag) {
  auto* camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  PetAI* ai = Spawn(0);
  // Set by hand as a marker: whichever stop really reaches the movement will clear it.
  camera->Summoning = true;
  ai->IsInteraction = true;
  ai->InteractionForceStop(true);
  EXPECT_FALSE(ai->IsInteraction);
  EXPECT_TRUE(camera->Summoning) << "no point: nothing was stopped";
  EXPECT_TRUE(ai->IsInvoking("MoveProcess"));
  // In contrast to the stop above, this one also cancels the scheduled move and puts the pet in
  // its standing loop.
  ai->AIStop();
  EXPECT_FALSE(camera->Summoning);
  EXPECT_FALSE(ai->IsInvoking("MoveProcess"));
  EXPECT_EQ(Body(ai), "idle_stand");
}

TEST_F(PetAITest, AStopDuringAQuestEndsTheQuestWaitAndThePetIsNotResetOrParkedAgain) {
  auto* runner = engine::GameObject::Create("QuestRunner")->AddComponent<QuestLoadUIManager>();
  PetAI* ai = Spawn(0);
  runner->DoingQuest = true;
  // While a quest runs the pet does not move but waits in one routine, which the count below
  // shows.
  ai->AIProcess(true, false);
  EXPECT_TRUE(ai->IsAlreadyStartWaitQuest);
  EXPECT_EQ(ai->RunningRoutineCount(), 1u);
  ai->AIStop();
  EXPECT_EQ(ai->RunningRoutineCount(), 0u);
  runner->DoingQuest = false;
  harness_.RunFor(2);
  // The routine that would clear the flag was ended by AIStop, so the end of the quest passes
  // unnoticed.
  EXPECT_TRUE(ai->IsAlreadyStartWaitQuest) << "nothing resets it any more";
  runner->DoingQuest = true;
  ai->AIProcess(true, false);
  // The flag that is still set keeps AIProcess from starting a second wait.
  EXPECT_EQ(ai->RunningRoutineCount(), 0u) << "not parked again";
}

TEST_F(PetAITest, APetOfAVisitedHouseWearsItsAccessoriesAndShowsNoBubbleOrHeart) {
  // Created before the pet, which takes its accessories from it.
  engine::Resources::Instantiate(PetSkinManager::TemplatePath);
  // The last three numbers are hat 2, necklace -1 and glasses 0. The slot checks show that -1
  // leaves the slot empty while 0 is a real item.
  generator->CreatePetAIFriendMode(12, Centre(2, 2), 2, -1, 0);
  PetAI* ai = engine::FindObjectOfType<PetAI>();
  ASSERT_NE(ai, nullptr);
  // Without a roster record there are no cares to offer, so code that reads the record has to
  // allow for null.
  EXPECT_EQ(ai->GetMyPet(), nullptr);
  EXPECT_EQ(ai->GetPetSkel()->data().model(), "Pet_12");
  const engine::Skeleton& skeleton = ai->GetPetSkel()->skeleton();
  EXPECT_EQ(skeleton.skinName(), "Repacked skin");
  EXPECT_EQ(skeleton.GetSlotAttachment(skeleton.FindSlotIndex("hat"))->sprite, "pet_hat_02");
  EXPECT_EQ(skeleton.GetSlotAttachment(skeleton.FindSlotIndex("necklace")), nullptr);
  EXPECT_EQ(skeleton.GetSlotAttachment(skeleton.FindSlotIndex("glasses"))->sprite, "pet_glasses_00");
  EXPECT_FALSE(ai->OpenPetActionIcon(false));
  EXPECT_FALSE(ai->Go_HeartEffect->activeSelf());
  ai->Remove();
  harness_.Step();
  EXPECT_NE(engine::FindObjectOfType<PetAI>(), nullptr) << "Remove leaves a pet without a record alone";
}

TEST_F(PetAITest, RemoveStopsThePetAndLeavesItsRecordUnwatched) {
  PetAI* ai = Spawn(0);
  Pet* pet = ai->GetMyPet();
  // The pet listens to its record, which outlives it, so the subscription has to be taken back.
  EXPECT_EQ(pet->CheckPlayGame.Count(), 1u);
  ai->Remove();
  // Checked before the step: Remove unsubscribes itself and does not wait for the object's
  // destruction.
  EXPECT_EQ(pet->CheckPlayGame.Count(), 0u);
  harness_.Step();
  EXPECT_EQ(engine::FindObjectOfType<PetAI>(), nullptr);
  // Uses the record once more after the pet is gone; a listener left behind would be called on a
  // destroyed object.
  pet->CheckCompletePlayedGame(false);
}

TEST_F(PetAITest, APetOutlivesARosterReloadWithoutTouchingTheOldRecord) {
  PetAI* ai = Spawn(6);
  PetManager::Load("");  // the cloud download's full reload rebuilds every record
  // The pet answers null instead of keeping a pointer to a record that has been freed.
  EXPECT_EQ(ai->GetMyPet(), nullptr);
  EXPECT_FALSE(ai->OpenPetActionIcon(false));
  ai->CheckOpenEffect();
  // Long enough for the pet's timed actions to run without a record. Nothing is compared from here
  // on; the test passes if the run and the destruction get through.
  harness_.RunFor(40);
  engine::Destroy(ai->gameObject());
  harness_.Step();
}

}  // namespace
}  // namespace pets_test
