#pragma once
// The game's own screen size, read by every layout rule. On screens narrower than 1.7 : 1 it is 95 %
// of the device's, so layouts anchored to the edges sit 2.5 % inside each edge.
#include "engine/Component.h"

class Screen : public engine::Component {
 public:
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96.0f;

  // Takes the device's values now (what the component does when its object is made).
  static void Measure();
  void Awake() override { Measure(); }
};
