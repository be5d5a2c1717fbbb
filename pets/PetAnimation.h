#pragma once
// The model of one pet kind: its skeleton with the body clip on track 0 and the eye-blink overlay on
// track 1, the clips the game plays on pet bodies with completion callbacks and repeat counts, facing,
// depth offset, scale, colour, visibility, render layer, body skin and the bark sound. Every screen
// that shows a live pet drives it through this component.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "pets/PetCV.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class PetSkinEquipsVisualsComponent;

class PetAnimation : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Clips that stop the blink overlay; every other clip starts it.
  static bool IsBlinkOff(std::string_view anim_name);

  engine::Transform* Tf_wsahGameBubbleParent = nullptr;
  engine::Transform* Tf_headPoint = nullptr;
  engine::Transform* Tf_headFront = nullptr;
  engine::Transform* Tf_Mouse = nullptr;
  bool IsEyeblink = false;
  PETCATEGORY MyCategory = PETCATEGORY::BigDog;
  bool IsInit = false;
  engine::MeshRenderer* meshRenderer = nullptr;
  PetSkinEquipsVisualsComponent* visualTarget = nullptr;
  engine::SkeletonAnimation* MySkel = nullptr;
  engine::GameObject* Go_SpecialEffects = nullptr;
  bool IsForceOffSpecialEffect = false;
  bool IsCuteMotioning = false;

  void Awake() override;
  void OnDestroy() override;

  void Initialize(PETCATEGORY _catergory);
  void SetSkin(const std::string& skinName);
  // Facing right mirrors the skeleton (x scale -1); IsFlipRight answers "x scale above 0", so it is
  // false right after Flip(true). The feeding bowl is placed by that answer.
  void Flip(bool isRight);
  bool IsFlipRight() const;
  void SetAnimLayer(int level);

  void Stand();
  void Sit();
  void Walk();
  void Run();
  void Eat();
  void Sleep();
  void PlayCuteAnimation(Action callback);
  void SetAnimation(const std::string& anim_name, bool loop, Action callback);
  void SetAnimation(const std::string& anim_name, int repeatCount, Action callback);
  void ImmediatelyCancelAnimation(bool stopRoutines, Action callback);
  void SmoothCancelAnimation(const std::string& next_animation, bool next_anim_loop);

  void EyeBlink();
  void StopEyeBlink();
  void CheckEyeBlink(std::string_view anim_name);
  // Stops every timed routine of the model (callback waits, repeats, blinking). A cute clip cut short
  // this way no longer counts as playing, or every later one would be dropped.
  void StopAnimationRoutines();

  void Hide(bool state);
  void SetOffSpecialEffect();
  void ConvertToRealScale(float scaleRatio);
  void SetColor(engine::Color c);
  void TintBlack(engine::Color c);
  void SetModelLayer(const std::string& layer_name);
  void SetTimeScale(float f);

  // The template of a kind's model: the skeleton "Pet_NN" with its points, renderer and accessory
  // visuals, and for a few kinds their extra effects. `kind` must be 0..38.
  static engine::GameObject* Build(int kind);
  static std::string ModelName(int kind);

 private:
  engine::Routine CallbackWait(float seconds, Action callback);
  engine::Routine RepeatAnimation(std::string anim_name, int repeatCount, Action callback);
  engine::Routine Blink();
  void PlayLoop(const char* anim_name);

  engine::Event<>::Id barkListener_ = 0;
  bool listening_ = false;
};
