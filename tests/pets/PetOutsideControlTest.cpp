// A pet driven from outside its behaviour loop: guided moves, the eating routine, stroking with its
// smooth stop, and scripted free actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/HouseLayout.h"
#include "pets/FreeAction.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/QuillbitGenerator.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/MotionReaders.h"

namespace pets_test {
namespace {

// Two kinds are needed because one free action differs between them: kind 0 barks where kind 6
// only stands.
constexpr int kDog = 0, kCat = 6;

class PetOutsideControlTest : public PetTest {
 protected:
  PetOutsideControlTest() {
    NewPlayer();
    BuildSmallFloor();
    generator = engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  }
  // Each pet starts on node (1, 1), so the cases of a table share one starting point. The floor is
  // built in the constructor because guided moves need it for their paths.
  PetAI* Spawn(int kind) { return generator->CreatePetAI(*PetManager::Create(kind, true), Centre(1, 1)); }
  static std::string Body(PetAI* pet) { return test::SkeletonAnimationName(pet->GetMyAnim()->gameObject()); }
  static float Length(PetAI* pet, const char* clip) { return pet->GetPetSkel()->state().Duration(clip); }
  // An empty track has no entry and counts as not looping.
  static bool Loops(PetAI* pet) {
    const engine::TrackEntry* entry = pet->GetPetSkel()->state().GetCurrent(0);
    return entry && entry->loop();
  }

