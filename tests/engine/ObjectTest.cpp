/*
 * Exercises the object model: lifetime, type lookups, activation, transforms, handlers called by
 * name and delayed calls. Tests build a small scene inside a harness, act on it and step the
 * engine, because destruction, messages from other threads and delayed calls take effect only when
 * it runs. Raw pointers serve while an object lives, and Ref tells whether it still does. One test
 * compares the type lookups with a plain scan over random edits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

#include <thread>
#include "tests/support/GameHarness.h"

namespace {

struct Marker : engine::Component {
  int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
struct SpecialMarker : Marker {};

TEST(Objects, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
  test::GameHarness game({.registerScenes = false});
  auto* root = engine::GameObject::Create("Root");
  auto* child = engine::GameObject::Create("Child", root->transform());
  auto* marker = child->AddComponent<Marker>();
  // Taken before Destroy, because after the flush the raw pointers dangle and only a Ref can still
  // be asked.
  engine::Ref<engine::GameObject> rootRef(root), childRef(child);
  engine::Ref<Marker> markerRef(marker);

  engine::Destroy(root);
  // Until the flush the object is still there and still found.
  EXPECT_TRUE(rootRef);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), marker);
  EXPECT_EQ(marker->destroyed, 0);
  // The step flushes the pending destruction. From here on the marker must not be read, so only
  // the refs and the lookups are checked.
  game.Step();
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
  // Zero objects shows that the child was removed with its parent and not merely detached.
  EXPECT_EQ(game.engine().objectCount(), 0u);
}

TEST(Objects, DestroyingOneComponentLeavesTheObject) {
  test::GameHarness game({.registerScenes = false});
  auto* object = engine::GameObject::Create("O");
  auto* marker = object->AddComponent<Marker>();
  engine::Ref<Marker> ref(marker);
  // Passing the component instead of its object limits the destruction to that one part.
  engine::Destroy(marker);
  game.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("O"), object);
}

TEST(Objects, LookupsFindSubclassesActiveOnlyUnlessAsked) {
  test::GameHarness game({.registerScenes = false});
  auto* a = engine::GameObject::Create("A");
  a->AddComponent<SpecialMarker>();
  auto* b = engine::GameObject::Create("B");
  b->AddComponent<Marker>();
  b->SetTag("Title");
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(engine::FindObjectOfType<Marker>()->gameObject(), a);  // creation order
  a->SetActive(false);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>(), nullptr);
  EXPECT_EQ(engine::GameObject::FindWithTag("Title"), b);
  EXPECT_EQ(engine::GameObject::Find("A"), nullptr);

  engine::Ref<Marker> cache;
  // The cache starts empty, so this does a lookup and finds b, as a is inactive.
  EXPECT_EQ(engine::CachedInstance(cache)->gameObject(), b);
  engine::Destroy(b);
  game.Step();
  // With b gone the cached reference is dead, and the new lookup finds only the inactive a, hence
  // null and not a stale pointer.
  EXPECT_EQ(engine::CachedInstance(cache), nullptr);
}

// The lookups answer from an index kept as the scene changes; a plain scan of every object is the
// reference. Random edits (objects made, components added to old and new objects, parts destroyed,
// objects hidden) keep both in step, in the same order, inactive objects included when asked.
struct Tagged {
  virtual ~Tagged() = default;
};
// Can be found through either base. Tagged is no component, so reaching it from a Component
// pointer takes a cross-cast, as in ScanAll.
struct TaggedMarker : Marker, Tagged {};

// Goes through the objects in the engine's order and through their components in turn, using no
// index. The comparison is by vector, so the order counts as much as the content.
template <typename T>
std::vector<T*> ScanAll(bool includeInactive) {
  std::vector<T*> found;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (const auto& component : object->components())
      if (component->IsAlive())
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

TEST(Objects, TypeLookupsMatchAFullScanThroughRandomSceneEdits) {
  test::GameHarness game({.registerScenes = false});
  std::vector<engine::Ref<engine::GameObject>> objects;
  // A fixed seed makes a failing step number reproducible.
  std::uint32_t state = 12345;
  const auto next = [&](std::uint32_t range) {
    // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after short
    // periods, so the shift drops eight of them before the modulo.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  // Compares a component type, an interface and a subclass, with and without inactive objects. An
  // empty scan must match a null result from the single lookup.
  const auto check = [&](int step) {
    for (const bool inactive : {false, true}) {
      ASSERT_EQ(engine::FindObjectsOfType<Marker>(inactive), ScanAll<Marker>(inactive)) << "step " << step;
      ASSERT_EQ(engine::FindObjectsOfType<Tagged>(inactive), ScanAll<Tagged>(inactive)) << "step " << step;
      ASSERT_EQ(engine::FindObjectOfType<SpecialMarker>(inactive),
                ScanAll<SpecialMarker>(inactive).empty() ? nullptr : ScanAll<SpecialMarker>(inactive).front());
    }
  };
  // One lookup before anything exists: the index is made empty and must follow every later change.
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  for (int step = 0; step < 600; ++step) {
    const std::uint32_t op = next(10);
    engine::GameObject* target = nullptr;
    // Refs are never removed from the list, so the pick may be an object already destroyed. It
    // then reads as null and the step makes a new object instead.
    if (!objects.empty()) target = objects[next(static_cast<std::uint32_t>(objects.size()))].get();
    if (op < 3 || !target) {
      // When there is a live target, about half of the new objects become its children, so later
      // hiding or destroying reaches whole subtrees.
      engine::Transform* parent = target && next(2) ? target->transform() : nullptr;
      objects.emplace_back(engine::GameObject::Create("O" + std::to_string(step), parent));
      target = objects.back().get();
    }
    // Acts on the picked object or, if there was none, on the one just made. Values 0 to 2 and 9
    // change nothing more.
    switch (op) {
      case 3: target->AddComponent<Marker>(); break;  // often on an object made long ago
      case 4: target->AddComponent<SpecialMarker>(); break;
      case 5: target->AddComponent<TaggedMarker>(); break;
      case 6:
        // An object without components is skipped, since next(0) would be a modulo by zero.
        if (!target->components().empty())
          engine::Destroy(target->components()[next(static_cast<std::uint32_t>(target->components().size()))].get());
        break;
      case 7: engine::Destroy(target); break;
      case 8: target->SetActive(!target->activeSelf()); break;
      default: break;
    }
    check(step);
    // The engine steps only about one time in four, so several destructions can be pending
    // together. The lookups are checked both before and after the flush.
    if (next(4) == 0) {
      game.Step();
      check(step);
    }
  }
}

TEST(Objects, ActiveInHierarchyFollowsTheParentsAndHooksFire) {
  test::GameHarness game({.registerScenes = false});
  struct Counts : engine::Component {
    int awake = 0, enable = 0, disable = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void OnDisable() override { ++disable; }
  };
  auto* parent = engine::GameObject::Create("P");
  // Hidden before the child exists, so the child is created inactive in the hierarchy although its
  // own flag is on.
  parent->SetActive(false);
  auto* child = engine::GameObject::Create("C", parent->transform());
  auto* counts = child->AddComponent<Counts>();
  EXPECT_EQ(counts->awake, 0);  // an inactive object gets Awake when it first becomes active
  parent->SetActive(true);
  EXPECT_EQ(counts->awake, 1);
  EXPECT_EQ(counts->enable, 1);
  EXPECT_TRUE(child->activeInHierarchy());
  child->SetActive(false);
  parent->SetActive(false);
  // The child's own SetActive(false) fired the hook; hiding the parent afterwards changes nothing
  // for it, so the count stays at 1.
  EXPECT_EQ(counts->disable, 1);
  parent->SetActive(true);
  // The child's own flag is still off, and an active parent does not override it.
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  // Enabling repeats with each activation, while Awake runs once in a lifetime.
  EXPECT_EQ(counts->enable, 2);
  EXPECT_EQ(counts->awake, 1);
}

TEST(Objects, TransformsKeepWorldOrLocalPlacementWhenReparented) {
  test::GameHarness game({.registerScenes = false});
  auto* parent = engine::GameObject::Create("P");
  parent->transform()->SetLocalPosition({10, 20, 0});
  parent->transform()->SetLocalScale(2.0f);
  auto* child = engine::GameObject::Create("C");
  child->transform()->SetPosition({12, 20, 5});
  // Keeps the world placement by default. The local position becomes ((12 - 10) / 2, (20 - 20) /
  // 2, 5 / 2) = (1, 0, 2.5), and the world scale stays 1 under a parent scaled by 2.
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(child->transform()->position(), (engine::Vec3{12, 20, 5}));
  EXPECT_EQ(child->transform()->localPosition(), (engine::Vec3{1, 0, 2.5f}));
  EXPECT_EQ(child->transform()->lossyScale(), (engine::Vec3{1, 1, 1}));

  auto* kept = engine::GameObject::Create("K");
  kept->transform()->SetLocalPosition({1, 1, 0});
  // With false the local values stay and the world position follows: 10 + 1 * 2 = 12 and 20 + 1 *
  // 2 = 22.
  kept->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(kept->transform()->position(), (engine::Vec3{12, 22, 0}));
  EXPECT_EQ(parent->transform()->Find("K"), kept->transform());
  kept->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), kept->transform());

  parent->transform()->DetachChildren();
  EXPECT_EQ(parent->transform()->childCount(), 0);
  // Detaching keeps the world position, so the child does not jump when the parent's scale and
  // offset no longer apply.
  EXPECT_EQ(kept->transform()->position(), (engine::Vec3{12, 22, 0}));

  // Angles are in degrees: a quarter turn about z points the right axis along +y. The check allows
  // a tolerance because of float rounding.
  parent->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  EXPECT_NEAR(parent->transform()->right().y, 1.0f, 1e-5f);
  EXPECT_EQ(engine::Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (engine::Vec3{3, 0, 0}));
  // A step longer than the remaining distance ends on the target and does not overshoot.
  EXPECT_EQ(engine::Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (engine::Vec3{1, 0, 0}));
}

struct Button : engine::Component {
  std::vector<std::string> calls;
  void Exit() { calls.push_back("Exit"); }
  void Reply(const std::string& text) { calls.push_back("Reply:" + text); }
  void Tick() { calls.push_back("Tick"); }
  const engine::HandlerTable& Handlers() const override {
    // Built on the first call and then shared by all instances, so the returned reference stays
    // valid.
    static const auto table =
        engine::MakeHandlers<Button>({{"Exit", &Button::Exit}, {"Reply", &Button::Reply}, {"Tick", &Button::Tick}});
    return table;
  }
};
struct FancyButton : Button {
  void Glow() { calls.push_back("Glow"); }
  const engine::HandlerTable& Handlers() const override {
    // Passing the base table lets names missing here be looked up there, which is how Exit and
    // Reply work on a FancyButton.
    static const auto table = engine::MakeHandlers<FancyButton>({{"Glow", &FancyButton::Glow}}, &Button::Handlers());
    return table;
  }
};

TEST(Handlers, CallByNameReportsWhetherALiveHandlerWasFound) {
  test::GameHarness game({.registerScenes = false});
  auto* button = engine::GameObject::Create("Btn")->AddComponent<FancyButton>();
  EXPECT_TRUE(engine::CallHandler(button, "Glow"));
  EXPECT_TRUE(engine::CallHandler(button, "Exit"));  // from the base type's table
  EXPECT_TRUE(engine::CallHandler(button, "Reply", "ok"));
  // An unknown name gives false and a log line, and it leaves the calls list unchanged.
  EXPECT_FALSE(engine::CallHandler(button, "Nope"));
  EXPECT_TRUE(game.Logged("Nope"));
  EXPECT_EQ(button->calls, (std::vector<std::string>{"Glow", "Exit", "Reply:ok"}));

  engine::Ref<FancyButton> ref(button);
  engine::Destroy(button->gameObject());
  game.Step();
  // A dead Ref and a null pointer both give false, so callers need no check of their own.
  EXPECT_FALSE(engine::CallHandler(ref, "Exit"));
  EXPECT_FALSE(engine::CallHandler(static_cast<engine::Component*>(nullptr), "Exit"));
}

TEST(Handlers, EngineMessagesReachTheNamedObjectOnTheMainThread) {
  test::GameHarness game({.registerScenes = false});
  auto* button = engine::GameObject::Create("Plugins")->AddComponent<Button>();
  // Sends from another thread. After join both messages are certain to be queued, yet nothing has
  // arrived, since delivery waits for the next step on the main thread.
  std::thread worker([] {
    engine::MainThread::SendEngineMessage("Plugins", "Reply", "from native");
    engine::MainThread::SendEngineMessage("Nobody", "Reply", "lost");
  });
  worker.join();
  EXPECT_TRUE(button->calls.empty());
  game.Step();
  EXPECT_EQ(button->calls, (std::vector<std::string>{"Reply:from native"}));
  EXPECT_TRUE(game.Logged("Nobody"));
}

TEST(DelayedCalls, RunOnGameTimeSurviveDeactivationAndEndWithTheObject) {
  test::GameHarness game({.registerScenes = false});
  auto* button = engine::GameObject::Create("Btn")->AddComponent<Button>();
  game.Step(0);
  button->Invoke("Tick", 0.5f);
  button->Invoke("Exit", 0.2f);
  // Cancelling goes by name and leaves the pending Tick alone.
  button->CancelInvoke("Exit");
  EXPECT_TRUE(button->IsInvoking("Tick"));
  EXPECT_FALSE(button->IsInvoking("Exit"));
  button->gameObject()->SetActive(false);
  // With a time scale of 0, a full second of frames adds no game time, so the delay of 0.5 s does
  // not shrink.
  engine::Time::SetTimeScale(0);
  game.RunFor(1.0);
  EXPECT_TRUE(button->calls.empty());
  engine::Time::SetTimeScale(1);
  // 0.45 s of game time is still short of the delay; the next 0.1 s passes it. The object is
  // inactive throughout, and the call runs all the same.
  game.RunFor(0.45);
  EXPECT_TRUE(button->calls.empty());
  game.RunFor(0.1);
  EXPECT_EQ(button->calls, (std::vector<std::string>{"Tick"}));

  button->Invoke("Tick", 0.1f);
  engine::Destroy(button->gameObject());
  game.RunFor(0.5);  // the call went with the object, nothing crashes
  // A delayed call that outlived its target would show up here as a failed handler lookup.
  EXPECT_FALSE(game.Logged("no handler"));
}

}  // namespace
