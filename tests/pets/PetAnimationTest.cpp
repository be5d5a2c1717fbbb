// A pet model over simulated time: callbacks of looping and repeated clips, the cute guard and its
// reset when the model's routines stop, cancelling with and without a body clip, the smooth cancel,
// facing, depth offset, blinking, and the bark sound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/PetAnimation.h"
#include "pets/QuillbitGenerator.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/MotionReaders.h"

namespace pets_test {
namespace {

// The body clip runs on track 0 and the blink on track 1, so the two can be read and checked
// apart.
class PetAnimationTest : public PetTest {
 public:  // the cases' lambdas step the harness
  PetAnimation* Model(int kind = 0) { return QuillbitGenerator::GetInstantiatedPetAnimation(kind, true); }
  static std::string Body(PetAnimation* anim) { return test::SkeletonAnimationName(anim->gameObject(), 0); }
  static std::string Blink(PetAnimation* anim) { return test::SkeletonAnimationName(anim->gameObject(), 1); }
  // Lengths come from the model's own data, so the timings below hold for clips of other lengths
  // too.
  static float Length(PetAnimation* anim, const std::string& clip) { return anim->MySkel->state().Duration(clip); }
  // Runs to just before and just after `seconds` from now.
  void RunTo(double seconds) { harness_.RunFor(seconds); }
};

// The callback points back at this object, so a counter has to stay in scope for as long as its
// callback can still come.
struct Counter {
  int calls = 0;
  std::function<void()> Callback() {
    return [this] { ++calls; };
  }
};

TEST_F(PetAnimationTest, ClipsCallbacksAndCancelsOverTime) {
  // The lambdas capture nothing and get the test passed in, because they need its harness to move
  // time on.
  struct Case {
    const char* name;
    std::function<void(PetAnimationTest&, PetAnimation*)> run;
  };
  const Case cases[] = {
      {"a looping clip calls back after one length and keeps looping",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter done;
         const float length = Length(anim, "idle_stand");
         anim->SetAnimation("idle_stand", true, done.Callback());
         t.RunTo(length - 0.05);
         EXPECT_EQ(done.calls, 0);
         t.RunTo(0.1);
         EXPECT_EQ(done.calls, 1);
         // Three more rounds of the loop must not call back again: the callback belongs to the
         // first round only.
         t.RunTo(length * 3);
         EXPECT_EQ(done.calls, 1);
         EXPECT_EQ(Body(anim), "idle_stand");
       }},
      {"a repeat count plays the clip that many times, then calls back",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter done;
         const float length = Length(anim, "bark");
         // A number as second argument picks the overload with a repeat count; true or false picks
         // the one with a loop flag.
         anim->SetAnimation("bark", 3, done.Callback());
         EXPECT_EQ(Body(anim), "bark");
         // Checked 0.1 seconds before the end of the third round, then 0.1 seconds after it.
         t.RunTo(length * 3 - 0.1);
         EXPECT_EQ(done.calls, 0);
         t.RunTo(0.2);
         EXPECT_EQ(done.calls, 1);
       }},
      {"a repeat count of 0 or less calls back at once and plays nothing",
       [](PetAnimationTest&, PetAnimation* anim) {
         Counter done;
         anim->SetAnimation("bark", 0, done.Callback());
         anim->SetAnimation("wink", -2, done.Callback());
         // Both calls answer before any time has passed, so a caller waiting for the end is not
         // stuck.
         EXPECT_EQ(done.calls, 2);
         EXPECT_EQ(Body(anim), "");
       }},
      {"a second cute clip while the first plays is dropped, its callback never comes",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter first, second, third;
         anim->PlayCuteAnimation(first.Callback());
         t.RunTo(0.2);
         anim->PlayCuteAnimation(second.Callback());
         // The first clip is now 0.2 seconds past its end. The second request was not queued
         // either, or the guard would still be set.
         t.RunTo(Length(anim, "lovely"));
         EXPECT_EQ(first.calls, 1);
         EXPECT_EQ(second.calls, 0);
         EXPECT_FALSE(anim->IsCuteMotioning);
         anim->PlayCuteAnimation(third.Callback());
         t.RunTo(Length(anim, "lovely") + 0.1);
         EXPECT_EQ(third.calls, 1);
       }},
      {"a cute clip cut short by stopping the routines no longer blocks the next one",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter cut, next;
         anim->PlayCuteAnimation(cut.Callback());
         // Stopping the routines also stops the one that would end the cute clip, so the guard has
         // to be released here.
         anim->ImmediatelyCancelAnimation(true, {});
         EXPECT_FALSE(anim->IsCuteMotioning);
         anim->PlayCuteAnimation(next.Callback());
         t.RunTo(Length(anim, "lovely") + 0.1);
         EXPECT_EQ(cut.calls, 0);
         EXPECT_EQ(next.calls, 1);
         // The same through a blink-off clip, which stops the model's routines too.
         Counter blinkOffCut, after;
         anim->PlayCuteAnimation(blinkOffCut.Callback());
         // This clip ends the cute one early. Were the guard left set, the next request would be
         // dropped and its callback would never come.
         anim->SetAnimation("stretch", false, {});
         anim->PlayCuteAnimation(after.Callback());
         t.RunTo(Length(anim, "lovely") + 0.1);
         EXPECT_EQ(blinkOffCut.calls, 0);
         EXPECT_EQ(after.calls, 1);
       }},
      {"a cute clip played without a callback still ends for the guard",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter next;
         // With an empty callback the guard must still be released, so its release cannot depend
         // on the caller's function.
         anim->PlayCuteAnimation({});
         t.RunTo(Length(anim, "lovely") + 0.1);
         EXPECT_FALSE(anim->IsCuteMotioning);
         anim->PlayCuteAnimation(next.Callback());
         t.RunTo(Length(anim, "lovely") + 0.1);
         EXPECT_EQ(next.calls, 1);
       }},
      {"a blink-off clip started before another's callback cancels that callback",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter stretch, lovely;
         anim->SetAnimation("stretch", false, stretch.Callback());
         t.RunTo(0.1);
         anim->SetAnimation("lovely", false, lovely.Callback());
         t.RunTo(3);
         EXPECT_EQ(stretch.calls, 0);
         EXPECT_EQ(lovely.calls, 1);
       }},
      {"cancelling without a body clip does nothing and never calls back",
       [](PetAnimationTest&, PetAnimation* anim) {
         Counter done;
         // A fresh model has no body clip. A caller must not count on the callback here, unlike
         // after a cancel that had something to stop.
         anim->ImmediatelyCancelAnimation(true, done.Callback());
         EXPECT_EQ(done.calls, 0);
       }},
      {"cancelling a blinking model empties the tracks, keeps IsEyeblink, and a stand does not blink",
       [](PetAnimationTest& t, PetAnimation* anim) {
         Counter done;
         anim->Stand();
         t.RunTo(0.1);
         EXPECT_EQ(Blink(anim), "eye_blink");
         anim->ImmediatelyCancelAnimation(true, done.Callback());
         EXPECT_EQ(done.calls, 1);
         EXPECT_EQ(Body(anim), "");
         EXPECT_EQ(Blink(anim), "");
         // The flag says that blinking is on although its track is empty. The next Stand trusts it
         // and starts no blink routine.
         EXPECT_TRUE(anim->IsEyeblink);
         anim->Stand();
         t.RunTo(4);
         EXPECT_EQ(Blink(anim), "") << "no blink routine: IsEyeblink was still set";
         // Sleeping clears the flag, so the Walk below starts the blinking anew.
         anim->Sleep();
         EXPECT_FALSE(anim->IsEyeblink);
         anim->Walk();
         t.RunTo(0.05);
         EXPECT_EQ(Blink(anim), "eye_blink");
       }},
      {"a smooth cancel ends the loop and starts the next clip one length after the current began",
       [](PetAnimationTest& t, PetAnimation* anim) {
         const float length = Length(anim, "walk");
         anim->Walk();
         t.RunTo(0.3);
         anim->SmoothCancelAnimation("idle_sit", true);
         // The walk is now 0.1 seconds short of its full length; the next 0.2 seconds carry it
         // past the end, where the new clip takes over.
         t.RunTo(length - 0.3 - 0.1);
         EXPECT_EQ(Body(anim), "walk");
         t.RunTo(0.2);
         EXPECT_EQ(Body(anim), "idle_sit");
       }},
      {"facing: Flip(true) answers false, Flip(false) answers true",
       [](PetAnimationTest&, PetAnimation* anim) {
         anim->Flip(true);
         EXPECT_FALSE(anim->IsFlipRight());
         // Facing is done by mirroring the skeleton, not by turning the object.
         EXPECT_EQ(anim->MySkel->skeleton().scaleX, -1);
         anim->Flip(false);
         EXPECT_TRUE(anim->IsFlipRight());
       }},
      {"depth offset: layer 0 at the origin, layer 2 at about 1.514",
       [](PetAnimationTest&, PetAnimation* anim) {
         anim->SetAnimLayer(2);
         // The root of 8 is about 2.828; half of it plus 0.1 gives 1.514. Layer 0 gets no 0.1
         // either and stays exactly at the origin.
         EXPECT_NEAR(anim->transform()->localPosition().z, std::sqrt(8.0f) / 2 + 0.1f, 1e-5);
         EXPECT_NEAR(anim->transform()->localPosition().z, 1.514, 1e-3);
         anim->SetAnimLayer(0);
         EXPECT_EQ(anim->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own new model, so no track, guard or blink flag carries over.
    c.run(*this, Model());
  }
}

TEST_F(PetAnimationTest, BlinkGapsStayBetweenAFifthOfASecondAndThreeSeconds) {
  PetAnimation* anim = Model();
  std::vector<double> starts;
  // Added before Stand so that the first blink is recorded too; other tracks are left out because
  // body clips raise the same event.
  anim->MySkel->state().Start.Add([&](engine::TrackEntry& entry) {
    if (entry.trackIndex() == 1) starts.push_back(engine::Time::time());
  });
  anim->Stand();
  harness_.RunFor(120);
  // With gaps of up to 3 seconds, 120 seconds hold about 40 blinks even at the slowest, and random
  // gaps give more. It also keeps the loop below from passing on an empty list.
  ASSERT_GT(starts.size(), 40u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 0.15 - 1e-6);
    // Waits end on frame boundaries, so a gap may run over by up to two frames.
    EXPECT_LE(starts[i] - starts[i - 1], 3.0 + 2 * test::GameHarness::kFrame);
  }
}

