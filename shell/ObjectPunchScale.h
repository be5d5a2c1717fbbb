#pragma once
// A punch-scale bounce on an object, once or over and over.
#include "engine/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

enum class PunchScaleType : int { One = 0, Endless = 1 };

class ObjectPunchScale : public engine::Component {
 public:
  engine::Transform* Target = nullptr;
  bool IsAutoStart = false;
  bool IsInnerScalePunch = true;
  PunchScaleType playType = PunchScaleType::One;
  float defaultSize = 0.2f;
  float defaultDuration = 0.2f;
  int defaultVibrato = 5;
  float defaultElasticty = 2;
  float repeatWaitTime = 2;
  engine::Ease easeType = engine::Ease::Linear;
  bool Wait = false;

  void Play();
  // Ignored while a punch runs; an Endless punch plays again repeatWaitTime after it ends.
  void Play(float duration);

  void Start() override;
  void OnDisable() override;
  const engine::HandlerTable& Handlers() const override;
};
