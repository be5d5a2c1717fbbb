#pragma once
// The persistent screen controller. This first version holds the reference resolution and the scale
// factors that fit layouts to the game's screen (`Screen`); the launch settings and scene loads come
// with the start-up road.
#include "engine/Component.h"
#include "engine/Math.h"

class ResolutionController : public engine::Component {
 public:
  // Layouts are designed for 1280 x 720 landscape: one UI unit is one pixel at that size.
  static constexpr engine::Vec2 ReferenceResolution{1280, 720};

  // The reference the scale factors measure against; (0, 0) at creation means the launch screen.
  static inline engine::Vec2 BaseRevision = ReferenceResolution;
  // The extra scale of the lobby panels that UIScaler fits.
  static inline float MainUIScaleRate = 0.85f;

  // H / BaseRevision.y, W / BaseRevision.x, and the aspect ratio against the reference's.
  static float Scale();
  static float XScale();
  static float ScaleToRate();
  static float ReverseScaleToRate();
  // W / H of the game's screen.
  static float ScreenRatio();

  void Awake() override;
};
