#pragma once
// The full-screen level-up overlay: the new level, the pet counts before and after, a back light
// that grows at the animation's "start" event. It ignores the close while it opens.
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
class Transform;
struct SkeletonEvent;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class UserLevelUp : public engine::Component {
 public:
  static constexpr const char* SkeletonModel = "UserLevelUp";

  engine::SkeletonAnimation* Sk_LevelUp = nullptr;
  engine::TextMesh* Text_Level = nullptr;
  engine::TextMesh* Text_PastValidPetCount = nullptr;
  engine::TextMesh* Text_NextValidPetCount = nullptr;
  engine::TextMesh* Text_GetReward = nullptr;
  engine::Transform* Tf_BackLight = nullptr;
  std::vector<engine::TextMesh*> EffectTexts;
  std::vector<engine::ui::PackedSprite*> EffectSprites;
  bool IsBlock = false;

  void Initialize(int ui_level);
  // Plays "end" and removes the overlay half of it plus 0.1 s later; ignored while opening.
  void End();
  void SetBottomLayerColor(float a);
  void Event(engine::TrackEntry& entry, const engine::SkeletonEvent& e);

  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  engine::Routine Run(bool opening);
  void Unsubscribe();
  static void BlockCamera(bool block);

  int eventListener_ = 0;
  bool closing_ = false;
};
