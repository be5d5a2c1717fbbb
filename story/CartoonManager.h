#pragma once
// The opening cartoon of scene 1. First version: the scene is empty and moves on to its next scene a
// moment after it was started; the cartoon itself arrives with the story subsystem.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class CartoonManager : public engine::Component {
 public:
  static constexpr float PlaySeconds = 1.0f;

  static CartoonManager* Instance();

  // Plays the cartoon, then loads nextScene.
  void Initialize(engine::Color startColor, engine::Color endColor, int nextScene);
  int nextScene = 2;

  static void BuildScene();

 private:
  engine::Routine Play();
  static engine::Ref<CartoonManager> cache_;
};
