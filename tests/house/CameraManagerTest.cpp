/*
 * Drives the house camera with injected wheel, mouse and touch input and with direct calls, then
 * checks its position, its orthographic size and its mode flags. Most tests run in the house scene
 * of the fixture; two build a small scene of their own. Input is injected first and a frame
 * stepped after it, because the camera answers in that frame, and further frames let glides,
 * springs and timed moves play out. The usual yardsticks are the ground point under the middle of
 * the screen and the two corner markers that bound the view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "house/CameraSettings.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "house/MainUIManager.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "tests/house/HouseSceneFixture.h"

namespace {

class CameraManagerTest : public HouseSceneFixture {
 protected:
  // Injects the wheel anew before each frame, so Wheel(1, 10) is ten turns and not one long one. A
  // positive delta zooms in and makes the size smaller; a negative one widens the view.
  void Wheel(float delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::InjectWheel(delta);
      game_.Step();
    }
  }
  // Where the corner markers stand on the screen.
  engine::Vec2 Left() const { return ScreenOf(camera_->CameraClampLeft->position()); }
  engine::Vec2 Right() const { return ScreenOf(camera_->CameraClampRight->position()); }
  // The left marker must lie at or past x = 0 and y = h, the right one at or past x = w and y = 0.
  // The whole view then fits in the rectangle between them. Half a pixel is allowed for rounding.
  bool MarkersOutside() const {
    const float w = static_cast<float>(main_->pixelWidth()), h = static_cast<float>(main_->pixelHeight());
    const float eps = 0.5f;
    return Left().x <= eps && Left().y >= h - eps && Right().x >= w - eps && Right().y <= eps;
  }
};

TEST_F(CameraManagerTest, OpensOnTheWidestSoftViewLookingDownAtTheHouse) {
  // Sizes in these tests refer to two ranges: a soft band from 2 to 9 in which the view comes to
  // rest, and hard limits of 1 and 10 which it may reach for a moment.
  EXPECT_FLOAT_EQ(Size(), 9);
  EXPECT_LT(main_->transform()->forward().y, 0);
  EXPECT_TRUE(CameraManager::IsFound(camera_->CenterGroundPoint()));
  EXPECT_FLOAT_EQ(camera_->screenRatio, 1);  // 1280 / 720 in whole numbers
  EXPECT_TRUE(MarkersOutside());
  // The UI camera: one unit a pixel, 1500 in front of the screen plane, seeing 3000 deep.
  const engine::Camera* ui = camera_->UICam;
  EXPECT_EQ(ui, engine::Camera::ui());
  // The orthographic size is half the height seen: 720 / 2 = 360 gives one unit a pixel.
  EXPECT_FLOAT_EQ(ui->orthographicSize(), 360);
  EXPECT_FLOAT_EQ(ui->farClipPlane(), 3000);
  EXPECT_EQ(ui->transform()->position(), engine::Vec3(0, 0, -1500));
}

TEST(CameraSettingsTest, AMaskingCameraSeesTwoDeepWhereItStands) {
  test::GameHarness game(test::GameHarness::Options{false, 12345});
  // Built as a template is, so the setting is in place when the component wakes.
  engine::GameObject* object = engine::Resources::Build([] {
    auto* made = engine::GameObject::Create("Mask Camera");
    made->transform()->SetPosition({5, 6, -7});
    made->AddComponent<engine::Camera>();
    made->AddComponent<CameraSettings>()->IsMaskingCamera = true;
    return made;
  });
  const engine::Camera* camera = object->GetComponent<engine::Camera>();
  // The same half height as the UI camera of the house, but a depth of 2 in place of 3000, and the
  // position given in the template is left alone.
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 2);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 360);
  EXPECT_EQ(object->transform()->position(), engine::Vec3(5, 6, -7));
}

// On a screen taller than it is wide the whole-number ratio would be 0 and the pinch would divide
// by it.
TEST(CameraManagerPortraitTest, APortraitScreenPinchesWithARatioOfOne) {
  test::GameHarness game(test::GameHarness::Options{false, 12345});
  // The screen is turned before the manager exists, because its ratio is read right after
  // creation. In whole numbers 720 / 1280 is 0, and the ratio still has to come out as 1.
  engine::Screen::width = 720;
  engine::Screen::height = 1280;
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 10, -10});
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(45, 0, 0));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Wide, flat ground on the Ground layer, so that the points between the fingers have something
  // beneath them; without a ground point a pinch does not start.
  auto* ground = engine::GameObject::Create("Ground");
  ground->SetLayer(engine::Layers::Ground);
  ground->AddComponent<engine::BoxCollider>()->SetSize({200, 0.1f, 200});
  auto* manager = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  EXPECT_FLOAT_EQ(manager->screenRatio, 1);
  game.Step();
  for (int frame = 0; frame < 3; ++frame) {
    // Each finger stands 200, then 160, then 120 px from the middle. They close in, so the view
    // has to widen beyond its opening size of 9.
    const float spread = 200.0f - 40.0f * static_cast<float>(frame);
    engine::Input::InjectTouch(0, {360 - spread, 640}, frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
    engine::Input::InjectTouch(1, {360 + spread, 640}, frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
    game.Step();
  }
  // Asked separately because an infinite size would pass the greater-than check that follows.
  EXPECT_TRUE(std::isfinite(camera->orthographicSize()));
  EXPECT_GT(camera->orthographicSize(), 9);
  EXPECT_TRUE(CameraManager::IsFound(cameraObject->transform()->position()));
}

TEST_F(CameraManagerTest, ADragPastTheThresholdKeepsTheGrabbedPointUnderTheFinger) {
  const engine::Vec3 start = CameraPosition();
  const engine::Vec2 from = Centre();
  // Taken before anything moves; this is the point that must stay under the finger later on.
  const engine::Vec3 grabbed = camera_->GroundPoint(from);
  // 20 px is half a world unit on the ground at this zoom: below the threshold.
  Drag(from, from + engine::Vec2{20, 0}, 4, false);
  // The button is still down here, so the moves below carry on the same drag.
  EXPECT_EQ(CameraPosition(), start);
  EXPECT_FALSE(camera_->_isPanningSceneStarted);
  for (int i = 1; i <= 6; ++i) {
    // The offset from the start grows from (50, -10) to (200, -60), counting the 20 px already
    // made. Since the grabbed point was taken at the very start, those first 20 px must be caught
    // up once the pan begins, or the point would trail the finger by half a unit.
    const engine::Vec2 at = from + engine::Vec2{20.0f + 30.0f * static_cast<float>(i), -10.0f * static_cast<float>(i)};
    engine::Input::InjectMouseMove(at);
    game_.Step();
    const engine::Vec3 under = camera_->GroundPoint(at);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.z, grabbed.z, 1e-3f);
  }
  EXPECT_TRUE(camera_->_isPanningSceneStarted);
  EXPECT_NE(CameraPosition(), start);
  EXPECT_FLOAT_EQ(CameraPosition().y, start.y) << "the camera pans along the ground";
}

TEST_F(CameraManagerTest, AFlingGlidesOnAndComesToRest) {
  // A fast drag: the last step is longer than the 0.5 cap.
  Drag(Centre(), Centre() + engine::Vec2{-250, 0}, 2);
  // At half a unit for 20 px, 250 px are more than 6 units, so the uncapped step would be far
  // above 0.5.
  const engine::Vec3 velocity = camera_->_panVelocity;
  // The cap times the damping of one frame: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(velocity.Magnitude(), 0.5f * 0.8f, 1e-4f) << "one inertia step ran at the release";
  std::vector<float> steps;
  engine::Vec3 before = CameraPosition();
  for (int i = 0; i < 40; ++i) {
    game_.Step();
    steps.push_back(engine::Vec3::Distance(CameraPosition(), before));
    before = CameraPosition();
  }
  // Each frame keeps 0.8 of the step before it. The ratio is tested early and again later to show
  // that the damping stays the same through the glide.
  EXPECT_NEAR(steps[1] / steps[0], 0.8f, 1e-3f);
  EXPECT_NEAR(steps[5] / steps[4], 0.8f, 1e-3f);
  // Damping alone would still leave about 0.4 * 0.8^40 = 0.00005 after 40 frames. An exact zero
  // therefore needs a cut-off that ends the glide.
  EXPECT_EQ(steps.back(), 0);
  EXPECT_EQ(camera_->_panVelocity, engine::Vec3{});
}

TEST_F(CameraManagerTest, WheelZoomsToTheHardLimitsAndSpringsBackIntoTheBand) {
  Wheel(1, 1);
  // One turn takes off 2, so 9 becomes 7.
  EXPECT_NEAR(Size(), 7, 1e-4f) << "the wheel counts twice";
  Wheel(1, 10);
  // Ten more turns would go far below zero. The size is held at 1 first and then drawn towards 2,
  // by the gap of 1 times 2 times the frame time; the other order would end on exactly 1.
  EXPECT_NEAR(Size(), 1 + (2 - 1) * 2 * test::GameHarness::kFrame, 1e-3f) << "held at the hard limit, pulled by the band";
  // The gap shrinks at twice its own size a second, so 4 s leave about e^-8 of it, well inside the
  // tolerance of 0.02.
  game_.RunFor(4);
  EXPECT_NEAR(Size(), 2, 0.02f);
  Wheel(-1, 10);
  // The other end: 2 + 10 * 2 would be 22, but it is held at 10 and already pulled a little
  // towards 9.
  EXPECT_GT(Size(), 9.9f);
  game_.RunFor(4);
  EXPECT_NEAR(Size(), 9, 0.02f);
  EXPECT_TRUE(MarkersOutside());
}

TEST_F(CameraManagerTest, APinchKeepsItsLastDifferenceUntilEveryFingerIsLifted) {
  std::vector<float> rates;
  // The id is kept because it is the handle for taking the listener off again.
  const int id = camera_->Callback_MainCameraOrthoSize.Add([&](float rate) { rates.push_back(rate); });
  const engine::Vec2 c = Centre();
  engine::Input::InjectTouch(0, c - engine::Vec2{100, 0}, engine::TouchPhase::Began);
  engine::Input::InjectTouch(1, c + engine::Vec2{100, 0}, engine::TouchPhase::Began);
  game_.Step();
  EXPECT_TRUE(camera_->_isZoomingStarted);
  const float held = Size();
  // Fingers closer together: the view widens, by the same amount each frame.
  engine::Input::InjectTouch(0, c - engine::Vec2{60, 0}, engine::TouchPhase::Moved);
  engine::Input::InjectTouch(1, c + engine::Vec2{60, 0}, engine::TouchPhase::Moved);
  game_.Step();
  // The gap between the fingers went from 200 to 120 px.
  EXPECT_GT(Size(), held);
  // One finger lifted: the other stays; the last difference goes on until it is lifted too.
  engine::Input::InjectTouch(0, c - engine::Vec2{60, 0}, engine::TouchPhase::Stationary);
  engine::Input::InjectTouch(1, c + engine::Vec2{60, 0}, engine::TouchPhase::Ended);
  game_.Step();
  for (int i = 0; i < 30; ++i) {
    // The remaining finger is reported again in each frame, as a touch that is held would be. It
    // does not move, so any further widening comes from the difference that was kept.
    engine::Input::InjectTouch(0, c - engine::Vec2{60, 0}, engine::TouchPhase::Stationary);
    game_.Step();
  }
  EXPECT_GT(Size(), 9.9f) << "pushed to the hard limit";
  EXPECT_LE(Size(), 10);
  engine::Input::InjectTouch(0, c - engine::Vec2{60, 0}, engine::TouchPhase::Ended);
  game_.Step();
  // The first frame still sees the finger as Ended. The second has no touch at all, and by then
  // the pinch must be over.
  game_.Step();
  EXPECT_FALSE(camera_->_isZoomingStarted);
  game_.RunFor(8);
  EXPECT_NEAR(Size(), 9, 0.02f);
  EXPECT_FALSE(rates.empty());
  // The event carries the same rate that the getter gives, so a listener that keeps only the last
  // event is up to date.
  EXPECT_NEAR(rates.back(), camera_->GroundZoomUISizeRate(), 1e-5f);
  // Once the band has come to rest the size is not written again, so no more events.
  const std::size_t count = rates.size();
  game_.Steps(5);
  EXPECT_EQ(rates.size(), count);
  // The listener refers to the local list, and the camera lives longer than this test body, so it
  // has to be removed before the list goes away.
  camera_->Callback_MainCameraOrthoSize.Remove(id);
}

TEST_F(CameraManagerTest, PansAndZoomsAreKeptInsideTheCorners) {
  // One long drag in each direction, so that each side of the bounded area is pushed against.
  for (engine::Vec2 push : {engine::Vec2{-900, 0}, engine::Vec2{900, 0}, engine::Vec2{0, -600}, engine::Vec2{0, 600}}) {
    Drag(Centre(), Centre() + push, 6);
    // The glide after the release must be stopped by the corners too, not just the drag itself.
    game_.Steps(20);
    EXPECT_TRUE(MarkersOutside()) << push.x << "," << push.y;
  }
  // The view still rests near the edge of the last push. Widening it there would look past the
  // corners unless the camera is moved back as well.
  Wheel(-1, 4);
  EXPECT_TRUE(MarkersOutside());
}

TEST_F(CameraManagerTest, FollowsAPetWithAutoZoomUntilCareModeCloses) {
  auto* lobby = MainUIManager::Instance();
  // Set before the follow starts, since a follow that is not forced ends in the next frame while
  // care mode is closed.
  lobby->IsOpenPetUI = true;
  auto* pet = engine::GameObject::Create("Pet");
  const engine::Vec3 centre = camera_->CenterGroundPoint();
  pet->transform()->SetPosition(centre + engine::Vec3{3, 0, -2});
  camera_->FocusingPet(pet->transform(), true);
  game_.Steps(60);
  const engine::Vec3 looked = camera_->CenterGroundPoint();
  // The camera looks one unit past the pet in both x and z, so the pet itself is not in the middle
  // of the view.
  EXPECT_NEAR(looked.x, pet->transform()->position().x + 1, 0.05f);
  EXPECT_NEAR(looked.z, pet->transform()->position().z + 1, 0.05f);
  // Auto zoom goes to the near end of the soft band.
  EXPECT_NEAR(Size(), 2, 0.05f);

  // Forced, the follow outlives care mode; unforced, it ends in the next frame.
  camera_->ForceFocusingPetMode = true;
  lobby->IsOpenPetUI = false;
  game_.Step();
  EXPECT_TRUE(camera_->FocusingPetMode);
  camera_->ForceFocusingPetMode = false;
  game_.Step();
  EXPECT_FALSE(camera_->FocusingPetMode);
  // A pet that is gone ends it too.
  lobby->IsOpenPetUI = true;
  camera_->FocusingPet(pet->transform(), false);
  // Care mode is still open at this point, so only the loss of the pet can end the follow.
  engine::Destroy(pet);
  game_.Step();
  game_.Step();
  EXPECT_FALSE(camera_->FocusingPetMode);
}

TEST_F(CameraManagerTest, QuestMovesOnlyInQuestMode) {
  int ended = 0;
  const engine::Vec3 start = CameraPosition();
  camera_->MoveInQuest([&] { ++ended; }, engine::Ease::OutQuad, 1, {10, 10}, {30, 30}, 0.5f, true);
  camera_->MoveInQuestImmediately({30, 30});
  game_.RunFor(1.5);
  // A refused move drops its callback as well. Code that waits for the end of a move must
  // therefore start the quest first.
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(CameraPosition(), start);

  camera_->StartQuest();
  EXPECT_TRUE(camera_->QuestMode());
  Grid* grid = Grid::Instance();
  camera_->MoveInQuest([&] { ++ended; }, engine::Ease::InOutQuad, 1, {10, 10}, {30, 30}, 0.5f, false);
  // No frame has run since the call: the camera is put over the first node at once and only then
  // travels.
  const engine::Vec3 first = camera_->CenterGroundPoint();
  EXPECT_NEAR(first.x, grid->TargetNode(10, 10)->worldPosition.x, 1e-3f);
  EXPECT_NEAR(first.z, grid->TargetNode(10, 10)->worldPosition.z, 1e-3f);
  Wheel(-1, 3);  // no zoom by the player meanwhile
  game_.RunFor(1.2);
  EXPECT_EQ(ended, 1);
  // The zoom argument is a share of the soft band: 2 + 0.5 * (9 - 2) = 5.5.
  EXPECT_NEAR(Size(), 5.5f, 1e-4f);
  const engine::Vec3 last = camera_->CenterGroundPoint();
  EXPECT_NEAR(last.x, grid->TargetNode(30, 30)->worldPosition.x, 1e-3f);
  EXPECT_NEAR(last.z, grid->TargetNode(30, 30)->worldPosition.z, 1e-3f);
  EXPECT_FLOAT_EQ(CameraPosition().y, start.y) << "height and angle are kept";

  // Stopping the quest stops its moves where they are.
  camera_->MoveInQuest([&] { ++ended; }, engine::Ease::OutQuad, 1, {30, 30}, {22, 24}, 0, false);
  // Less than a third of the one-second move has run, so the camera is caught between the nodes.
  game_.RunFor(0.3);
  camera_->StopQuest();
  const engine::Vec3 stopped = CameraPosition();
  game_.RunFor(1);
  // A move that is cut short does not call its callback; the count is still that of the finished
  // one.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(CameraPosition(), stopped);
  // With the quest over, the immediate move is refused again.
  camera_->MoveInQuestImmediately({22, 24});
  EXPECT_EQ(CameraPosition(), stopped);
}

TEST_F(CameraManagerTest, FlagsHoldTheCameraExceptInWatcherMode) {
  struct Case {
    bool watcher;
    bool blockInput, petSelect, quest, blockTouch, gridOnly;
    bool zooms;
  };
  // The last column is the expected answer to one turn of the wheel. Blocked input, pet selection
  // and a quest each stop the zoom, while blocked touches and the grid-only mode do not. In the
  // last case watcher mode wins over all three blocking flags.
  const Case cases[] = {
      {false, true, false, false, false, false, false}, {false, false, true, false, false, false, false},
      {false, false, false, true, false, false, false}, {false, false, false, false, true, false, true},
      {false, false, false, false, false, true, true},  {true, true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Each case has to start clean. The case after the quest expects a zoom, so this call must end
    // the quest mode too.
    camera_->InitFlags();
    game_.RunFor(3);  // back at rest
    camera_->IsWatcherMode = c.watcher;
    camera_->IsBlockInput = c.blockInput;
    camera_->IsPetSelectMode = c.petSelect;
    if (c.quest) camera_->StartQuest();
    camera_->IsBlockTouchProcess = c.blockTouch;
    camera_->GridUIOnlyActivated = c.gridOnly;
    const float before = Size();
    // Three cases zoom, by 2 each: 9 goes to 7, 5 and 3. All of these stay above 2, so neither a
    // limit nor the spring can hide a zoom or look like one.
    Wheel(1, 1);
    EXPECT_EQ(Size() != before, c.zooms) << c.watcher << c.blockInput << c.petSelect << c.quest;
    camera_->IsWatcherMode = false;
    camera_->GridUIOnlyActivated = false;
  }
}

TEST_F(CameraManagerTest, PlacingOverANodeKeepsTheOffsetToTheGround) {
  // The vector from the ground point in the middle to the camera holds both height and angle. If
  // it is the same after the move, the view was shifted and not tilted.
  const engine::Vec3 before = CameraPosition() - camera_->CenterGroundPoint();
  camera_->MoveToNode(12, 30);
  const Node* node = Grid::Instance()->TargetNode(12, 30);
  const engine::Vec3 centre = camera_->CenterGroundPoint();
  EXPECT_NEAR(centre.x, node->worldPosition.x, 1e-3f);
  EXPECT_NEAR(centre.z, node->worldPosition.z, 1e-3f);
  const engine::Vec3 after = CameraPosition() - centre;
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  EXPECT_EQ(camera_->CurrentSiteNode(), node);
  // Indices beyond the grid are clamped to it.
  camera_->MoveToNode(400, -3);
  // 400 is brought down to the last index, 45, and -3 up to 0.
  EXPECT_EQ(camera_->CurrentSiteNode(), Grid::Instance()->TargetNode(45, 0));
  // The opening position is over the chapter of the first quest in progress.
  UserManager::user->DoingQuestIndexes = {30};
  camera_->SetStartPosition();
  EXPECT_EQ(camera_->CurrentSiteNode(), Grid::Instance()->TargetNode(42, 23));
}

// Off the ground the camera stays where it is and never takes an infinite position.
TEST_F(CameraManagerTest, WithoutAGroundPointNothingMoves) {
  // With both objects off no ground is found, which the check below confirms. Each kind of
  // movement is then tried once, and a single comparison at the end covers them all.
  engine::GameObject::Find("Ground")->SetActive(false);
  engine::GameObject::Find("Grid")->SetActive(false);
  const engine::Vec3 start = CameraPosition();
  EXPECT_FALSE(CameraManager::IsFound(camera_->GroundPoint(Centre())));
  Drag(Centre(), Centre() + engine::Vec2{300, 100}, 5);
  engine::Input::InjectTouch(0, Centre() - engine::Vec2{100, 0}, engine::TouchPhase::Began);
  engine::Input::InjectTouch(1, Centre() + engine::Vec2{100, 0}, engine::TouchPhase::Began);
  game_.Step();
  EXPECT_FALSE(camera_->_isZoomingStarted);
  engine::Input::InjectTouch(0, Centre(), engine::TouchPhase::Ended);
  engine::Input::InjectTouch(1, Centre(), engine::TouchPhase::Ended);
  game_.Step();
  MainUIManager::Instance()->IsOpenPetUI = true;
  auto* pet = engine::GameObject::Create("Pet");
  camera_->FocusingPet(pet->transform(), true);
  game_.Steps(5);
  camera_->MoveToNode(3, 3);
  camera_->StartQuest();
  // A null callback is allowed, and the second that runs afterwards outlasts the half-second move.
  camera_->MoveInQuest(nullptr, engine::Ease::OutQuad, 0.5f, {1, 1}, {40, 40}, 1, true);
  camera_->MoveInQuestImmediately({40, 40});
  game_.RunFor(1);
  EXPECT_EQ(CameraPosition(), start);
  // No node is under the view, so callers must be ready for null here.
  EXPECT_EQ(camera_->CurrentSiteNode(), nullptr);
  // A floor tap without a ground point calls no pet to a border node.
  camera_->StopQuest();
  // The quest and the follow are both ended first, so that neither is the reason why the tap does
  // nothing.
  camera_->FocusingPetMode = false;
  auto* called = engine::GameObject::Create("Called")->AddComponent<PetAI>();
  called->IsPetSelectControl = true;
  camera_->SetTargetAI(called);
  game_.Touch(Centre().x, Centre().y);
  EXPECT_FALSE(camera_->Summoning);
  EXPECT_EQ(called->transform()->position(), engine::Vec3{}) << "the pet stays where it is";
}

}  // namespace
