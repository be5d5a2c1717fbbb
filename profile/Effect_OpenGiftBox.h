#pragma once
// The gift box that opens before a reveal ("Prefabs/Effects/Effect_OpenGiftBox"). Its callback, at
// the lid's "open" event, makes the reveal with the box as its parent, so closing the reveal removes
// the box too.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

class Effect_OpenGiftBox : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_OpenGiftBox";
  static constexpr const char* SkeletonModel = "Effect_OpenGiftBox";
  static constexpr float BackAlpha = 0.7f;

  engine::SkeletonAnimation* Sk_Effect = nullptr;
  engine::Transform* Tf_Start = nullptr;
  engine::Transform* Tf_End = nullptr;
  engine::ui::Button* BackBlock = nullptr;
  bool IsTouchValid = false;
  bool IsDisappearStart = false;
  std::function<void()> OpenItemCallback;

  void Play(engine::Vec3 startPos, std::function<void()> openItemCallback);
  // Counts only once the lid is fully open.
  void Touch();

  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  engine::Routine Box();
  void Unsubscribe();

  int eventListener_ = 0;
  int completeListener_ = 0;
};
