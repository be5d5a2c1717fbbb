/*
 * Checks that an Animator plays the clips described by a JSON controller and that a ParticleSystem
 * keeps its play state. The controller text is parsed once per fixture and handed to the Animator;
 * triggers and bools then pick the clip, and stepped frames move its time on. Events passed on the
 * way call a handler by name on a component of the same object, here the Receiver. A linked
 * skeleton follows the clip by name. The particle test stands apart and works with a parent and a
 * child system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MotionReaders.h"

namespace {

using Strings = std::vector<std::string>;
// The clip lengths and event times used here are whole numbers of such frames, so 0.4 seconds is
// 20 of them.
constexpr float kDt = 0.02f;

// A trigger names the clip it starts, a bool names one clip for each value, and "next" names the
// clip that follows when one ends. The event "Nobody" has no handler on the Receiver.
constexpr const char* kController = R"({
  "defaultClip": "idle",
  "clips": {
    "idle": {"length": 1.0, "loop": true, "events": [{"time": 0, "function": "Tick", "argument": "idle0"},
                                                     {"time": 0.5, "function": "Tick", "argument": "idle.5"}]},
    "touch": {"length": 0.4, "events": [{"time": 0.4, "function": "Tick", "argument": "touch end"}]},
    "warn": {"length": 0.6, "loop": true},
    "cook": {"length": 0.3, "events": [{"time": 0.1, "function": "Nobody"}]}
  },
  "triggers": {"touch": "touch", "cooking": "cook"},
  "bools": {"on": {"true": "warn", "false": "idle"}},
  "next": {"touch": "idle"}
})";

class Receiver : public engine::Component {
 public:
  Strings ticks;
  void Tick(const std::string& what) { ticks.push_back(what); }
  const engine::HandlerTable& Handlers() const override {
    // Ties the function name in an event to a member, with the event's argument passed as the
    // string. Being static, the table is built once.
    static const auto table = engine::MakeHandlers<Receiver>({{"Tick", &Receiver::Tick}});
    return table;
  }
};

struct AnimatorFixture : ::testing::Test {
  // Members are initialized in the order of declaration, and each needs the ones above it: the
  // engine, then the object, then its components.
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  engine::GameObject* object = engine::GameObject::Create("Stove");
  Receiver* receiver = object->AddComponent<Receiver>();
  engine::Animator* animator = Make();
  engine::Animator* Make() {
    auto* a = object->AddComponent<engine::Animator>();
    a->Initialize(engine::AnimatorController::Parse("Stove", *engine::json::Parse(kController)));
    return a;
  }
  // Rounds to the nearest frame, because the division by a float step is not exact.
  void Run(double seconds) { harness.Steps(static_cast<int>(std::lround(seconds / kDt)), kDt); }
};

TEST_F(AnimatorFixture, ClipsTriggersAndEventsByHandlerName) {
  EXPECT_EQ(animator->currentClip(), "idle");
  // Covers one whole loop of the 1 second clip and 0.1 more, so the event at time 0 fires a second
  // time.
  Run(1.1);
  EXPECT_EQ(receiver->ticks, (Strings{"idle0", "idle.5", "idle0"}));
  receiver->ticks.clear();
  animator->SetTrigger("touch");
  EXPECT_EQ(animator->currentClip(), "touch");
  Run(0.4);
  // The event at the clip's end fires, then the clip moves on to its next one.
  EXPECT_EQ(receiver->ticks, (Strings{"touch end", "idle0"}));
  EXPECT_EQ(animator->currentClip(), "idle");
  EXPECT_EQ(animator->triggerHistory(), (Strings{"touch"}));

  std::vector<engine::Animator::ClipInfo> clips = animator->clips();
  ASSERT_EQ(clips.size(), 4u);
  // The clips come back sorted by name, not in the order of the JSON, where cook is last.
  EXPECT_EQ(clips[0].name, "cook");
  EXPECT_EQ(clips[0].length, 0.3f);
}

TEST_F(AnimatorFixture, BoolsSpeedAndUnknownNames) {
  animator->SetBool("on", true);
  EXPECT_TRUE(animator->GetBool("on"));
  EXPECT_EQ(animator->currentClip(), "warn");
  animator->SetBool("on", false);
  EXPECT_EQ(animator->currentClip(), "idle");
  EXPECT_FALSE(animator->GetBool("never set"));

  // The switch back to idle started it from 0, and at speed 0 it stays there however long the test
  // runs.
  animator->SetSpeed(0);
  Run(0.5);
  EXPECT_EQ(animator->clipTime(), 0.0f);
  animator->SetSpeed(1 / 0.5f);  // 1 / playTime: the 1 s clip in half a second
  // 0.2 seconds at speed 2 is 0.4 of the 1 second clip.
  Run(0.2);
  EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);

  // Set twice on purpose: an unknown trigger is logged once, as the count below shows.
  animator->SetTrigger("jump");
  animator->SetTrigger("jump");
  EXPECT_FALSE(animator->Play("fly"));
  EXPECT_EQ(animator->currentClip(), "idle");
  animator->SetTrigger("cooking");
  Run(0.3);
  // Runs on past the end of the 0.3 second clip to show that it holds there and its event does not
  // fire again.
  Run(0.3);
  int jump = 0, nobody = 0;
  for (const auto& line : harness.Logs()) {
    jump += line.text.find("'jump'") != std::string::npos;
    nobody += line.text.find("Nobody") != std::string::npos;
  }
  EXPECT_EQ(jump, 1);
  EXPECT_EQ(nobody, 1);
  EXPECT_EQ(animator->currentClip(), "cook");  // no next clip: it holds its last frame
}

TEST_F(AnimatorFixture, DrivesASkeletonAndStopsWithItsObject) {
  auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
  // Linking starts the current clip on the skeleton at once, before a frame is stepped.
  animator->SetSkeleton(skeleton);
  EXPECT_EQ(test::SkeletonAnimationName(object), "idle");
  animator->SetTrigger("touch");
  EXPECT_EQ(test::SkeletonAnimationName(object), "touch");
  EXPECT_EQ(test::AnimatorClip(object), "touch");
  // The controller has no bool of this name, yet the value is kept and can be read back.
  animator->SetBool("lit", true);
  EXPECT_TRUE(test::AnimatorBool(object, "lit"));
  EXPECT_FALSE(skeleton->state().GetCurrent(0)->loop());

  // Clip time stops with the object, so stepping on leaves it at the held value.
  object->SetActive(false);
  const float held = animator->clipTime();
  Run(0.2);
  EXPECT_EQ(animator->clipTime(), held);
}

TEST(AnimatorMetadata, AMissingControllerIsReportedAndInert) {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  auto* animator = engine::GameObject::Create("A")->AddComponent<engine::Animator>();
  animator->Initialize("NoSuchController");
  // The log line gives the full path tried, built from the controller name.
  EXPECT_TRUE(harness.Logged("no metadata file resources/Meta/Animators/NoSuchController.json"));
  animator->SetTrigger("touch");
  harness.Steps(10);
  EXPECT_EQ(animator->currentClip(), "");
  EXPECT_TRUE(animator->clips().empty());
}

TEST(Particles, RecordedStateAndBurstTiming) {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  auto* root = engine::GameObject::Create("Fireworks");
  auto* burst = root->AddComponent<engine::ParticleSystem>();
  burst->main.loop = false;
  burst->main.duration = 0.5f;
  // Loops by default, unlike the burst above, so only a stop ends it.
  auto* sparks = engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>();

  burst->main.startSize3D = true;
  burst->main.startSizeX = engine::ParticleSystem::MinMaxCurve::Range(1, 2).Scaled(0.5f);
  burst->velocityOverLifetime.x = engine::ParticleSystem::MinMaxCurve::Range(-3, 3);
  EXPECT_EQ(burst->main.startSizeX.mode, engine::ParticleSystem::MinMaxCurve::Mode::TwoConstants);
  EXPECT_EQ(burst->main.startSizeX.constantMin, 0.5f);
  EXPECT_EQ(burst->main.startSizeX.constantMax, 1.0f);

  burst->Play();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_TRUE(sparks->isPlaying());  // children play too
  EXPECT_TRUE(test::ParticlesPlaying(root));
  harness.Steps(10, 0.03f);
  burst->Pause();
  // Paused frames do not count: time stays at the 0.3 reached by the ten steps before.
  harness.Steps(20, 0.03f);
  EXPECT_TRUE(burst->isPaused());
  EXPECT_NEAR(burst->time(), 0.3f, 1e-4f);
  burst->Play();
  // Seven more steps add 0.21 to the 0.3 played, which passes the 0.5 duration.
  harness.Steps(7, 0.03f);
  EXPECT_FALSE(burst->isPlaying());  // a burst ends after its duration of playing time
  EXPECT_TRUE(sparks->isPlaying());  // looping
  // The burst has already ended by itself, but Stop still reaches its child.
  burst->Stop();
  EXPECT_TRUE(sparks->isStopped());
  // The Play that followed the pause resumed the same run and was not counted as a new one.
  EXPECT_EQ(burst->playCount(), 1);
  // With false the child is left alone, so the sparks stay stopped.
  burst->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_EQ(burst->playCount(), 2);
}

}  // namespace
