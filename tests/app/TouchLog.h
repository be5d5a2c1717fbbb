#pragma once
// What the game saw of the pointer, frame by frame: each frame's touches and mouse edges, the back
// key, the wheel, and the pause and quit hooks.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

namespace apptest {

struct TouchLog : engine::Component {
  struct Seen {
    engine::TouchPhase phase;
    engine::Vec2 position, delta;
  };
  std::vector<std::vector<Seen>> frames;  // touches per frame
  std::vector<bool> mouseDown, mouseUp;
  int backPresses = 0;
  float wheel = 0;
  std::vector<bool> pauses;
  int quits = 0;

  void Update() override {
    std::vector<Seen> seen;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      seen.push_back({touch.phase, touch.position, touch.deltaPosition});
    }
    frames.push_back(seen);
    mouseDown.push_back(engine::Input::GetMouseButtonDown(0));
    mouseUp.push_back(engine::Input::GetMouseButtonUp(0));
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++backPresses;
    wheel += engine::Input::GetAxis("Mouse ScrollWheel");
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }

  // The phases of every frame, e.g. "B|M|S|E|-" (- for a frame without a touch).
  std::string Phases() const {
    std::string out;
    for (const auto& frame : frames) {
      if (!out.empty()) out += '|';
      if (frame.empty()) out += '-';
      for (const Seen& s : frame) out += "BMSEC"[static_cast<int>(s.phase)];
    }
    return out;
  }
};

}  // namespace apptest
