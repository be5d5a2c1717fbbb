#pragma once
// A locked area of the house: the picture over it, the sign that shows for a moment when tapped, and
// the floor blockers that keep the area out of the walk grid until its quest is cleared.
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class SpriteRenderer;
}
}  // namespace engine

class MapBlockItem : public engine::Component {
 public:
  static constexpr float SignSeconds = 2.0f;
  static constexpr float UnlockFadeSeconds = 0.5f;

  // Counted from 1: the quest whose clearing opens the area.
  int OpenQuestNumber = 0;
  engine::GameObject* floorBlocks = nullptr;
  engine::ui::SpriteRenderer* blockItem = nullptr;
  std::vector<engine::TextMesh*> TMP;
  bool IsShowingText = false;

  void Start() override;
  void SetColor(engine::Color c);
  void SetOffFloorBlock();
  // The sign: fades in, holds and fades out over 2 s; a tap while it shows does nothing more.
  void ShowEffect();
  // The picture fades out with the decoration sound, then `callback` runs. Nothing without a picture.
  void SetOffAnimation(std::function<void()> callback);

 private:
  engine::Routine SignRoutine();
  engine::Routine UnlockRoutine(std::function<void()> callback);
  engine::RoutineHandle sign_;
};
