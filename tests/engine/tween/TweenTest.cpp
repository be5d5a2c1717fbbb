/*
 * Steps tweens frame by frame through a GameHarness and checks the values they write, their
 * callbacks and how they end. A Tweens call makes a tween for a target, setters chained on it
 * adjust it, and the harness steps then move it until the test reads the target back. Kill, Count,
 * Pause and Play find tweens by target, and a sequence takes over the tweens added to it. The
 * curve tests call plain functions and need no harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ColorTarget.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PunchScaleTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

// A 0.2 s tween takes ten of these frames, so its progress grows by 0.1 a frame; the expected
// values partway through a move rely on that.
constexpr float kDt = 0.02f;

// The least a colour tween can drive, with the colour public so that a test can change it
// mid-tween. With two base classes, a Tint pointer and its ColorTarget pointer can hold different
// addresses, yet both must name the same tween target.
class Tint : public engine::Component, public engine::ColorTarget {
 public:
  engine::Color GetColor() const override { return color; }
  void SetColor(engine::Color c) override { color = c; }
  engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

// Member order matters: the harness is built first, so the object is created while it exists, and
// tf is read from that object. The fixture does not delete the object itself. Run rounds to the
// nearest frame count, so Run(0.18) is nine steps.
struct TweenFixture : ::testing::Test {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  engine::GameObject* object = engine::GameObject::Create("Thing");
  engine::Transform* tf = object->transform();
  // Whole frames, so float sums of frame times never add a frame.
  void Run(double seconds) { harness.Steps(static_cast<int>(std::lround(seconds / kDt)), kDt); }
};

TEST(Ease, EveryCurveHitsTheEndsExactly) {
  // Relies on InOutElastic being the last enumerator; a curve added after it would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
    const auto ease = static_cast<Ease>(i);
    // Compared exactly, because tests below expect finished tweens to land on their end value bit
    // for bit.
    EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << i;
    EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << i;
  }
}

TEST(Ease, CurvesHaveTheirStandardShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and Default must match it. InOutQuad at
  // 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBack mirrors InBack: 1 - (-0.0876975) = 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Default, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const auto& c : cases) EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

  // OutBack peaks near 1.1 past the end; OutElastic overshoots 1 and rings; InElastic dips below 0.
  float backMax = 0, elasticMax = 0, inElasticMin = 0;
  for (int i = 1; i < 1000; ++i) {
    const float t = i / 1000.0f;
    backMax = std::max(backMax, engine::EaseValue(Ease::OutBack, t));
    elasticMax = std::max(elasticMax, engine::EaseValue(Ease::OutElastic, t));
    inElasticMin = std::min(inElasticMin, engine::EaseValue(Ease::InElastic, t));
  }
  EXPECT_NEAR(backMax, 1.1f, 0.01f);
  EXPECT_GT(elasticMax, 1.3f);
  EXPECT_LT(inElasticMin, -0.3f);
  EXPECT_EQ(engine::EaseFromName("OutElastic"), Ease::OutElastic);
  // An unknown name falls back to Default.
  EXPECT_EQ(engine::EaseFromName("Wobble"), Ease::Default);
}

TEST_F(TweenFixture, MovesReachTheirEndExactlyWithTheDefaultEase) {
  tf->SetLocalPosition({1, 2, 3});
  bool completed = false;
  auto tween = Tweens::LocalMove(tf, {0.1f, 0.7f, 3.3f}, 0.2f);
  tween->OnComplete([&] { completed = true; });
  harness.Step(kDt);  // the frame it was made in... made between frames, so it moves here
  // OutQuad at t = 0.1: 0.19 of the way.
  EXPECT_NEAR(tf->localPosition().x, 1 + (0.1f - 1) * 0.19f, 1e-4f);
  // Nine frames after the first one make ten, which is the full 0.2 s.
  Run(0.18);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(completed);
  EXPECT_EQ(tf->localPosition(), (Vec3{0.1f, 0.7f, 3.3f}));
}

TEST_F(TweenFixture, SingleAxisMovesKeepTheOtherAxes) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({100, 0, 0});
  tf->SetParent(parent->transform(), false);
  tf->SetLocalPosition({1, 2, 3});
  // Two tweens write the same transform in the same frames, so each must change its own axis on
  // the current position. Writing back a whole remembered vector would undo the other's work.
  Tweens::LocalMoveX(tf, 5, 0.1f)->SetEase(Ease::Linear);
  Tweens::MoveY(tf, 40, 0.1f)->SetEase(Ease::Linear);  // world y; local z is kept
  Run(0.1);
  EXPECT_EQ(tf->localPosition(), (Vec3{5, 40, 3}));
  Tweens::Move(tf, {0, 0, 0}, 0.1f);
  Run(0.1);
  EXPECT_EQ(tf->position(), (Vec3{0, 0, 0}));
  // World 0 under a parent at x = 100 is local -100.
  EXPECT_EQ(tf->localPosition(), (Vec3{-100, 0, 0}));
}

TEST_F(TweenFixture, RelativeSnappedDelayedAndCallbacksInOrder) {
  tf->SetLocalPosition({0, 10, 0});
  std::vector<std::string> calls;
  int updates = 0;
  auto tween = Tweens::LocalMoveY(tf, 2.6f, 0.1f);
  // Relative makes 2.6 an offset from the start value: 20 + 2.6 = 22.6, which snapping rounds to
  // 23.
  tween->SetRelative().SetSnapping().SetDelay(0.1f).SetEase(Ease::Linear);
  tween->OnStart([&] {
    calls.push_back("start y=" + std::to_string(static_cast<int>(tf->localPosition().y)));
  });
  tween->OnUpdate([&] { ++updates; });
  tween->OnComplete([&] { calls.push_back("complete"); });
  tf->SetLocalPosition({0, 20, 0});  // the start is read when the delay ends, not when made
  // Four frames, one short of the 0.1 s delay.
  Run(0.08);
  EXPECT_FALSE(tween->IsStarted());
  EXPECT_EQ(updates, 0);
  // Seven frames in all, 0.14 s: the delay is over and the move is under way.
  Run(0.06);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "start y=20");
  // Snapping applies to the values in between too, not just to the last one.
  EXPECT_EQ(tf->localPosition().y, std::round(tf->localPosition().y));
  Run(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start y=20", "complete"}));
  EXPECT_EQ(tf->localPosition().y, 23.0f);  // 22.6 snapped
  EXPECT_GE(updates, 5);
}

TEST_F(TweenFixture, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
  int completions = 0;
  auto a = Tweens::Scale(tf, 2.0f, 1.0f);
  a->OnComplete([&] { ++completions; });
  auto b = Tweens::LocalMoveX(tf, 9, 1.0f);
  b->OnComplete([&] { ++completions; });
  Run(0.5);
  const Vec3 scale = tf->localScale();
  EXPECT_EQ(Tweens::Count(tf), 2);
  EXPECT_EQ(Tweens::Kill(tf), 2);
  // Longer than the half second both tweens had left, so one that survived the kill would have
  // finished and been counted.
  Run(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tf->localScale(), scale);
  EXPECT_FALSE(Tweens::IsTweening(tf));
  a->Complete();  // a killed tween can no longer complete
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, KillWithCompletingJumpsToTheEndAndCompletesOnce) {
  int completions = 0;
  auto tween = Tweens::Scale(tf, Vec3{3, 3, 1}, 1.0f);
  tween->SetDelay(0.5f).OnComplete([&] { ++completions; });
  Run(0.1);  // still in its delay: completing still starts it from where the scale is
  Tweens::Kill(tf, true);
  EXPECT_EQ(tf->localScale(), (Vec3{3, 3, 1}));
  EXPECT_EQ(completions, 1);
  // Neither call may run the callback again, since the tween has already ended.
  tween->Complete();
  tween->Kill(true);
  Run(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ADestroyedTargetStopsItsTweensSilently) {
  int completions = 0;
  Tweens::LocalMoveX(tf, 9, 0.5f)->OnComplete([&] { ++completions; });
  auto* tint = object->AddComponent<Tint>();
  Tweens::Fade(tint, 0, 0.5f)->OnComplete([&] { ++completions; });
  Run(0.1);
  // Takes both targets away at once: the transform and the Tint component on the same object.
  engine::Destroy(object);
  Run(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::TotalActive(), 0);
  EXPECT_FALSE(harness.Logged("exception"));

  // Completing a tween whose object died before the next step must not touch the dead transform.
  auto* doomed = engine::GameObject::Create("Doomed");
  auto tween = Tweens::LocalMoveX(doomed->transform(), 9, 0.5f);
  tween->OnComplete([&] { ++completions; });
  engine::Destroy(doomed);
  // Carries out the pending destroy without running a frame, so Complete meets a dead target that
  // no step has had a chance to notice.
  harness.engine().FlushDestroys();
  tween->Complete();
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, PauseAndPlayByTarget) {
  auto* other = engine::GameObject::Create("Other")->transform();
  Tweens::LocalMoveX(tf, 10, 1.0f)->SetEase(Ease::Linear);
  Tweens::LocalMoveX(other, 10, 1.0f)->SetEase(Ease::Linear);
  Run(0.2);
  EXPECT_EQ(Tweens::Pause(tf), 1);
  const float held = tf->localPosition().x;
  Run(0.5);
  EXPECT_EQ(tf->localPosition().x, held);
  // The other tween was never paused: 0.7 s of a 1 s linear move to 10 gives 7.
  EXPECT_NEAR(other->localPosition().x, 7.0f, 1e-3f);
  Tweens::Play(tf);
  // The pause cost no progress: 0.2 s were done before it, so 0.8 s finish the move.
  Run(0.8);
  EXPECT_EQ(tf->localPosition().x, 10.0f);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesTweensUnlessUnscaled) {
  Tweens::LocalMoveX(tf, 10, 0.5f);
  auto* other = engine::GameObject::Create("Other")->transform();
  Tweens::LocalMoveX(other, 10, 0.5f)->SetUnscaled();
  engine::Time::SetTimeScale(0);
  Run(1.0);
  EXPECT_EQ(tf->localPosition().x, 0.0f);
  EXPECT_EQ(other->localPosition().x, 10.0f);
  // The scaled tween gained no time during the frozen second, so it still needs its whole 0.5 s.
  engine::Time::SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(tf->localPosition().x, 10.0f);
}

TEST_F(TweenFixture, FloatAndColourTweens) {
  float size = 5;
  int updates = 0;
  // The lambdas hold references to locals, so size and updates must live until the tween has
  // ended.
  Tweens::To([&] { return size; }, [&](float v) { size = v; }, 3.6f, 0.2f)
      ->SetEase(Ease::InOutQuad)
      .OnUpdate([&] { ++updates; });
  auto* tint = object->AddComponent<Tint>();
  Tweens::Fade(tint, 0.25f, 0.2f);
  Run(0.1);
  // Halfway, InOutQuad is at 0.5: 5 - 1.4 * 0.5 = 4.3.
  EXPECT_NEAR(size, 5 + (3.6f - 5) * 0.5f, 1e-4f);
  tint->color.r = 0.9f;  // a fade keeps whatever colour the target holds now
  Run(0.1);
  EXPECT_EQ(size, 3.6f);
  // Ten frames give ten updates; the final frame counts as one.
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(tint->color.a, 0.25f);
  EXPECT_EQ(tint->color.r, 0.9f);
  // The finished fade is no longer counted, asked for here through the ColorTarget base.
  EXPECT_EQ(Tweens::Count(static_cast<engine::ColorTarget*>(tint)), 0);

  Tweens::ColorTo(tint, {0, 0, 0, 1}, 0.1f)->SetEase(Ease::Linear);
  EXPECT_EQ(Tweens::Count(tint), 1);  // the component and its ColorTarget name one target
  Run(0.1);
  EXPECT_EQ(tint->color.r, 0.0f);
  EXPECT_EQ(tint->color.a, 1.0f);
}

TEST_F(TweenFixture, UiKitBarsAndSpritesThroughTheirSeams) {
  auto* bar = object->AddComponent<engine::ui::ProgressBar>();
  bar->SetValue(0.2f);
  bool done = false;
  // A tween made from a getter and a setter does not know what it changes. SetTarget ties it to
  // the bar, which is how Count(bar) finds it below.
  Tweens::To([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, 0.8f, 0.3f)
      ->SetTarget(bar)
      .OnComplete([&] { done = true; });
  auto* sprite = engine::GameObject::Create("Backdrop")->AddComponent<engine::ui::PackedSprite>();
  sprite->SetColor({0, 0, 0, 0.75f});
  Tweens::Fade(sprite, 0, 0.2f);
  EXPECT_EQ(Tweens::Count(bar), 1);
  Run(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(bar->value(), 0.8f);
  EXPECT_EQ(sprite->GetColor(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(TweenFixture, PunchScaleOscillatesAndEndsExactlyAtTheStart) {
  struct Case {
    Vec3 start;
    Vec3 strength;
    float duration;
    int vibrato;
    float elasticity;
    Ease ease;
  };
  const Case cases[] = {
      {{1, 1, 1}, {0.1f, 0.1f, 0.1f}, 0.2f, 2, 1, Ease::OutBack},
      {{0.7f, 0.7f, 1}, {-0.2f, -0.2f, -0.2f}, 0.2f, 5, 2, Ease::InElastic},
      {{1.3f, 0.9f, 1}, {0.5f, 0.5f, 0.5f}, 0.5f, 8, 1, Ease::Linear},
  };
  for (const auto& c : cases) {
    tf->SetLocalScale(c.start);
    bool completed = false;
    Tweens::PunchScale(tf, c.strength, c.duration, c.vibrato, c.elasticity)
        ->SetEase(c.ease)
        .OnComplete([&] { completed = true; });
    float maxOffset = 0;
    // The cap of 100 frames is 1 s, twice the longest duration here, so a punch that never
    // completes fails the test instead of hanging it.
    for (int i = 0; i < 100 && !completed; ++i) {
      harness.Step(0.01f);
      maxOffset = std::max(maxOffset, std::fabs(tf->localScale().x - c.start.x));
    }
    EXPECT_TRUE(completed);
    // Guards against a punch that does nothing, which would also end at its start scale.
    EXPECT_GT(maxOffset, 0.02f);
    EXPECT_EQ(tf->localScale(), c.start);
  }
  // The formula: no offset at either end, a full-strength first swing, a swing back scaled by elasticity.
  const Vec3 s{1, 1, 1};
  EXPECT_EQ(engine::PunchScaleTween::Offset(s, 0, 2, 1).x, 0.0f);
  EXPECT_NEAR(engine::PunchScaleTween::Offset(s, 1, 2, 1).x, 0.0f, 1e-6f);
  // With vibrato 2 the first peak falls at t = 0.125, where a fade of 1 - t leaves 0.875.
  EXPECT_NEAR(engine::PunchScaleTween::Offset(s, 0.125f, 2, 1).x, 0.875f, 1e-5f);
  // The swing back peaks at t = 0.375: the fade leaves 0.625, and elasticity 0.5 halves it to
  // -0.3125. With elasticity 0, as in the next line, there is no swing back.
  EXPECT_NEAR(engine::PunchScaleTween::Offset(s, 0.375f, 2, 0.5f).x, -0.625f * 0.5f, 1e-5f);
  EXPECT_NEAR(engine::PunchScaleTween::Offset(s, 0.375f, 2, 0).x, 0.0f, 1e-6f);
}

TEST_F(TweenFixture, SequencesJoinInsertAndCompleteAfterTheLongest) {
  std::vector<std::string> calls;
  tf->SetLocalScale(0.0f);
  auto grow = Tweens::Scale(tf, 1.0f, 0.2f);
  grow->SetEase(Ease::Linear).OnComplete([&] { calls.push_back("grow"); });
  auto move = Tweens::LocalMoveX(tf, 4, 0.2f);
  move->OnComplete([&] { calls.push_back("move"); });
  auto punch = Tweens::PunchScale(tf, {0.1f, 0.1f, 0.1f}, 0.5f, 8, 1);
  punch->SetEase(Ease::InElastic).OnStart([&] { calls.push_back("punch start"); });
  auto sequence = Tweens::MakeSequence();
  // Join places move beside grow at time 0, and the punch runs from 0.2 to 0.2 + 0.5 = 0.7, which
  // sets the duration. The punch must read its start scale when it begins, not when made: the
  // scale is 0 now and 1 once grow has finished.
  sequence->Append(grow).Join(move).Insert(0.2f, punch);
  sequence->OnComplete([&] { calls.push_back("sequence"); });
  EXPECT_FLOAT_EQ(sequence->duration(), 0.7f);
  // Owned tweens are reached through the sequence.
  EXPECT_EQ(Tweens::TotalActive(), 1);
  // All three parts act on tf, but the sequence that holds them counts once.
  EXPECT_EQ(Tweens::Count(tf), 1);

  Run(0.1);
  EXPECT_NEAR(tf->localScale().x, 0.5f, 1e-4f);
  // Eleven frames, 0.22 s: just past 0.2, so both first parts have completed and the punch has
  // begun.
  Run(0.12);
  EXPECT_EQ(calls, (std::vector<std::string>{"grow", "move", "punch start"}));
  EXPECT_EQ(tf->localPosition().x, 4.0f);
  Run(0.5);
  EXPECT_EQ(calls.back(), "sequence");
  EXPECT_EQ(tf->localScale(), Vec3::one());
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenFixture, KillingASequenceByAChildTargetAndCompletingIt) {
  std::vector<std::string> calls;
  auto* other = engine::GameObject::Create("Other")->transform();
  auto a = Tweens::LocalMoveX(tf, 1, 0.2f);
  a->OnComplete([&] { calls.push_back("a"); });
  auto b = Tweens::LocalMoveX(other, 2, 0.2f);
  b->OnComplete([&] { calls.push_back("b"); });
  auto sequence = Tweens::MakeSequence();
  // Part a fills 0 to 0.2 and b fills 0.2 to 0.4, so the callback at 0.3 falls inside b.
  sequence->Append(a).Append(b);
  sequence->InsertCallback(0.3f, [&] { calls.push_back("call"); });
  sequence->OnComplete([&] { calls.push_back("sequence"); });
  Run(0.1);
  // Only b acts on this target, and at 0.1 s it has not begun. Killing by a part's target still
  // ends the whole sequence, so a completes as well and the count is 1.
  EXPECT_EQ(Tweens::Kill(other, true), 1);
  // A jump to the end passes the parts in the order they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "call", "sequence"}));
  EXPECT_EQ(other->localPosition().x, 2.0f);

  calls.clear();
  auto c = Tweens::LocalMoveX(tf, 5, 0.2f);
  c->OnComplete([&] { calls.push_back("c"); });
  auto again = Tweens::MakeSequence();
  again->Append(c).OnComplete([&] { calls.push_back("again"); });
  Run(0.1);
  Tweens::Kill(tf);
  // Runs past the time c would have needed, so a late callback would show up in calls.
  Run(0.5);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(c->IsActive());  // the parts die with their sequence
}

TEST_F(TweenFixture, DelayedCallsAndTweensMadeInsideCallbacks) {
  std::vector<double> at;
  // The call fires in the fifth frame, at 0.1 s. The inner tween needs two frames and ends at
  // 0.14; had it also moved in the frame that made it, it would end at 0.12.
  Tweens::DelayedCall(0.1f, [&] {
    at.push_back(harness.engine().time().time);
    // Made inside the step: it first moves in the next frame.
    Tweens::LocalMoveX(tf, 1, 0.04f)->SetEase(Ease::Linear).OnComplete([&] { at.push_back(harness.engine().time().time); });
  });
  Run(0.3);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.1, 1e-6);
  EXPECT_NEAR(at[1], 0.14, 1e-6);
}

TEST_F(TweenFixture, SameStepsGiveTheSameValues) {
  // Each run builds its own harness and object, so the second starts from the same state as the
  // first.
  auto runOnce = [] {
    test::GameHarness h{test::GameHarness::Options{.registerScenes = false}};
    auto* t = engine::GameObject::Create("T")->transform();
    Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 1.0f, 4, 0.5f)->SetEase(Ease::OutBack);
    Tweens::LocalMove(t, {3, 4, 5}, 1.0f)->SetEase(Ease::OutElastic);
    std::vector<float> values;
    // Thirty steps of 0.017 s cover 0.51 s of the 1 s tweens, so the samples are taken while both
    // are still moving.
    for (int i = 0; i < 30; ++i) {
      h.Step(0.017f);
      values.push_back(t->localScale().x + t->localPosition().y);
    }
    return values;
  };
  // Exact float equality is meant: the same steps must repeat the same arithmetic.
  EXPECT_EQ(runOnce(), runOnce());
}

}  // namespace