  QuillbitGenerator* generator = nullptr;
};

TEST_F(PetOutsideControlTest, GuidedMovesCallBackArrivedOrNotAndOnlyAutomaticOnesHandThePetBack) {
  struct Case {
    const char* name;
    bool autoAI;
    engine::Vec3 target;
    bool arrives;
  };
  const Case cases[] = {
      {"automatic, arrived", true, Centre(7, 2), true},
      {"automatic into the obstacle: the path fails", true, Centre(4, 4), false},
      {"forced, arrived", false, Centre(7, 2), true},
      {"forced into the obstacle: forced paths cross it", false, Centre(4, 4), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetAI* pet = Spawn(kDog);
    harness_.Step();
    ASSERT_TRUE(pet->IsInvoking("MoveProcess")) << "resting in its loop";
    int calls = 0;
    pet->Managing_Moving(true, c.autoAI, c.target, [&calls] { ++calls; });
    // A forced move leaves the pending loop call in place, while an automatic one has cancelled it
    // by the time the call returns.
    EXPECT_EQ(pet->IsInvoking("MoveProcess"), !c.autoAI) << "only an automatic move stops the loop first";
    EXPECT_TRUE(pet->IsAction);
    EXPECT_EQ(Body(pet), "run");
    // After a forced move the loop is still pending and could interfere with the walk. With it
    // cancelled for every case, a MoveProcess pending at the end must have been scheduled after
    // this point.
    pet->CancelInvoke("MoveProcess");
    ASSERT_TRUE(harness_.RunUntil([&] { return calls > 0; }, 10));
    harness_.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pet->IsAction);
    EXPECT_EQ(engine::Vec3::Distance(pet->transform()->position(), c.target) < 0.05f, c.arrives);
    // Both automatic moves call back, but only the one that arrived has its loop scheduled again
    // here. Forced moves leave the pet standing for the caller to release.
    EXPECT_EQ(pet->IsInvoking("MoveProcess"), c.autoAI && c.arrives) << "handed back to the loop";
    if (!c.autoAI) {
      EXPECT_EQ(pet->GetMyAnimState(), PetAnimState::Stand) << "left standing";
      EXPECT_EQ(Body(pet), "idle_stand");
    }
    engine::Destroy(pet->gameObject());
    harness_.Step();
  }
}

TEST_F(PetOutsideControlTest, EatingSitsAfterOneSecondAndEndsAfterTwo) {
  PetAI* pet = Spawn(kCat);
  // -1 stands for not called yet. Both times count from the start of the routine, and the
  // tolerance allows for callbacks that land on a frame slightly after their moment.
  double sat = -1, ended = -1;
  const double start = engine::Time::time();
  pet->Managing_EatAnimation([&] { sat = engine::Time::time() - start; }, [&] { ended = engine::Time::time() - start; });
  EXPECT_EQ(Body(pet), "eat");
  ASSERT_TRUE(harness_.RunUntil([&] { return ended >= 0; }, 3));
  EXPECT_NEAR(sat, 1.0, 0.05);
  EXPECT_NEAR(ended, 2.0, 0.05);
  EXPECT_TRUE(pet->IsInvoking("MoveProcess")) << "back in its loop";
}

TEST_F(PetOutsideControlTest, AStrokeStoppedEarlyFinishesItsClipWhileALongOneStandsAtOnce) {
  struct Case {
    const char* name;
    // Measured in clip lengths so that the cases hold whatever the stroke clip's duration is.
    double strokedFor;  // in stroke lengths
  };
  const Case cases[] = {{"stopped after half a stroke", 0.5}, {"stopped after two and a half strokes", 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetAI* pet = Spawn(kDog);
    harness_.Step();
    const float stroke = Length(pet, "stroke");
    pet->Managing_StrokingAnimation(true);
    EXPECT_EQ(Body(pet), "stroke");
    EXPECT_TRUE(Loops(pet));
    harness_.RunFor(c.strokedFor * stroke);
    pet->Managing_StrokingAnimation(false);
    harness_.Step();
    // The limit is one full stroke. At 0.5 the clip runs out its other half before the pet stands;
    // at 2.5 the pet stands by the next frame, although the third stroke is only half done.
    if (c.strokedFor < 1) {
      EXPECT_EQ(Body(pet), "stroke") << "the stroke plays to its end";
      harness_.RunFor((1 - c.strokedFor) * stroke + 0.05);
    }
    EXPECT_EQ(Body(pet), "idle_stand");
    EXPECT_TRUE(Loops(pet));
    engine::Destroy(pet->gameObject());
    harness_.Step();
  }
}

TEST_F(PetOutsideControlTest, FreeActionsCallBackAtOncePlayInIndexOrderAndLoopTheLastClip) {
  struct Case {
    const char* name;
    int kind;
    // The three numbers are order, action and repeats. {0, 2, 3} comes first and plays action 2
    // three times, even when listed second. The last action played is then started once more as
    // the loop, so {1, 5, 1} gives two starts of lovely.
    std::vector<FreeAction> actions;
    std::vector<std::string> plays;  // every clip started, in order; the last one loops
  };
  const Case cases[] = {
      {"a dog barks three times, then is lovely", kDog, {{1, 5, 1}, {0, 2, 3}},
       {"bark", "bark", "bark", "lovely", "lovely"}},
      {"a cat stands three times instead", kCat, {{1, 5, 1}, {0, 2, 3}},
       {"idle_stand", "idle_stand", "idle_stand", "lovely", "lovely"}},
      {"no repeats still sets the looping clip", kDog, {{0, 2, 1}, {1, 4, 0}}, {"bark", "stretch"}},
      {"an unknown action repeats the one before", kCat, {{0, 4, 1}, {1, 42, 1}}, {"wink", "wink", "wink"}},
      {"a missing order number is skipped", kDog, {{0, 3, 1}, {2, 1, 1}}, {"sleep", "sleep"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetAI* pet = Spawn(c.kind);
    harness_.Step();
    int calls = 0;
    // The callback runs inside this call, so it says that the actions were accepted, not that they
    // have finished.
    pet->FreeAction(c.actions, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << "before any action plays";
    // Every new track entry is one clip started.
    std::vector<std::string> started;
    // Only compared, never dereferenced, because the entry may be gone by the next frame. The time
    // check catches a new clip whose entry has the same address: its track time falls back.
    const engine::TrackEntry* last = nullptr;
    float lastTime = 0;
    for (int frame = 0; frame < 600; ++frame) {
      // Sampled before the frame is stepped, so the clip started by the call itself is counted
      // too.
      const engine::TrackEntry* entry = pet->GetPetSkel()->state().GetCurrent(0);
      if (entry && (entry != last || entry->trackTime() < lastTime)) started.push_back(entry->animationName());
      last = entry;
      lastTime = entry ? entry->trackTime() : 0;
      harness_.Step();
    }
    EXPECT_EQ(started, c.plays);
    EXPECT_TRUE(Loops(pet));
    engine::Destroy(pet->gameObject());
    harness_.Step();
  }
}

}  // namespace
}  // namespace pets_test
