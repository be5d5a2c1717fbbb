#pragma once
// Fits a particle effect to the screen scale; an auto-dying one hides at start and 1 s after each
// activation.
#include "engine/Component.h"

class ParticleScaler : public engine::Component {
 public:
  bool useDefualtScale = false;
  bool useSettingPosition = false;
  bool isAutoDie = false;

  void SetOff();

  void Start() override;
  void OnEnable() override;
  const engine::HandlerTable& Handlers() const override;
};
