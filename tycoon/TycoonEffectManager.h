#pragma once
// The stage's effect pool and the one entry point for the session and the stations: goal icons,
// treat flights, the bursts at the stations, combo pop-ups, broken hearts and the booster icons of
// the opening. Six of every kind are made from the scene's templates when the scene starts; nothing
// is made during play. A busy effect is skipped, and a request finding every effect of its kind busy
// is dropped, except that a treat's landing still runs (at once) when no icon is free to show it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "tycoon/TycoonEffectType.h"
#include "tycoon/TycoonGameMode.h"

class AbsorbingEffect;
class ComboEffect;
class Effect_Goal;
class LikeFailEffect;
struct TycoonSceneParts;
namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

// A booster's opening icon and the place where it rests for the rest of the stage.
struct StartEffectInformation {
  AbsorbingEffect* effect = nullptr;
  engine::Transform* Tf_Tail = nullptr;
};

class TycoonEffectManager : public engine::Component {
 public:
  static constexpr int PoolSize = 6;

  static TycoonEffectManager* Instance();

  // The templates, bound in the scene; an empty one leaves its pool empty.
  engine::Resources::Builder goalEffectTemplate;
  engine::Resources::Builder absorbingEffectTemplate;
  engine::Resources::Builder dropEffectTemplate;
  engine::Resources::Builder immCreateEffectTemplate;
  engine::Resources::Builder comboEffectTemplate;
  engine::Resources::Builder likeFailEffectTemplate;

  std::vector<Effect_Goal*> goalEffectList;
  std::vector<AbsorbingEffect*> absorbingEffectList;
  std::vector<engine::SkeletonAnimation*> dropEffectList;
  std::vector<engine::SkeletonAnimation*> immCreateEffectList;
  std::vector<ComboEffect*> comboEffectList;
  std::vector<LikeFailEffect*> likeFailEffectList;

  StartEffectInformation BrokenImmunity;
  StartEffectInformation DoubleMoney;
  StartEffectInformation ImmediatelyCreate;

  void Start() override;

  // The booster icons of the opening; complete runs after the last one's flight, at once with none.
  void Initialize(std::function<void()> complete);
  void PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float startScale, float endScale);
  static std::string GoalEffectSkinName(TycoonGameMode mode);
  static std::string EffectSoundPath(TycoonGameMode mode);
  // A treat flying to a customer; endCallback runs when it lands, or at once when no icon is free.
  void PlayAbsorbingEffect(bool move_fast, const std::string& skinName, engine::Vec3 start, engine::Vec3 end,
                           float startScale, float endScale, std::function<void()> endCallback);
  void FixedEffect(TycoonEffectType effectType, engine::Vec3 pos);
  void ShowComboEffect(engine::Vec3 createPos, int combo);
  void ShowLikeFailEffect(engine::Vec3 createPos);

  // The scene parts: "effectTemplates" (the pooled kinds) and "boosterEffects" (the three booster
  // icons with their tails).
  static void TemplatesPart(const engine::OrderedJson& value, TycoonSceneParts& scene);
  static void BoosterEffectsPart(const engine::OrderedJson& value, TycoonSceneParts& scene);

 private:
  void MakePools();
  engine::Routine StartSequence(std::vector<StartEffectInformation> effects, std::function<void()> complete);

  bool pooled_ = false;
};
