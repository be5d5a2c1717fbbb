/*
 * Feeds scripted pointer events to app::PointerTouches and checks what the game then reads through
 * engine::Input. Each simulated frame passes its events in, calls Flush and steps the game, where
 * a TouchLog component records the touches and mouse edges. One test compares the phases of whole
 * event sequences, the other the positions and deltas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PointerTouches.h"
#include "engine/GameObject.h"
#include "tests/app/TouchLog.h"
#include "tests/support/GameHarness.h"

namespace {

// The coordinates default to zero, so a cancel can be written as {'C'} with no point.
struct Event {
  char kind;  // P press, M move, R release, C cancel
  float x = 0, y = 0;
};

void Feed(app::PointerTouches& pointer, const Event& event) {
  switch (event.kind) {
    case 'P': pointer.Press({event.x, event.y}); break;
    case 'M': pointer.Move({event.x, event.y}); break;
    case 'R': pointer.Release({event.x, event.y}); break;
    default: pointer.Cancel(); break;
  }
}

TEST(PointerTouches, HandsTheGameOnePhasePerFrameInOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<Event>> frames;  // events arriving before each frame
    std::string phases;
  };
  // Several moves in one frame merge into one M, and a held touch without a move gives S. A frame
  // shows one phase at most, so two clicks in one frame take four frames, B|E|B|E; the empty
  // frames at the end of a case let such a backlog drain.
  const Case cases[] = {
      {"drag", {{{'P', 10, 10}}, {{'M', 12, 10}}, {{'M', 14, 10}, {'M', 20, 15}}, {}, {{'R', 20, 15}}, {}},
       "B|M|M|S|E|-"},
      {"click inside one frame", {{{'P', 5, 5}, {'R', 5, 5}}, {}, {}}, "B|E|-"},
      {"two clicks inside one frame", {{{'P', 5, 5}, {'R', 5, 5}, {'P', 6, 6}, {'R', 6, 6}}, {}, {}, {}, {}},
       "B|E|B|E|-"},
      {"moves with no button are no touch", {{{'M', 1, 1}}, {{'M', 2, 2}}}, "-|-"},
      {"release with no press", {{{'R', 1, 1}}, {}}, "-|-"},
      {"press, drag and release in one frame", {{{'P', 0, 0}, {'M', 3, 4}, {'R', 6, 8}}, {}, {}}, "B|E|-"},
      {"a move to the same point stays stationary", {{{'P', 3, 3}}, {{'M', 3, 3}}, {{'R', 3, 3}}}, "B|S|E"},
      {"cancel", {{{'P', 1, 1}}, {{'C'}}, {{'R', 1, 1}}}, "B|C|-"},
  };
  for (const Case& c : cases) {
    // A new game, log and pointer for each case keep a held touch or queued phase from reaching
    // the next one.
    test::GameHarness game{{.registerScenes = false}};
    auto* log = engine::GameObject::Create("Log")->AddComponent<apptest::TouchLog>();
    app::PointerTouches pointer;
    for (const auto& frame : c.frames) {
      for (const Event& event : frame) Feed(pointer, event);
      // Flush comes before Step because the log reads the input during the step.
      pointer.Flush();
      game.Step();
    }
    EXPECT_EQ(log->Phases(), c.phases) << c.name;
  }
}

TEST(PointerTouches, PositionsDeltasAndMouseFollowTheFinger) {
  test::GameHarness game{{.registerScenes = false}};
  auto* log = engine::GameObject::Create("Log")->AddComponent<apptest::TouchLog>();
  app::PointerTouches pointer;
  const auto frame = [&](std::vector<Event> events) {
    for (const Event& event : events) Feed(pointer, event);
    pointer.Flush();
    game.Step();
  };
  // With no button held, a move still sets the mouse position but makes no touch, hence the
  // leading "-" in the phases.
  frame({{'M', 50, 60}});
  EXPECT_EQ(engine::Input::mousePosition().x, 50);
  frame({{'P', 100, 200}});
  frame({{'M', 110, 205}, {'M', 130, 190}});
  // The end's delta runs from the last point the game saw, (130, 190), to (140, 180), giving (10,
  // -10); the move to (131, 191) in the same frame is not reported separately.
  frame({{'M', 131, 191}, {'R', 140, 180}});
  ASSERT_EQ(log->Phases(), "-|B|M|E");
  const auto& moved = log->frames[2][0];
  EXPECT_EQ(moved.position.x, 130);
  EXPECT_EQ(moved.position.y, 190);
  EXPECT_EQ(moved.delta.x, 30);
  EXPECT_EQ(moved.delta.y, -10);
  const auto& ended = log->frames[3][0];
  EXPECT_EQ(ended.position.x, 140);
  EXPECT_EQ(ended.delta.x, 10);
  EXPECT_EQ(ended.delta.y, -10);
  EXPECT_EQ(log->mouseDown, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(log->mouseUp, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(pointer.held());
}

}  // namespace
