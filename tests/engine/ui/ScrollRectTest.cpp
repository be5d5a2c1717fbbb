/*
 * Checks how a ScrollRect turns viewport and content heights into a scroll range, and how a
 * normalised position, held within 0 to 1, moves the content object through it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(ScrollRect, NormalisedPositionRunsFromTheBottomToTheTopOfTheContent) {
  test::GameHarness game({.registerScenes = false});
  auto* view = engine::GameObject::Create("Chat")->AddComponent<engine::ui::ScrollRect>();
  view->SetViewportHeight(400);
  view->SetContentHeight(1000);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(view->content()->localPosition().y, 0);
  view->SetVerticalNormalizedPosition(0);  // scrolled to the newest line at the bottom
  // The range is 1000 - 400 = 600, so position 0 moves the content by 600.
  EXPECT_FLOAT_EQ(view->contentOffset(), 600);
  EXPECT_FLOAT_EQ(view->content()->localPosition().y, 600);
  view->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
  view->SetContentHeight(100);  // shorter than the view: nothing to scroll
  EXPECT_FLOAT_EQ(view->contentOffset(), 0);
}

}  // namespace
