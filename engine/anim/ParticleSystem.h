#pragma once
// Particle systems as recorded state (nothing is simulated): the main module's start size, speed and
// 3D sizes, velocity over lifetime, play/stop/pause. A non-looping system stops by itself once its
// duration of game time has passed; Play and Stop reach child systems too unless told otherwise.
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // A value that may be a constant, a curve, or a random range between two of them.
  struct MinMaxCurve {
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };
    Mode mode = Mode::Constant;
    float constant = 1;
    float constantMin = 1;
    float constantMax = 1;
    float curveMultiplier = 1;

    static MinMaxCurve Of(float value) { return {Mode::Constant, value, value, value, 1}; }
    static MinMaxCurve Range(float min, float max) { return {Mode::TwoConstants, max, min, max, 1}; }
    // The same value with every constant scaled by `s` (resolution and scale fitting).
    MinMaxCurve Scaled(float s) const { return {mode, constant * s, constantMin * s, constantMax * s, curveMultiplier * s}; }
  };
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startSize;
    bool startSize3D = false;
    MinMaxCurve startSizeX, startSizeY, startSizeZ;
    MinMaxCurve startSpeed = MinMaxCurve::Of(5);
    MinMaxCurve startLifetime = MinMaxCurve::Of(5);
  };
  struct VelocityOverLifetime {
    bool enabled = false;
    MinMaxCurve x = MinMaxCurve::Of(0), y = MinMaxCurve::Of(0), z = MinMaxCurve::Of(0);
  };

  MainModule main;
  VelocityOverLifetime velocityOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !isPlaying() && !paused_; }
  bool isEmitting() const { return isPlaying(); }
  // Game seconds played since the last Play (paused time not counted).
  float time() const;
  int playCount() const { return playCount_; }
  int particleCount() const { return isPlaying() ? 1 : 0; }

 private:
  template <typename Action>
  void ForTree(bool withChildren, Action action);

  double startedAt_ = 0;
  float playedBeforePause_ = 0;
  int playCount_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
