#pragma once
// The all-cares-done popup of care mode: the pet, and the time until its next care cycle opens,
// counted down once a second. Offline it shows the not-connected message and counts nothing. At 0
// it closes itself; reopening the cycle is care mode's own countdown's job.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/PopupManager.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class PetAI;

class Popup_CompletePetAction : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_CompletePetAction";

  engine::Transform* Tf_PetParent = nullptr;
  engine::GameObject* Go_TimerObj = nullptr;
  engine::GameObject* Go_NotConnectMsg = nullptr;
  engine::Animator* Anim_Timer = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::Ref<PetAI> Target;

  void Initialize(PetAI* target);
  void Exit();
  void DieListener() override;
  // The wait counts from the pet's clock again on resume, shown at once.
  void OnApplicationPause(bool paused) override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine Countdown();
  engine::RoutineHandle countdown_;
};
