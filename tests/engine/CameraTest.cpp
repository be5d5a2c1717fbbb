/*
 * Checks how cameras turn screen points into world points and back, how they are looked up, and
 * how layers select what they see. The projection tests use a default screen of 1280 by 720, with
 * the origin at the bottom left and z as the distance in front of the camera. Expected points are
 * worked out by hand for the interface camera and by round trip for a tilted one. Lookups depend
 * on tag, enabled state and active object, so those tests change one of these at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "tests/support/GameHarness.h"

namespace {

// Compares each axis by itself, so a failure shows which one is off. Projection arithmetic in
// floats rarely gives exact values.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The orthographic size is half the visible height. At 720 pixels it becomes 360, so 720 units
// cover 720 pixels and one unit is one pixel.
engine::Camera* MakeUICamera() {
  auto* object = engine::GameObject::Create("UICamera");
  object->SetTag(engine::Camera::kUICameraTag);
  // With the camera at z -1500 and a far plane at 3000, the plane z = 0 lies in the middle of the
  // visible depth.
  object->transform()->SetLocalPosition({0, 0, -1500});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(engine::Screen::height * 0.5f);
  camera->SetFarClipPlane(3000);
  return camera;
}

TEST(Camera, UICameraMapsOneWorldUnitToOnePixelAroundTheScreenCentre) {
  test::GameHarness game({.registerScenes = false});
  engine::Camera* camera = MakeUICamera();
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 1.0f);

  const engine::Ray centre = camera->ScreenPointToRay({640, 360, 0});
  // A ray starts on the near plane, not at the camera itself, so the near distance is added to z.
  ExpectNear(centre.origin, {0, 0, -1500 + camera->nearClipPlane()});
  ExpectNear(centre.direction, {0, 0, 1});
  ExpectNear(camera->ScreenPointToRay({0, 0, 0}).origin.xy(), {-640, -360});
  ExpectNear(camera->ScreenPointToRay({1280, 720, 0}).origin.xy(), {640, 360});

  // The bottom-right corner of the view, as the photo preview is placed.
  ExpectNear(camera->WorldToScreenPoint({640, -360, -10}), {1280, 0, 1490});
  // Measured from the centre (640, 360): 100 - 640 = -540 and 700 - 360 = 340, while depth 1500
  // from z -1500 lands on 0. In the same way, the corner above has depth -10 + 1500 = 1490.
  ExpectNear(camera->ScreenToWorldPoint({100, 700, 1500}), {-540, 340, 0});
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 1500}), {0, 0, 0});
}

// Projects world points to the screen and back, which needs no hand-worked numbers and still
// catches a mismatch between the two directions, in both projection modes.
TEST(Camera, ProjectionsRoundTripForRotatedAndPerspectiveCameras) {
  test::GameHarness game({.registerScenes = false});
  auto* object = engine::GameObject::Create("House");
  object->transform()->SetPosition({120, 800, -600});
  // Looks down on the house at a fixed angle.
  object->transform()->SetRotation(engine::Quaternion::Euler(50, 0, 0));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(420);

  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera->SetOrthographic(orthographic);
    // The three points lie in front of the camera; the origin is about 998 units deep. A point
    // behind a perspective camera would not make a useful round trip.
    for (engine::Vec3 world : {engine::Vec3{0, 0, 0}, engine::Vec3{300, -40, 25}, engine::Vec3{-200, 150, -80}}) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(world);
      ExpectNear(camera->ScreenToWorldPoint(screen), world, 0.05f);
      // The ray through the screen point passes through the world point.
      const engine::Ray ray = camera->ScreenPointToRay(screen);
      // The distance along the ray to the spot nearest the world point. It relies on a direction
      // of length 1; the ray passes through the point if GetPoint then returns that same point.
      const float along = engine::Vec3::Dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 0.05f);
    }
  }
}

TEST(Camera, TargetSizeAndScreenSizeDriveTheProjection) {
  test::GameHarness game({.registerScenes = false});
  engine::Camera* camera = MakeUICamera();
  // The camera still shows 720 units in height, now over 360 pixels, so a pixel is 2 units. The
  // corner stays at (-640, -360) because the aspect is unchanged.
  camera->SetTargetSize(640, 360);
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 2.0f);
  ExpectNear(camera->ScreenPointToRay({0, 0, 0}).origin.xy(), {-640, -360});
  // A zero size drops the target and returns the camera to the screen's size. At 1080 pixels the
  // same 720 units give 720 / 1080 of a unit per pixel.
  camera->SetTargetSize(0, 0);
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 720.0f / 1080.0f);
  // Screen size is static, so it is put back for the tests that follow.
  engine::Screen::ResetForTests();
}

TEST(Camera, LookupsTakeTaggedEnabledCamerasOnActiveObjects) {
  test::GameHarness game({.registerScenes = false});
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto* first = engine::GameObject::Create("First");
  first->SetTag(engine::Camera::kMainCameraTag);
  auto* firstCamera = first->AddComponent<engine::Camera>();
  auto* second = engine::GameObject::Create("Second");
  second->SetTag(engine::Camera::kMainCameraTag);
  auto* secondCamera = second->AddComponent<engine::Camera>();
  // The lower depth moves this camera to the front of allCameras, yet main() still returns the
  // first camera.
  secondCamera->SetDepth(-1);
  engine::Camera* ui = MakeUICamera();

  EXPECT_EQ(engine::Camera::main(), firstCamera);
  EXPECT_EQ(engine::Camera::ui(), ui);
  // Disabling the component and deactivating its object each hide a camera from the lookup; with
  // both main cameras hidden, main() gives null.
  firstCamera->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), secondCamera);
  second->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
  firstCamera->SetEnabled(true);
  second->SetActive(true);
  // The camera with depth -1 comes first. The other two kept their default depth and follow in the
  // order they were created.
  EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{secondCamera, firstCamera, ui}));
}

// CopyView lets a capture camera stand where another one stands without taking over what that one
// draws, so the mask set beforehand must survive.
TEST(Camera, CopyViewTakesPlacementAndSizeButKeepsTheCameraOwnSettings) {
  test::GameHarness game({.registerScenes = false});
  auto* source = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
  source->transform()->SetPosition({10, 20, -30});
  source->transform()->SetRotation(engine::Quaternion::Euler(40, 0, 0));
  source->SetOrthographicSize(250);
  source->SetCullingMask(engine::Layers::Mask(engine::Layers::Default));

  auto* capture = engine::GameObject::Create("Capture")->AddComponent<engine::Camera>();
  capture->SetCullingMask(engine::Layers::Mask(engine::Layers::UI));
  capture->SetFarClipPlane(1000);
  capture->CopyView(*source);
  ExpectNear(capture->transform()->position(), {10, 20, -30});
  ExpectNear(capture->transform()->forward(), source->transform()->forward());
  EXPECT_FLOAT_EQ(capture->orthographicSize(), 250);
  EXPECT_EQ(capture->cullingMask(), engine::Layers::Mask(engine::Layers::UI));
  EXPECT_TRUE(capture->Sees(engine::Layers::UI));
  EXPECT_FALSE(capture->Sees(engine::Layers::Default));
}

// Layer numbers are fixed, and a mask has the bit of that number set: UI is 5, so its mask is 1 <<
// 5 = 32, and log2 of 32 leads back to 5.
TEST(Layers, NamesHaveFixedNumbersAndOneBitMasks) {
  test::GameHarness game({.registerScenes = false});
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Ground", 8}, Case{"OnGridUI", 9},
                        Case{"MapBlock", 10}, Case{"PetUI", 11}, Case{"TycoonReady", 12},
                        Case{"TycoonComplete", 13}}) {
    EXPECT_EQ(engine::Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(engine::Layers::LayerToName(c.layer), c.name);
    const int mask = engine::Layers::GetMask({c.name});
    EXPECT_EQ(mask, 1 << c.layer);
    EXPECT_EQ(static_cast<int>(std::log2(mask)), c.layer);
  }
  EXPECT_EQ(engine::Layers::GetMask({"UI", "Ground"}), (1 << 5) | (1 << 8));
  EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
  // An unknown name is logged and adds no bit, so the known names beside it still count.
  EXPECT_EQ(engine::Layers::GetMask({"Nope", "UI"}), 1 << 5);
  EXPECT_TRUE(game.Logged("Nope"));

  auto* model = engine::GameObject::Create("Pet");
  // The bone is a child of the model, which shows that SetLayerByName reaches down the hierarchy.
  // With an unknown name it returns false and leaves the layers as they were.
  auto* bone = engine::GameObject::Create("Bone", model->transform());
  EXPECT_TRUE(engine::Layers::SetLayerByName(model, "UI"));
  EXPECT_EQ(bone->layer(), engine::Layers::UI);
  EXPECT_FALSE(engine::Layers::SetLayerByName(model, "Nowhere"));
  EXPECT_EQ(model->layer(), engine::Layers::UI);
}

}  // namespace
