#pragma once
// The tap indicator: a pointing hand over a target, optionally over a dimmed backdrop that blocks
// touches, leading the player to the tycoon button. One lives on across scene loads; a later copy
// removes itself.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class SpriteRenderer;
}
}  // namespace engine

class TycoonGameInduceEffect : public engine::Component {
 public:
  static constexpr float BackAlpha = 0.5f;
  static constexpr float BackFadeSeconds = 0.2f;

  engine::GameObject* Go_Items = nullptr;
  engine::ui::SpriteRenderer* FadeBack = nullptr;
  engine::GameObject* block = nullptr;
  engine::GameObject* Go_Indicator = nullptr;
  engine::GameObject* Go_IndicatorBtn = nullptr;
  std::function<void()> TouchCallback;
  bool DoCheckNotBlockMode = false;
  bool IsTouch = false;

  // Made once with the loading scene's long-lived objects, under `keeper` (a root of its own
  // kept across loads when none).
  static TycoonGameInduceEffect* Create(engine::Transform* keeper = nullptr);

  void Start() override;
  void Update() override;
  const engine::HandlerTable& Handlers() const override;

  void Show(engine::Vec3 indicatorPos, bool _forceBlock, std::function<void()> touchCallback, bool isAnimatedToBlackBack);
  // The hand's own button; only a blocking indicator reacts.
  void Touch();

 private:
  engine::Routine ShowRoutine(engine::Vec3 indicatorPos, bool forceBlock, bool animatedBack);
  void ShowHand(engine::Vec3 indicatorPos, bool forceBlock);
};