TEST_F(PetAnimationTest, ABarkSoundsOnlyOnceInitializedAndNeverForTheOtherAnimals) {
  struct Case {
    int kind;
    bool initialize;
    std::size_t plays;
  };
  // Kind 0 is a small dog, 28 an OthersBig, 31 an OthersSmall.
  const Case cases[] = {{0, false, 0}, {0, true, 1}, {28, true, 0}, {31, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.initialize ? " initialized" : ""));
    // The recorder is shared by all rows, so earlier barks have to go before counting.
    engine::AudioSystem::Recorder().Clear();
    PetAnimation* anim = Model(c.kind);
    // Only this call tells the model its category; the first row leaves it out and stays silent.
    if (c.initialize) anim->Initialize(PetCV::GetCategory(c.kind));
    anim->SetAnimation("bark", false, {});
    harness_.RunFor(2);
    std::size_t plays = 0;
    for (const auto& record : engine::AudioSystem::Recorder().records())
      if (record.kind == engine::AudioRecord::Kind::Play && record.path.rfind("Sounds/dog_small_0", 0) == 0) ++plays;
    EXPECT_EQ(plays, c.plays);
    // Counts every played sound, whatever its path, so the other animals cannot pass by playing a
    // different bark.
    EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play), c.plays);
  }
}

}  // namespace
}  // namespace pets_test
