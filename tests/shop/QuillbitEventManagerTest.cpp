// The badge text of a running price event.
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "shop/QuillbitEventManager.h"
#include "tests/support/GameHarness.h"

namespace {

// Checks how an event's value becomes badge text: 0.3 reads as 30 percent off, 2.0 as a factor,
// and an event that has not started gives no text. Each case replaces the manager's event list
// with a single furniture event.
TEST(QuillbitEventManagerTest, TheValueTextShowsAFactorOrADiscountOfTheRunningEventOnly) {
  test::GameHarness game;
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  const struct {
    float value;
    bool running;
    const char* text;
  } cases[] = {{0.3f, true, "-30%"}, {0.25f, true, "-25%"}, {2.0f, true, "x2"}, {1.5f, true, "x1.5"}, {0.3f, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    QuillbitEvent event;
    event.type = QuillbitEventType::DiscountFurniture;
    event.value = c.value;
    event.StartDate = c.running ? engine::DateTime(2000, 1, 1) : engine::DateTime(2090, 1, 1);
    event.EndDate = engine::DateTime(2100, 1, 1);
    events->events = {event};
    EXPECT_EQ(events->GetEventValueText(QuillbitEventType::DiscountFurniture), c.text);
    // The list holds no quest event, so this type stays empty even while the furniture event runs.
    EXPECT_EQ(events->GetEventValueText(QuillbitEventType::DiscountQuest), "");
  }
}

}  // namespace
