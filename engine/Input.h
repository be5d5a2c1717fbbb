#pragma once
// Touches, mouse, wheel and keys, read during a frame. Tests and front ends inject events before a
// frame; they take effect at that frame's input phase. With no touch the mouse drives taps, and the
// first touch also drives the mouse values.
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, KeypadEnter, Space, Backspace, Z, X, A, B, C, D, S, W };
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  // What the frame reads.
  std::vector<Touch> touches;
  Vec2 mousePosition;
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  float wheel = 0;
  std::set<KeyCode> keysHeld, keysDown, keysUp;
  // The back key's edge is latched per frame and handed to the first fixed step that follows,
  // so a press is seen exactly once by fixed-step readers whatever the frame rate.
  std::set<KeyCode> fixedLatch, fixedDown;
  bool multiTouchEnabled = true;

  // Injected for the next frame.
  struct MouseEvent {
    Vec2 position;
    int button;
    bool down;
  };
  std::vector<Touch> pendingTouches;
  std::vector<MouseEvent> pendingMouse;
  bool pendingMouseMove = false;
  Vec2 pendingMousePosition;
  float pendingWheel = 0;
  std::vector<std::pair<KeyCode, bool>> pendingKeys;

  void BeginFrame();
  void BeginFixedStep();
  void EndFixedStep();
};

struct Input {
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  // "Mouse ScrollWheel" is the wheel; other axes read 0.
  static float GetAxis(std::string_view axis);
  // Inside a fixed step this reads the latched edge; elsewhere the frame's edge.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Injection for the next frame.
  static void InjectTouch(int fingerId, Vec2 position, TouchPhase phase, Vec2 deltaPosition = {});
  static void InjectMouseButton(int button, bool down, Vec2 position);
  static void InjectMouseMove(Vec2 position);
  static void InjectWheel(float delta);
  static void InjectKey(KeyCode key, bool down);
};

}  // namespace engine
