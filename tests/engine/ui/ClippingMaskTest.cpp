/*
 * Checks the round hole of a clipping mask: where it is placed, how large it is in the world and
 * which points it uncovers.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/ClippingMask.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(ClippingMask, TheHoleFollowsItsTargetsXYAndUncoversOnlyInsideItsRadius) {
  test::GameHarness game({.registerScenes = false});
  auto* big = engine::GameObject::Create("Big")->AddComponent<engine::ui::ClippingMask>(150.0f);
  big->transform()->SetPosition({0, 0, -300});
  big->transform()->SetLocalScale({2, 2, 1});
  auto* customer = engine::GameObject::Create("Customer");
  customer->transform()->SetPosition({200, -100, 40});

  big->PlaceAt(*customer->transform());
  // x and y come from the customer, while z stays the mask's own -300.
  EXPECT_EQ(big->transform()->position(), (engine::Vec3{200, -100, -300}));
  EXPECT_FLOAT_EQ(big->WorldRadius(), 300);
  // The radius is 150 * 2 = 300. From the centre at y = -100, y = 199 is 299 away and y = 201 is
  // 301 away.
  EXPECT_TRUE(big->Uncovers({200, 199}));
  EXPECT_FALSE(big->Uncovers({200, 201}));
  EXPECT_FALSE(big->Uncovers({0, 300}));

  // A closed mask hides nothing.
  big->gameObject()->SetActive(false);
  EXPECT_FALSE(big->IsOpen());
  EXPECT_TRUE(big->Uncovers({0, 300}));
}

}  // namespace
