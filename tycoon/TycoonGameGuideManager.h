#pragma once
// The pointing hand of the early stages: the stations ask for it by station kind and index, and the
// chapter scene's description says which spot answers to which.
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "tycoon/TycoonObjectType.h"

struct TycoonSceneParts;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct GuideTargetObject {
  TycoonObjectType type = TycoonObjectType::None;
  int index = 0;
  engine::Transform* target = nullptr;
};

class TycoonGameGuideManager : public engine::Component {
 public:
  engine::GameObject* guideObject = nullptr;
  std::vector<GuideTargetObject> guideTargets;
  bool IsOn = false;

  // Once, by the session's set-up: sizes the hand for the screen and hides it.
  void Initialize();
  // Shows the hand on the first matching spot; it stays there until GuideOff.
  void GuideOn(TycoonObjectType type, int index);
  void GuideOff();

  // The scene part "guide": the hand and the guided spots.
  static void GuidePart(const engine::OrderedJson& value, TycoonSceneParts& scene);
};
