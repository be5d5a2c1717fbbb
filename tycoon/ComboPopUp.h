#pragma once
// What the combo pop-up of a stage and the combo bonus pop-up of the result screen share: the scale
// and punch they open with, the wait and fade that close them, and the rise while they fade.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ComboPopUp : public engine::Component {
 public:
  engine::Transform* scaler = nullptr;
  engine::ParticleSystem* backEffect = nullptr;
  // Set once when the object is made: later plays of the same object rise less.
  float moveSpeed = 300;
  bool IsPlay = false;
  bool IsFadeOut = false;

  void FixedUpdate() override;

 protected:
  // Marks it playing, shows the scaler and starts the particles.
  void Begin();
  // Scale from 0 to 1 with a punch; then the fade, with afterWait run before it fades.
  void Open(std::function<void()> afterWait);
  virtual void SetAlpha(float alpha) = 0;

 private:
  engine::Routine Fade(float time, std::function<void()> afterWait);
};
