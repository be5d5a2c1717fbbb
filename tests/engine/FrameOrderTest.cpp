/*
 * Fixes the order in which a frame runs hooks, coroutines and kit steps, and how fixed steps, key
 * presses, new objects and exceptions fit into it. Small components record what they receive,
 * either in the global trace or in counters of their own. The harness then advances the engine by
 * chosen time steps, and the record is compared with the expected one. The last test checks the
 * harness itself, turning a duration into a number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "tests/support/GameHarness.h"

namespace {

// Outlives the single test. Tests that fill it clear it at the end, and the first one relies on
// that: it expects exactly two entries without clearing first.
std::vector<std::string> g_trace;

// Writes every hook it receives into the trace.
class Tracer : public engine::Component {
 public:
  explicit Tracer(std::string label) : label_(std::move(label)) {}
  void Awake() override { g_trace.push_back(label_ + ".Awake"); }
  void OnEnable() override { g_trace.push_back(label_ + ".OnEnable"); }
  void Start() override { g_trace.push_back(label_ + ".Start"); }
  void FixedUpdate() override { g_trace.push_back(label_ + ".FixedUpdate"); }
  void Update() override { g_trace.push_back(label_ + ".Update"); }
  void LateUpdate() override { g_trace.push_back(label_ + ".LateUpdate"); }
  void OnDisable() override { g_trace.push_back(label_ + ".OnDisable"); }
  void OnDestroy() override { g_trace.push_back(label_ + ".OnDestroy"); }

 private:
  std::string label_;
};

// Runs three endless coroutines, each waiting for a different point of the frame. The wait comes
// before the record, so starting one leaves no entry by itself.
class RoutineTracer : public engine::Component {
 public:
  void Start() override {
    StartCoroutine(Frames());
    StartCoroutine(Fixed());
    StartCoroutine(EndOfFrames());
  }
  engine::Routine Frames() {
    for (;;) {
      co_await engine::NextFrame();
      g_trace.push_back("routine.frame");
    }
  }
  engine::Routine Fixed() {
    for (;;) {
      co_await engine::FixedStep();
      g_trace.push_back("routine.fixed");
    }
  }
  engine::Routine EndOfFrames() {
    for (;;) {
      co_await engine::EndOfFrame();
      g_trace.push_back("routine.endOfFrame");
    }
  }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  test::GameHarness game({.registerScenes = false});
  auto* object = engine::GameObject::Create("A");
  object->AddComponent<Tracer>("A");
  object->AddComponent<RoutineTracer>();
  int kitSteps = 0;
  // Takes part in the trace so that the place of kit steps, between the coroutines' frame phase
  // and LateUpdate, is checked too.
  game.engine().AddKitStep([&](float, float) {
    ++kitSteps;
    g_trace.push_back("kits");
  });
  // Awake and OnEnable ran inside AddComponent.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

  g_trace.clear();
  game.StepFixed();  // first frame: Start, then one fixed step
  game.StepFixed();
  // The first frame leaves seven entries, A.Start among them, so the second frame begins at index
  // 7. A new entry per frame in either component changes this offset.
  const std::vector<std::string> secondFrame(g_trace.begin() + 7, g_trace.end());
  EXPECT_EQ(secondFrame, (std::vector<std::string>{"A.FixedUpdate", "routine.fixed", "A.Update", "routine.frame",
                                                   "kits", "A.LateUpdate", "routine.endOfFrame"}));
  EXPECT_EQ(g_trace.front(), "A.Start");
  g_trace.clear();
}

TEST(FrameOrder, FixedStepsFollowTheAccumulatedTimeWithACap) {
  test::GameHarness game({.registerScenes = false});
  struct Counter : engine::Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* counter = engine::GameObject::Create("C")->AddComponent<Counter>();
  struct Case {
    float dt;
    int expectedSteps;
  };
  // 0, 1 and 2 fixed steps in a frame, then a stall that is capped at five.
  const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.04f, 2}, {0.3f, 5}, {0.019f, 0}};
  // Runs Start with no time passing, so the accumulator is still empty when the table begins.
  game.Step(0.0f);  // Start
  // The rows build on each other and fit a step of 0.02 s: 0.01 gives none, another 0.01 completes
  // one, 0.04 gives two. The 0.3 s stall would be fifteen but stops at five. The final 0.019 gives
  // none, so time beyond the cap is dropped, not carried over.
  for (const auto& c : cases) {
    const int before = counter->fixed;
    game.Step(c.dt);
    EXPECT_EQ(counter->fixed - before, c.expectedSteps) << "dt " << c.dt;
  }
}

TEST(FrameOrder, BackKeyEdgeIsSeenByExactlyOneFixedStep) {
  test::GameHarness game({.registerScenes = false});
  struct BackReader : engine::Component {
    int fixedPresses = 0;
    int framePresses = 0;
    // Reads the same key as Update does, but the two phases must each see a press once even though
    // their rates differ.
    void FixedUpdate() override { fixedPresses += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0; }
    void Update() override { framePresses += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0; }
  };
  auto* reader = engine::GameObject::Create("Back")->AddComponent<BackReader>();
  game.Step(0.0f);

  // A frame with no fixed step keeps the press for the next fixed step.
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  // 0.005 s is too short for a fixed step, so only Update sees the press.
  game.Step(0.005f);
  EXPECT_EQ(reader->fixedPresses, 0);
  EXPECT_EQ(reader->framePresses, 1);
  // The accumulator reaches 0.025 s, enough for one fixed step, which gets the press kept from the
  // frame before.
  game.Step(0.02f);
  EXPECT_EQ(reader->fixedPresses, 1);
  engine::Input::InjectKey(engine::KeyCode::Escape, false);

  // A frame with two fixed steps sees it once.
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  // 0.005 s left over plus 0.04 s gives two fixed steps, yet the count rises only from 1 to 2. The
  // key was released before, as a second press needs a new edge.
  game.Step(0.04f);
  EXPECT_EQ(reader->fixedPresses, 2);
  EXPECT_EQ(reader->framePresses, 2);
}

TEST(FrameOrder, StartRunsAfterEveryAwakeOfOneBuildAndBeforeTheFirstUpdate) {
  test::GameHarness game({.registerScenes = false});
  g_trace.clear();
  engine::SceneManager::Register(1, "Two", [] {
    engine::GameObject::Create("A")->AddComponent<Tracer>("A");
    engine::GameObject::Create("B")->AddComponent<Tracer>("B");
  });
  game.LoadScene(1);
  // Guards the slice below, which would otherwise run past the end of a short trace.
  ASSERT_GE(g_trace.size(), 6u);
  // Only the first six entries are compared, since loading may already have gone on to updates.
  EXPECT_EQ(std::vector<std::string>(g_trace.begin(), g_trace.begin() + 6),
            (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"}));
  g_trace.clear();
}

TEST(FrameOrder, ObjectMadeDuringAFrameStartsInTheNextFrame) {
  test::GameHarness game({.registerScenes = false});
  g_trace.clear();
  struct Spawner : engine::Component {
    bool spawned = false;
    void Update() override {
      // Limits the spawning to one object, so the trace holds the hooks of a single Tracer.
      if (spawned) return;
      spawned = true;
      engine::GameObject::Create("Late")->AddComponent<Tracer>("Late");
    }
  };
  engine::GameObject::Create("S")->AddComponent<Spawner>();
  game.Step();  // spawner starts and spawns in its Update
  // Awake and OnEnable run at once inside AddComponent. No LateUpdate appears either, so the new
  // object takes no part in the rest of its first frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  game.Step();
  EXPECT_EQ(g_trace[2], "Late.Start");
  const auto update = std::find(g_trace.begin(), g_trace.end(), "Late.Update");
  EXPECT_NE(update, g_trace.end());
  g_trace.clear();
}

TEST(FrameOrder, TemplateFieldsAreBoundBeforeAwakeAndInitializeRunsBeforeStart) {
  test::GameHarness game({.registerScenes = false});
  struct Popup : engine::Component {
    engine::GameObject* Go_Block = nullptr;
    bool blockSeenInAwake = false;
    bool initializedBeforeStart = false;
    bool initialized = false;
    void Awake() override { blockSeenInAwake = Go_Block != nullptr; }
    void Start() override { initializedBeforeStart = initialized; }
  };
  // Go_Block is assigned only after AddComponent returns, yet Awake must see it. Awake therefore
  // has to wait until the builder is done, unlike a plain AddComponent, which runs it immediately.
  engine::Resources::RegisterTemplate("Prefabs/Test/Popup", [] {
    auto* root = engine::GameObject::Create("Popup");
    auto* popup = root->AddComponent<Popup>();
    popup->Go_Block = engine::GameObject::Create("Go_Block", root->transform());
    return root;
  });
  auto* popup = engine::Resources::Instantiate<Popup>("Prefabs/Test/Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->blockSeenInAwake);
  popup->initialized = true;  // the factory's Initialize, between Awake and Start
  game.Step();
  EXPECT_TRUE(popup->initializedBeforeStart);

  // An unregistered path gives null and a log line naming the path, not an exception.
  EXPECT_EQ(engine::Resources::Instantiate("Prefabs/Test/Missing"), nullptr);
  EXPECT_TRUE(game.Logged("Prefabs/Test/Missing"));
}

TEST(FrameOrder, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
  test::GameHarness game({.registerScenes = false});
  struct Thrower : engine::Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  // Made before the counter, so the exception comes up ahead of the component that must still be
  // updated.
  engine::GameObject::Create("Bad")->AddComponent<Thrower>();
  auto* counter = engine::GameObject::Create("Good")->AddComponent<Counter>();
  game.Steps(2);
  EXPECT_EQ(counter->updates, 2);
  EXPECT_TRUE(game.Logged("boom"));
  // The log names the object as well as the message, so the failing component can be found.
  EXPECT_TRUE(game.Logged("'Bad'"));
}

}  // namespace

namespace {

TEST(Harness, RunForStepsTheWholeFramesTheTimeHolds) {
  test::GameHarness game({.registerScenes = false});
  struct Case {
    double seconds;
    float dt;
    std::int64_t frames;
  };
  // 0.05 s in frames of 0.02 s is 2.5 and counts as 3. Float error must not matter: 0.02f lies
  // just below 0.02, so a bare ceiling of 0.1 / 0.02f gives 6, and 1.0f / 60.0f lies just above
  // 1/60, so a bare floor gives 59.
  const Case cases[] = {{0.1, 0.02f, 5}, {1.0, 1.0f / 60.0f, 60}, {0.05, 0.02f, 3}, {0.0, 0.02f, 0}};
  for (const auto& c : cases) {
    const auto before = game.engine().time().frameCount;
    game.RunFor(c.seconds, c.dt);
    EXPECT_EQ(game.engine().time().frameCount - before, c.frames) << c.seconds << " s in " << c.dt;
  }
}

}  // namespace
