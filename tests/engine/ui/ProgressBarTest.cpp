/*
 * Checks how a fill value becomes the drawn rectangle. The rectangle shrinks and its centre moves
 * along, so that one edge stays in place.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/ProgressBar.h"
#include "tests/support/GameHarness.h"

namespace {

// The bar is 200 wide around x = 100, so its left edge is at 0. At 0.25 it is 50 wide with its
// centre at 25. Values outside 0 to 1 are clamped, and NaN reads as 0.
TEST(ProgressBar, ValueIsClampedAndTheFilledPartGrowsFromTheLeftEdge) {
  test::GameHarness game({.registerScenes = false});
  auto* object = engine::GameObject::Create("PgBar");
  object->transform()->SetPosition({100, 50, -10});
  auto* bar = object->AddComponent<engine::ui::ProgressBar>(engine::Vec2{200, 20});

  struct Case {
    float set, read, centreX, width;
  };
  for (const Case& c : {Case{0.25f, 0.25f, 25, 50}, Case{1, 1, 100, 200}, Case{1.5f, 1, 100, 200},
                        Case{-2, 0, 0, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}}) {
    bar->SetValue(c.set);
    EXPECT_EQ(bar->value(), c.read) << c.set;
    EXPECT_FLOAT_EQ(bar->DrawPosition().x, c.centreX) << c.set;
    EXPECT_FLOAT_EQ(bar->DrawSize().x, c.width) << c.set;
    EXPECT_EQ(bar->DrawVisible(), c.read > 0);
  }
  EXPECT_TRUE(bar->IsShown());  // shown even while empty
  bar->SetAlpha(0);
  EXPECT_FALSE(bar->IsShown());
  bar->SetAlpha(1);
  bar->Hide(true);
  EXPECT_FALSE(bar->IsShown());
  bar->Hide(false);
  object->SetActive(false);
  EXPECT_FALSE(bar->IsShown());
}

TEST(CanvasImage, FillAmountShrinksHorizontalAndVerticalFillsAndIsKeptForRadialOnes) {
  test::GameHarness game({.registerScenes = false});
  auto* image = engine::GameObject::Create("Timer")->AddComponent<engine::ui::CanvasImage>(
      "circle", engine::Vec2{100, 40});
  image->SetFillAmount(0.1f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.1f);
  EXPECT_EQ(image->DrawSize(), (engine::Vec2{100, 40}));  // radial by default

  image->SetFillMethod(engine::ui::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  EXPECT_FLOAT_EQ(image->DrawSize().x, 50);
  EXPECT_FLOAT_EQ(image->DrawPosition().x, -25);
  // The amount of 0.5 carries over to the new method. The bottom edge stays at -20, so a height of
  // 20 puts the centre at -10.
  image->SetFillMethod(engine::ui::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(image->DrawSize().y, 20);
  EXPECT_FLOAT_EQ(image->DrawPosition().y, -10);

  image->SetFillAmount(3);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  // An empty fill is not drawn.
  image->SetFillAmount(0);
  EXPECT_FALSE(image->DrawVisible());
}

}  // namespace
