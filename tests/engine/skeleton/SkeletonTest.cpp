/*
 * Checks the skeleton runtime without judging artwork: track timing and events, queued and cleared
 * tracks, skins, points, fades, metadata loading and the fallback box. The fixture builds one pet
 * from an inline model in a harness with no scenes, and tests play clips on its state, then run
 * fixed frames. Listeners append lines to a shared log, so both what happened and its order can be
 * compared. Expected times follow from clip length divided by time scale, and they fall on whole
 * frames of the fixed step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::TrackEntry;
using Strings = std::vector<std::string>;

// Clip ends and keys such as 0.4, 0.5 and 0.8 s are whole multiples of this step, so the tests can
// expect an event on an exact frame. Another step would move those frames.
constexpr float kDt = 0.02f;

// Several details are relied on below. The events of "idle" are listed out of time order, "hat"
// has no setup attachment and no entry in the default skin, and "Tf_End" appears only in the
// markers of "move", not among the bones.
constexpr const char* kModel = R"({
  "scale": 0.45,
  "bones": [{"name": "Tf_headFront", "position": [0, 120]}],
  "slots": [{"name": "body", "attachment": "body"}, {"name": "hat"}],
  "skins": {
    "default": {"body": ["body"]},
    "red": {"body": [{"name": "body", "sprite": "body_red", "width": 50, "height": 40}], "hat": ["hat"]}
  },
  "animations": {
    "idle": {"duration": 1.0, "events": [{"name": "blink", "time": 0.5}, {"name": "start", "time": 0}]},
    "move": {"duration": 0.8, "events": [{"name": "move", "time": 0.4, "int": 3}],
             "markers": {"Tf_End": [{"time": 0, "position": [0, 0], "scale": 1},
                                    {"time": 0.8, "position": [80, 40], "scale": 0.5}]}},
    "open": {"duration": 0.5},
    "open_idle": {"duration": 2.0}
  }
})";

// The harness must stay the first member: the pet's initialiser creates a game object, which needs
// the harness's engine to exist already.
struct SkeletonFixture : ::testing::Test {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  engine::SkeletonAnimation* pet = MakePet();
  Strings log;

  static engine::SkeletonAnimation* MakePet() {
    auto* pet = engine::GameObject::Create("Pet")->AddComponent<engine::SkeletonAnimation>();
    pet->Initialize(engine::SkeletonData::Parse("Pet", *engine::json::Parse(kModel)));
    return pet;
  }
  double Now() { return harness.engine().time().time; }
  // Listens on the state, so entries of all tracks and animations reach the same log. It is called
  // before the first SetAnimation, or the "start" line would be missed.
  void Listen() {
    auto& state = pet->state();
    state.Start.Add([this](TrackEntry& e) { log.push_back("start " + e.animationName()); });
    state.Complete.Add([this](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
    state.End.Add([this](TrackEntry& e) { log.push_back("end " + e.animationName()); });
    state.UserEvent.Add([this](TrackEntry& e, const engine::SkeletonEvent& ev) {
      log.push_back("event " + ev.name + " in " + e.animationName());
    });
  }
  // Rounds to the nearest frame count instead of truncating, so a quotient slightly off a whole
  // number can't cost a frame: 0.5 s gives 25 steps.
  void Run(double seconds) { harness.Steps(static_cast<int>(std::lround(seconds / kDt)), kDt); }
};

TEST_F(SkeletonFixture, CompletionComesOncePerClipOrLoopAtLengthOverTimeScale) {
  struct Case {
    const char* clip;
    bool loop;
    float timeScale;
    double run;
    std::vector<double> at;  // game times of the completions
  };
  // The expected times are length over time scale: "idle" at 2.5 completes every 1.0 / 2.5 = 0.4
  // s, and "move" at 0.5 completes once at 0.8 / 0.5 = 1.6 s. Scale 0 never completes.
  const Case cases[] = {
      {"open", false, 1, 2.0, {0.5}},
      {"idle", true, 1, 3.1, {1.0, 2.0, 3.0}},
      {"idle", true, 2.5f, 1.0, {0.4, 0.8}},
      {"move", false, 0.5f, 2.0, {1.6}},
      {"idle", true, 0, 5.0, {}},
  };
  for (const auto& c : cases) {
    std::vector<double> at;
    pet->SetTimeScale(c.timeScale);
    const double start = Now();
    auto entry = pet->state().SetAnimation(0, c.clip, c.loop);
    ASSERT_TRUE(entry);
    // The listener holds references to locals of this pass and the pet is reused by the next case,
    // so it must be removed before the pass ends.
    const int id = pet->state().Complete.Add([&](TrackEntry&) { at.push_back(Now() - start); });
    Run(c.run);
    pet->state().Complete.Remove(id);
    // Stops here on a wrong count, since the loop below indexes both lists by the same position.
    ASSERT_EQ(at.size(), c.at.size()) << c.clip << " x" << c.timeScale;
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-4) << c.clip;
    // Durations and end times stay in animation seconds whatever the time scale.
    EXPECT_FLOAT_EQ(entry->animationEnd(), pet->state().Duration(c.clip));
  }
}

TEST_F(SkeletonFixture, GlobalTimeScaleZeroFreezesSkeletons) {
  auto entry = pet->state().SetAnimation(0, "open", false);
  engine::Time::SetTimeScale(0);
  Run(1.0);
  // Fifty frames were run, but with the global scale at 0 none of them may add to the track.
  EXPECT_EQ(entry->trackTime(), 0.0f);
  EXPECT_FALSE(entry->isComplete());
}

TEST_F(SkeletonFixture, NamedEventsCarryTheirNameAndAnimationAndListenersCanBeRemoved) {
  Listen();
  auto entry = pet->state().SetAnimation(0, "idle", true);
  std::vector<int> ints;
  const int once = entry->UserEvent.Add([&](TrackEntry&, const engine::SkeletonEvent&) {});
  entry->UserEvent.Remove(once);
  Run(1.2);
  // Events fire by time, not by their order in the model. At 1.0 s the completion is logged first,
  // then the event at time 0 fires again for the new loop.
  EXPECT_EQ(log, (Strings{"start idle", "event start in idle", "event blink in idle", "complete idle",
                          "event start in idle"}));
  log.clear();
  // A listener on the returned entry hears that entry alone, and receives the event's "int" value
  // of 3.
  pet->state().SetAnimation(0, "move", false)->UserEvent.Add([&](TrackEntry&, const engine::SkeletonEvent& ev) {
    ints.push_back(ev.intValue);
  });
  Run(1.0);
  // Replacing a track's animation ends the old entry before the new one starts.
  EXPECT_EQ(log, (Strings{"end idle", "start move", "event move in move", "complete move"}));
  EXPECT_EQ(ints, (std::vector<int>{3}));
}

TEST_F(SkeletonFixture, QueuedEmptyAndClearedTracks) {
  Listen();
  auto& state = pet->state();
  state.SetAnimation(0, "open", false);
  // Delay 0 means "when the entry before it finishes", and is turned into a real delay at once:
  // "open" lasts 0.5 s, so the entry reports 0.5.
  auto idle = state.AddAnimation(0, "open_idle", true, 0);
  state.SetAnimation(1, "idle", true);
  EXPECT_FLOAT_EQ(idle->delay(), 0.5f);
  Run(0.5);
  EXPECT_EQ(state.GetCurrent(0), idle.get());
  // On the frame at 0.5 s track 0 is handled completely, from the completion of "open" to the
  // start of "open_idle", before track 1 fires "blink".
  EXPECT_EQ(log, (Strings{"start open", "start idle", "event start in idle", "complete open", "end open",
                          "start open_idle", "event blink in idle"}));
  log.clear();

  // A delay counts from the start of the entry before it.
  auto move = state.AddAnimation(0, "move", false, 0.3f);
  // "open_idle" loops and is 2 s long, yet a positive delay doesn't wait for it: "move" takes over
  // 0.3 s after it started.
  Run(0.3);
  EXPECT_EQ(state.GetCurrent(0), move.get());
  EXPECT_TRUE(state.GetCurrent(1));

  state.ClearTrack(1);
  EXPECT_FALSE(state.GetCurrent(1));
  EXPECT_EQ(state.GetCurrent(0), move.get());

  // An empty animation is a real entry on the track. It completes after its 0.2 s but stays
  // current until the track is cleared.
  auto empty = state.SetEmptyAnimation(0, 0.2f);
  EXPECT_TRUE(empty->isEmpty());
  EXPECT_EQ(state.GetCurrent(0)->animationName(), TrackEntry::kEmptyName);
  Run(0.2);
  EXPECT_TRUE(empty->isComplete());
  log.clear();
  state.ClearTracks();
  EXPECT_FALSE(state.GetCurrent(0));
  // Track 1 was cleared earlier, so a single "end" line is left to come, from the empty entry on
  // track 0.
  EXPECT_EQ(log, (Strings{"end <empty>"}));
}

TEST_F(SkeletonFixture, SwitchingLoopOffEndsAfterTheLoopInProgress) {
  auto& state = pet->state();
  auto idle = state.SetAnimation(0, "idle", true);
  Run(1.3);
  // The loop flag goes off before the next clip is queued, because the delay of that clip is
  // worked out when it is added. At 1.3 s the second loop is running, so the entry now ends at 2.0
  // s.
  idle->SetLoop(false);
  auto next = state.AddAnimation(0, "open", false, 0);
  EXPECT_FLOAT_EQ(next->delay(), 2.0f);
  int completions = 0;
  // Added at 1.3 s, so the completion at 1.0 s is not counted, only the one at 2.0 s. The run
  // stops at 2.3 s, while the 0.5 s "open" is still playing.
  idle->Complete.Add([&](TrackEntry&) { ++completions; });
  Run(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(state.GetCurrent(0), next.get());
}

TEST_F(SkeletonFixture, UnknownNamesAreLoggedOnceAndChangeNothing) {
  auto idle = pet->state().SetAnimation(0, "idle", true);
  // An unknown clip gives an empty entry and leaves the current one playing; asking for its length
  // gives the default of 1 s.
  EXPECT_FALSE(pet->state().SetAnimation(0, "dance", true));
  EXPECT_FALSE(pet->state().AddAnimation(0, "dance", true, 0));
  EXPECT_EQ(pet->state().GetCurrent(0), idle.get());
  EXPECT_EQ(pet->state().Duration("dance"), 1.0f);
  pet->SetSkin("red");
  EXPECT_FALSE(pet->SetSkin("plaid"));
  EXPECT_FALSE(pet->SetSkin("plaid"));
  EXPECT_EQ(pet->skeleton().skinName(), "red");
  int danceLines = 0, plaidLines = 0;
  for (const auto& line : harness.Logs()) {
    // A comparison adds 1 or 0 here. "dance" was asked for three times and "plaid" twice, but each
    // name may be logged once.
    danceLines += line.text.find("'dance'") != std::string::npos;
    plaidLines += line.text.find("'plaid'") != std::string::npos;
  }
  EXPECT_EQ(danceLines, 1);
  EXPECT_EQ(plaidLines, 1);
}

TEST_F(SkeletonFixture, SkinsSlotsAndRuntimeSkins) {
  auto& skeleton = pet->skeleton();
  const int body = skeleton.FindSlotIndex("body");
  const int hat = skeleton.FindSlotIndex("hat");
  ASSERT_GE(body, 0);
  EXPECT_EQ(skeleton.GetSlotAttachment(body)->sprite, "body");
  EXPECT_EQ(skeleton.GetSlotAttachment(hat), nullptr);
  EXPECT_FALSE(skeleton.SetAttachment("hat", "hat"));  // the default skin has no hat
  pet->SetSkin("red");
  // The slot keeps the attachment name "body"; changing the skin makes that name resolve to the
  // red skin's entry and its sprite.
  EXPECT_EQ(skeleton.GetSlotAttachment(body)->sprite, "body_red");
  EXPECT_TRUE(skeleton.SetAttachment("hat", "hat"));
  EXPECT_EQ(skeleton.SlotAttachmentName(hat), "hat");
  EXPECT_FALSE(skeleton.SetAttachment("tail", "hat"));

  // An accessory skin: the red skin's attachments, plus a clone that draws another sprite.
  auto custom = std::make_shared<engine::Skin>("custom");
  custom->AddSkin(*pet->data().FindSkin("red"));
  // The clone is filed under a new name, "ribbon", so it sits beside the skin's own "hat" and has
  // to be selected by a SetAttachment call.
  custom->SetAttachment(hat, "ribbon", skeleton.GetAttachment(hat, "hat")->CloneWithSprite("ribbon_pink", 20, 10));
  skeleton.SetSkin(custom);
  EXPECT_TRUE(skeleton.SetAttachment("hat", "ribbon"));
  EXPECT_EQ(skeleton.GetSlotAttachment(hat)->sprite, "ribbon_pink");
  EXPECT_EQ(skeleton.GetSlotAttachment(hat)->width, 20.0f);
  EXPECT_EQ(custom->GetRepackedSkin("packed")->size(), custom->size());

  // Puts slots back to their setup attachments while the custom skin stays on: "hat" has none and
  // becomes empty, "body" returns to "body".
  pet->RefreshSkeletonAttachments();
  EXPECT_EQ(skeleton.SlotAttachmentName(hat), "");
  EXPECT_EQ(skeleton.SlotAttachmentName(body), "body");
}

TEST_F(SkeletonFixture, PointsFollowMarkersAndReturnToSetup) {
  EXPECT_FLOAT_EQ(pet->data().scale(), 0.45f);
  engine::Transform* head = pet->FindPoint("Tf_headFront");
  ASSERT_TRUE(head);
  // Points are in model units. The 120 comes back as written, not multiplied by the scale of 0.45.
  EXPECT_EQ(head->localPosition(), (engine::Vec3{0, 120, 0}));
  // No bone has this name; being named in a marker timeline is enough for the point to exist
  // before "move" is played.
  engine::Transform* end = pet->FindPoint("Tf_End");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->gameObject()->transform()->parent(), pet->transform());
  pet->state().SetAnimation(0, "move", false);
  // Half of the 0.8 s clip: position is halfway to (80, 40) and scale halfway from 1 to 0.5, which
  // is 0.75.
  Run(0.4);
  EXPECT_NEAR(end->localPosition().x, 40, 1e-3f);
  EXPECT_NEAR(end->localPosition().y, 20, 1e-3f);
  EXPECT_NEAR(end->localScale().x, 0.75f, 1e-4f);
  Run(1.0);
  // A clip that doesn't loop holds its last key after it has ended.
  EXPECT_EQ(end->localPosition(), (engine::Vec3{80, 40, 0}));
  pet->SetToSetupPose();
  // With no bone to give it a setup position, this point goes back to the origin at scale one.
  EXPECT_EQ(end->localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(end->localScale(), engine::Vec3::one());
}

TEST_F(SkeletonFixture, ColourAlphaFlipAndFades) {
  pet->SetColor({0.5f, 0.5f, 0.5f, 1});
  pet->SetFlipX(true);
  EXPECT_TRUE(pet->flipX());
  EXPECT_EQ(pet->skeleton().scaleX, -1.0f);
  engine::Tweens::Fade(pet, 0, 0.2f);
  Run(0.2);
  // The fade changes alpha alone; the grey set before it must survive.
  EXPECT_EQ(pet->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0}));
  pet->SetAlpha(1);
  EXPECT_EQ(pet->GetColor().a, 1.0f);

  // Each skeleton has its own material: a silhouette on one leaves the other alone.
  auto* other = MakePet();
  pet->material().SetColor("_Black", {0.2f, 0.1f, 0, 1});
  EXPECT_EQ(pet->material().GetColor("_Black"), (engine::Color{0.2f, 0.1f, 0, 1}));
  EXPECT_FALSE(other->material().HasProperty("_Black"));
}

TEST_F(SkeletonFixture, DestroyedAndInactiveSkeletonsAreNotStepped) {
  auto entry = pet->state().SetAnimation(0, "idle", true);
  pet->gameObject()->SetActive(false);
  Run(0.5);
  // The pet was inactive for the whole run, so its track must not have moved, though the entry is
  // still held here.
  EXPECT_EQ(entry->trackTime(), 0.0f);
  pet->gameObject()->SetActive(true);
  engine::Destroy(pet->gameObject());
  Run(0.5);
  // The run after Destroy shows that stepping copes with the removed pet, and the count of 0 that
  // the system has dropped it.
  EXPECT_EQ(engine::SkeletonSystem::Current().count(), 0u);
}

// Load turns a name into Meta/Skeletons/<name>.json under the resource root, so the test points
// the root at a temporary folder holding one good file and one cut off in the middle.
TEST(SkeletonMetadata, FilesMissingAndMalformed) {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  const auto root = std::filesystem::temp_directory_path() / "quillbit_skeleton_meta_test";
  std::filesystem::create_directories(root / "Meta" / "Skeletons");
  std::ofstream(root / "Meta" / "Skeletons" / "Good.json") << kModel;
  std::ofstream(root / "Meta" / "Skeletons" / "Broken.json") << "{\"animations\": ";
  engine::Resources::SetRoot(root);
  auto& system = engine::SkeletonSystem::Current();
  EXPECT_EQ(system.Load("Good")->FindAnimation("move")->duration, 0.8f);
  EXPECT_EQ(system.Load("Good"), system.Load("Good"));  // read once

  auto* broken = engine::GameObject::Create("B")->AddComponent<engine::SkeletonAnimation>();
  broken->Initialize("Broken");
  // The message names the file by its "resources/" path even though the root is now the temporary
  // folder.
  EXPECT_TRUE(harness.Logged("malformed metadata file resources/Meta/Skeletons/Broken.json"));
  // Defaults: any clip plays for 1 s.
  auto entry = broken->state().SetAnimation(0, "anything", false);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->duration(), 1.0f);
  // 50 steps of 0.02 s make up exactly the default length of 1 s.
  harness.Steps(50, kDt);
  EXPECT_TRUE(entry->isComplete());

  // A missing file gets its own message but the same defaults as a malformed one, so the skeleton
  // can still be played.
  auto* missing = engine::GameObject::Create("M")->AddComponent<engine::SkeletonAnimation>();
  missing->Initialize("Nobody");
  EXPECT_TRUE(harness.Logged("no metadata file resources/Meta/Skeletons/Nobody.json"));
  EXPECT_EQ(missing->state().Duration("idle"), 1.0f);
  std::filesystem::remove_all(root);
}

}  // namespace

#include "tests/support/MotionReaders.h"

namespace {

TEST_F(SkeletonFixture, HarnessReadersSeeTracksAndTweens) {
  // With no track given the reader looks at track 0, where nothing is playing yet.
  EXPECT_EQ(test::SkeletonAnimationName(pet->gameObject()), "");
  pet->state().SetAnimation(1, "idle", true);
  engine::Tweens::Scale(pet->transform(), 2.0f, 1.0f);
  engine::Tweens::Fade(pet, 0, 1.0f);
  Run(0.1);
  EXPECT_EQ(test::SkeletonAnimationName(pet->gameObject(), 1), "idle");
  EXPECT_NEAR(test::SkeletonTrackTime(pet->gameObject(), 1), 0.1f, 1e-4f);
  // One tween targets the transform and the other the skeleton component; both count for the same
  // game object. At 0.1 s neither 1 s tween has finished.
  EXPECT_EQ(test::ActiveTweens(pet->gameObject()), 2);
  EXPECT_EQ(test::ActiveTweens(nullptr), 0);
}

}  // namespace

namespace {

TEST_F(SkeletonFixture, RendersAsABoxInItsColourSizedByTheModel) {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The size is half the view's height: 180 units over 180 pixels, so one unit is one pixel.
  camera->SetOrthographicSize(90);
  camera->SetBackgroundColor({0, 0, 0, 1});
  pet->SetColor({0, 1, 0, 1});
  pet->SetSkin("red");
  pet->state().SetAnimation(0, "idle", true);
  EXPECT_EQ(pet->DrawLabel(), "Pet red/idle");
  EXPECT_EQ(pet->DrawSize(), (engine::Vec2{45, 45}));  // 100 x 100 at the model's 0.45
  const engine::Texture2D image = engine::Renderer::Capture(*camera, 320, 180);
  // Away from the label's glyphs: a corner inside the box, and a point outside it.
  const engine::Color inside = image.GetPixel(160 + 20, 90 + 20);
  EXPECT_NEAR(inside.g, 1.0f, 0.01f);
  EXPECT_NEAR(inside.r, 0.0f, 0.01f);
  EXPECT_NEAR(image.GetPixel(160 + 30, 90).g, 0.0f, 0.01f);
  pet->SetVisible(false);
  EXPECT_FALSE(pet->DrawVisible());
}

}  // namespace
