/*
 * Shows a single hand over a station while the player's progress still calls for help. GuidePart
 * builds the hand and the list of spots from the scene description, Initialize then scales and
 * hides the hand, and GuideOn and GuideOff place and toggle it. IsOn lets one request hold the
 * hand at a time: while it shows, further requests are ignored until GuideOff.
 */
#include "tycoon/TycoonGameGuideManager.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"

namespace {
constexpr float kWideRatio = 1.4f;
constexpr float kWideHandScale = 0.8f;
constexpr float kHandInFront = 5;
// A second window of stages where the guide comes back.
constexpr int kLaterGuideFirst = 35;
constexpr int kLaterGuideLast = 40;

bool GuidedProgress() {
  if (StaticSetting::IsEnterLiveOpsToGame) return true;
  const int stage = UserManager::CurStageIndex();
  // The limit is one below GuideMaxStage because the index counts from 0: a value of 10 would
  // cover indices 0 to 8. The later window includes both of its ends.
  return stage < TycoonCV::GuideMaxStage - 1 || (stage >= kLaterGuideFirst && stage <= kLaterGuideLast);
}
}  // namespace

void TycoonGameGuideManager::Initialize() {
  if (!guideObject) {
    engine::Log::Warning("TycoonGameGuideManager: the scene has no guide hand (\"guide\"); no guide is shown");
    return;
  }
  const bool wide = ResolutionController::ScreenRatio() > kWideRatio;
  const float factor = ResolutionController::XScale() * (wide ? kWideHandScale : 1.0f);
  engine::Transform* hand = guideObject->transform();
  const engine::Vec3 scale = hand->localScale();
  // Multiplies the scale the hand already has, so a second call would size it again. On a wide
  // screen an XScale of 1.5 gives a factor of 1.2.
  hand->SetLocalScale(engine::Vec3{scale.x * factor, scale.y * factor, scale.z * factor});
  guideObject->SetActive(false);
}

void TycoonGameGuideManager::GuideOn(TycoonObjectType type, int index) {
  if (!guideObject || !GuidedProgress() || IsOn) return;
  for (const GuideTargetObject& spot : guideTargets) {
    if (spot.type != type || spot.index != index || !spot.target) continue;
    const engine::Vec3 at = spot.target->position();
    const engine::Camera* camera = engine::Camera::main();
    // The depth comes from the camera and not from the spot: a camera at z -10 puts the hand at
    // -5.
    const float z = (camera ? camera->transform()->position().z : 0) + kHandInFront;
    guideObject->SetActive(true);
    guideObject->transform()->SetPosition({at.x, at.y, z});
    IsOn = true;
    return;
  }
}

void TycoonGameGuideManager::GuideOff() {
  if (!IsOn) return;
  IsOn = false;
  if (guideObject) guideObject->SetActive(false);
}

void TycoonGameGuideManager::GuidePart(const engine::OrderedJson& value, TycoonSceneParts& scene) {
  using namespace tycoon_scene;
  TycoonGameGuideManager* guide = scene.guideManager;
  if (!guide) return;
  const engine::OrderedJson& hand = Member(value, "hand");
  if (hand.is_object()) {
    engine::ui::PackedSprite* sprite = Sprite("guideObject", guide->transform(), hand, "guide_hand", {90, 90});
    sprite->transform()->SetLocalScale(ReadFloat(hand, "scale", 1));
    guide->guideObject = sprite->gameObject();
  } else {
    engine::Log::Warning(scene.path + ": \"guide\" has no \"hand\"; no guide is shown");
  }
  const engine::OrderedJson& targets = Member(value, "targets");
  if (!targets.is_array()) return;
  for (const engine::OrderedJson& entry : targets) {
    const auto type = ParseTycoonObjectType(ReadString(entry, "type", ""));
    if (!type) {
      engine::Log::Warning(scene.path + ": a guide target names no station kind ('" + ReadString(entry, "type", "") +
                           "'); it is skipped");
      continue;
    }
    const int index = static_cast<int>(ReadFloat(entry, "index", 0));
    const std::string name = "GuideTarget_" + std::string(TycoonObjectTypeName(*type)) + "_" + std::to_string(index);
    // Order matters when two entries share a kind and an index, since GuideOn takes the first one
    // that has a target.
    guide->guideTargets.push_back({*type, index, Place(name, guide->transform(), entry)->transform()});
  }
}
