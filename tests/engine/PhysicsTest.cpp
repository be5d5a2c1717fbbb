/*
 * Checks the engine's ray and sphere queries by building small scenes of boxes and spheres and
 * comparing what gets hit with distances worked out by hand. The tests open a GameHarness first
 * and then add colliders through two helpers, which name, place and layer an object before sizing
 * its collider. Many ray checks go through a third helper that reduces the result to the hit
 * object's name or "miss"; the others read the hit record directly. Expected values follow from
 * positions, sizes and creation order, so changing one number in a scene usually moves several
 * expectations.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SphereCollider.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Layers;
using engine::Ray;
using engine::Vec3;

// The size is the full edge length centred on the position: size 4 at x = 10 spans 8 to 12. A zero
// on one axis gives a flat plate that rays can still hit.
engine::BoxCollider* Box(const char* name, Vec3 position, Vec3 size, int layer = Layers::Default) {
  auto* object = engine::GameObject::Create(name);
  object->transform()->SetPosition(position);
  object->SetLayer(layer);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  return box;
}

engine::SphereCollider* Sphere(const char* name, Vec3 position, float radius, int layer = Layers::Default) {
  auto* object = engine::GameObject::Create(name);
  object->transform()->SetPosition(position);
  object->SetLayer(layer);
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  return sphere;
}

// A miss comes back as the text "miss", so no test object may carry that name.
std::string HitName(const Ray& ray, float maxDistance = engine::Physics::kInfinity, int mask = Layers::kEverything) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, maxDistance, mask)) return "miss";
  return hit.gameObject()->name();
}

// Starts at z = -100 and runs along +z, so a surface at z is met at distance z + 100.
const Ray kForward{{0, 0, -100}, {0, 0, 1}};

TEST(Physics, TheNearerOfTwoHitsWinsWhicheverWasMadeFirst) {
  for (bool sphereFirst : {false, true}) {
    // Built anew in each pass: the count of exactly two hits below relies on the previous pass's
    // colliders being gone.
    test::GameHarness game({.registerScenes = false});
    SCOPED_TRACE(sphereFirst ? "sphere made first" : "box made first");
    if (sphereFirst) Sphere("Near", {0, 0, -10}, 5);
    Box("Far", {0, 0, 20}, {50, 50, 1});
    if (!sphereFirst) Sphere("Near", {0, 0, -10}, 5);

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    // The sphere's front lies at -10 - 5 = -15, which is 85 from the start at -100.
    EXPECT_NEAR(hit.distance, 85, 1e-3);
    EXPECT_NEAR(hit.point.z, -15, 1e-3);
    const auto all = engine::Physics::RaycastAll(kForward);
    ASSERT_EQ(all.size(), 2u);
    // RaycastAll returns hits nearest first; the size assertion above keeps these indexes in
    // range.
    EXPECT_EQ(all[0].gameObject()->name(), "Near");
    EXPECT_EQ(all[1].gameObject()->name(), "Far");
  }
}

TEST(Physics, DisabledInactiveMaskedAndOutOfReachCollidersAreNeverHit) {
  test::GameHarness game({.registerScenes = false});
  auto* near = Box("Near", {0, 0, -50}, {10, 10, 0}, Layers::UI);
  Box("Far", {0, 0, 50}, {10, 10, 0}, Layers::Ground);

  EXPECT_EQ(HitName(kForward), "Near");
  EXPECT_EQ(HitName(kForward, 1000, Layers::Mask(Layers::Ground)), "Far");
  EXPECT_EQ(HitName(kForward, 1000, Layers::GetMask({"MapBlock", "PetUI"})), "miss");
  // The reach is inclusive: the far box is exactly 150 away.
  EXPECT_EQ(HitName(kForward, 150, Layers::Mask(Layers::Ground)), "Far");
  // The same box at distance 150 is now 0.1 beyond the reach.
  EXPECT_EQ(HitName(kForward, 149.9f, Layers::Mask(Layers::Ground)), "miss");

  near->SetEnabled(false);
  EXPECT_EQ(HitName(kForward), "Far");
  near->SetEnabled(true);
  // Switching off the whole object must hide its collider just as disabling the component did.
  near->gameObject()->SetActive(false);
  EXPECT_EQ(HitName(kForward), "Far");
  near->gameObject()->SetActive(true);
  EXPECT_EQ(HitName(kForward), "Near");

  engine::RaycastHit hit;
  hit.distance = 7;
  EXPECT_FALSE(engine::Physics::Raycast(Ray({0, 0, -100}, {0, 1, 0}), hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(hit.layer(), -1);
}

TEST(Physics, EqualDistancesGoToTheSmallerZThenToTheLaterMadeCollider) {
  test::GameHarness game({.registerScenes = false});
  // Two boxes whose front faces coincide at z = -5; the one centred nearer the camera wins.
  Box("Thick", {0, 0, 5}, {10, 10, 20});
  // Thick's front is 5 - 20 / 2 = -5, so both boxes are met at distance 95.
  Box("Thin", {0, 0, -5}, {10, 10, 0});
  EXPECT_EQ(HitName(kForward), "Thin");

  // The first harness is still alive here, yet its boxes must not take part: Thin at distance 95
  // would otherwise beat both new boxes at 100.
  test::GameHarness other({.registerScenes = false});
  Box("Under", {0, 0, 0}, {10, 10, 0});
  Box("Over", {0, 0, 0}, {10, 10, 0});
  EXPECT_EQ(HitName(kForward), "Over");
  EXPECT_EQ(engine::Physics::RaycastAll(kForward)[0].gameObject()->name(), "Over");
}

TEST(Physics, BoxesTurnAndScaleWithTheirTransform) {
  test::GameHarness game({.registerScenes = false});
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 3, 1});
  auto* box = Box("Sign", {0, 0, 0}, {10, 10, 0});
  // Shifts the box off its pivot to local x 0..10, so that scaling and turning about the parent's
  // origin give lopsided, checkable extents.
  box->SetCenter({5, 0, 0});
  box->transform()->SetParent(parent->transform(), false);
  // Local x 0..10 scaled by 2: world x 0..20; local y -5..5 scaled by 3: world y -15..15.
  EXPECT_EQ(HitName(Ray({19, 14, -10}, {0, 0, 1})), "Sign");
  EXPECT_EQ(HitName(Ray({21, 0, -10}, {0, 0, 1})), "miss");
  EXPECT_EQ(HitName(Ray({-1, 0, -10}, {0, 0, 1})), "miss");

  // Turned a quarter about z: the long side is now along y.
  parent->transform()->SetLocalRotation(engine::Quaternion::AngleAxisZ(90));
  // The box now covers y 0..20 and x -15..15, so 19 is inside along y but outside along x.
  EXPECT_EQ(HitName(Ray({0, 19, -10}, {0, 0, 1})), "Sign");
  EXPECT_EQ(HitName(Ray({19, 0, -10}, {0, 0, 1})), "miss");

  // A widget scaled to nothing (opening animations start at 0) cannot be hit.
  parent->transform()->SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitName(Ray({0, 0, -10}, {0, 0, 1})), "miss");
}

TEST(Physics, RaysStartingInsideOrPointingAwayMiss) {
  test::GameHarness game({.registerScenes = false});
  Box("Room", {0, 0, 0}, {10, 10, 10});
  Sphere("Ball", {100, 0, 0}, 5);
  // The ray leaves through the far face, but a start inside the collider does not count as a hit.
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "miss");
  EXPECT_EQ(HitName(Ray({100, 0, 0}, {0, 0, 1})), "miss");
  EXPECT_EQ(HitName(Ray({0, 0, -20}, {0, 0, -1})), "miss");
  EXPECT_EQ(HitName(Ray({100, 0, -20}, {0, 0, -1})), "miss");
  // Same start as the miss above with the direction reversed, which shows that the ball can be hit
  // from there.
  EXPECT_EQ(HitName(Ray({100, 0, -20}, {0, 0, 1})), "Ball");
}

TEST(Physics, DownwardProbeReportsTheLayerAndTagOfWhatLiesBelow) {
  test::GameHarness game({.registerScenes = false});
  auto* block = Box("Block", {40, 0, 0}, {20, 2, 20}, Layers::MapBlock);
  block->gameObject()->SetTag("Locked");
  Box("Floor", {0, -1, 0}, {1000, 0, 1000}, Layers::Ground);
  const int mask = Layers::GetMask({"MapBlock", "Ground"});

  engine::RaycastHit hit;
  const Vec3 centre{40, 0, 0};
  // The block's top is at y = 1, 199 below the start; the floor at y = -1 is 201 away, beyond the
  // reach of 200.
  ASSERT_TRUE(engine::Physics::Raycast(centre + Vec3{0, 200, 0}, {0, -1, 0}, hit, 200, mask));
  EXPECT_EQ(hit.layer(), Layers::MapBlock);
  EXPECT_EQ(hit.tag(), "Locked");
  EXPECT_EQ(hit.transform(), block->transform());
  // At x = -40 the ray passes clear of the block, which spans x 30..50, and a reach of 202 takes
  // in the floor at 201.
  ASSERT_TRUE(engine::Physics::Raycast(Vec3{-40, 200, 0}, {0, -1, 0}, hit, 202, mask));
  EXPECT_EQ(hit.layer(), Layers::Ground);
  EXPECT_EQ(hit.tag(), "Untagged");
}

TEST(Physics, SphereOverlapsFindCollidersOfTheMaskWithinTheRadius) {
  test::GameHarness game({.registerScenes = false});
  auto* box = Box("Box", {10, 0, 0}, {4, 4, 4}, Layers::MapBlock);
  // The ball's nearest point to the origin is 11 - 2 = 9 away, against 8 for the box.
  auto* ball = Sphere("Ball", {0, 11, 0}, 2, Layers::PetUI);
  const int both = Layers::GetMask({"MapBlock", "PetUI"});

  EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 7.9f, both));
  EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 8.0f, both));  // touches the box's face at x = 8
  EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 8.0f, Layers::Mask(Layers::PetUI)));
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 8.0f, both), std::vector<engine::Collider*>{box});
  // The vectors compare element by element, so the order, box before ball, is checked too.
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 9.0f, both),
            (std::vector<engine::Collider*>{box, ball}));
  // Off the box's corner (12, 2, 2) by (1, 3, 3): sqrt(19) = 4.36.
  EXPECT_FALSE(engine::Physics::CheckSphere({13, 5, 5}, 4.3f, Layers::Mask(Layers::MapBlock)));
  // 4.3 squared is 18.49 and 4.4 squared is 19.36, on either side of 19.
  EXPECT_TRUE(engine::Physics::CheckSphere({13, 5, 5}, 4.4f, Layers::Mask(Layers::MapBlock)));
  ball->SetEnabled(false);
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 9.0f, both), std::vector<engine::Collider*>{box});
}

TEST(Physics, OneColliderCanBeAskedAloneWhateverItsLayer) {
  test::GameHarness game({.registerScenes = false});
  auto* front = Box("Front", {0, 0, -50}, {10, 10, 0}, Layers::UI);
  auto* target = Box("Target", {0, 0, 0}, {10, 10, 0}, Layers::UI);
  (void)front;
  engine::RaycastHit hit;
  // Asks this collider alone, so Front, nearer at distance 50 and on the same layer, does not
  // block it.
  ASSERT_TRUE(target->Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, target);
  EXPECT_NEAR(hit.distance, 100, 1e-3);
  EXPECT_FALSE(target->Raycast(kForward, hit, 99));
  EXPECT_FALSE(target->Raycast(Ray({20, 0, -100}, {0, 0, 1}), hit));
}

}  // namespace
