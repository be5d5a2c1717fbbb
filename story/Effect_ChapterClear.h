#pragma once
// The chapter-clear celebration: the screen darkens, the celebration plays in the player's language
// with fireworks and the clear music, and once it signals its end the screen brightens and the
// effect removes itself.
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
namespace ui {
class Button;
}
}  // namespace engine

class Effect_ChapterClear : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_ChapterClear";
  static constexpr const char* SkeletonModel = "Effect_ChapterClear";
  static constexpr float BackAlpha = 0.7f;
  static constexpr float FadeSeconds = 0.5f;

  engine::SkeletonAnimation* Sk_Effect = nullptr;
  engine::ui::Button* BackBlock = nullptr;
  bool IsDisappearStart = false;

  void Play();
  void OnDestroy() override;
  static engine::GameObject* Build();

 private:
  engine::Routine Celebrate();
  void SetBack(float alpha);
  void SetLanguageSkin();
  engine::Event<engine::TrackEntry&, const engine::SkeletonEvent&>::Id eventListener_ = 0;
  bool listening_ = false;
};
