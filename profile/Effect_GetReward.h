#pragma once
// The reward reveal ("Prefabs/Effects/Effect_GetReward"): rewards slide in one after another on a
// dark backdrop; a tap shows them all, the next collects them (optionally flying each to the bar)
// and closes. It credits nothing: callers credit before they show it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shell/EffectListItem.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class Button;
}
}  // namespace engine
class EffectListObject;

class Effect_GetReward : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_GetReward";
  static constexpr float ItemSpacing = 250;

  std::vector<EffectListObject*> Objects;
  engine::ui::Button* BackBlock = nullptr;
  engine::TextMesh* Text_Ment = nullptr;
  engine::GameObject* Go_TapText = nullptr;
  bool IsAllOpenedItem = false;
  bool LastTouch = false;
  bool IsUselastFlyingEffect = false;
  engine::Ref<engine::GameObject> ParentBox;
  std::vector<EffectListItem> items;
  std::function<void()> DieCallback;
  float backAlpha = 0.7f;

  void Initialize(engine::GameObject* parentBox, std::vector<EffectListItem> items, bool isUselastFlyingEffect,
                  std::function<void()> dieCallback, float backAlpha, const std::string& ment);
  void Initialize(engine::GameObject* parentBox, EffectListItem item, bool isUselastFlyingEffect,
                  std::function<void()> dieCallback, float backAlpha, const std::string& ment);
  // A tap on the reveal (also what a back press counts as while it shows).
  void Touch();
  // No slot of the array is sliding.
  bool IsAnimAllStop() const;
  // Closes at once: the parent box goes too, and DieCallback runs once.
  void Die();

  void Start() override;
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  engine::Routine Opening(std::string ment);
  engine::Routine Closing();
  template <typename F>
  void ForEachMatchingSlot(F f) const;
  void ShowTapHint(bool shown);

  bool dead_ = false;
};
