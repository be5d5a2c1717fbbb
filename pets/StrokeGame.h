#pragma once
// Stroking in care mode: the player rubs the middle of the screen; frames in which the finger moved
// far enough fill the bar, over a lifted finger too, until strokeTime seconds of them have passed.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class PetAI;

class StrokeGame : public engine::Component {
 public:
  engine::Camera* UICam = nullptr;
  engine::GameObject* Go_Ment = nullptr;
  engine::GameObject* Go_Hand = nullptr;
  engine::GameObject* Go_Guide = nullptr;
  engine::ui::ProgressBar* PgBar = nullptr;
  int checkStartFrame = 2;
  float dragThreadHold = 0;
  engine::Ref<PetAI> CurrentPetAI;
  bool IsInput = false;
  bool ValidInput = false;
  float strokeTime = 1;
  float strokeTimeChecker = 0;
  engine::Vec2 pastTouchPoint;
  bool IsQuestMode = false;
  bool IsTutorial = false;
  bool IsGuideComplete = false;
  double GuideTimer = 0;

  void Initialize(bool questMode, PetAI* currentPet, bool isTutorial);
  void Update() override;
  void LateUpdate() override;

 private:
  // The finger in screen pixels from the UI camera's centre, whatever world units the camera uses.
  engine::Vec2 TouchPoint() const;
  engine::Vec3 TouchWorldPoint() const;
  void SetBar(float value);
};
