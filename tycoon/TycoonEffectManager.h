#pragma once
// The in-game effects of a stage. This first version completes the opening sequence at once, keeps
// the goal flights, combo effects, like-fail effects and fixed bursts it was asked for, and lands a
// treat's flight one frame after it starts, with at most six icons in the air; the pool of effects
// arrives with them.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "tycoon/TycoonEffectType.h"
#include "tycoon/TycoonGameMode.h"

class TycoonEffectManager : public engine::Component {
 public:
  struct GoalFlight {
    TycoonGameMode mode = TycoonGameMode::ScoreMode;
    engine::Vec3 start;
    engine::Vec3 end;
  };
  struct AbsorbingFlight {
    std::string skinName;
    engine::Vec3 start;
    engine::Vec3 end;
  };
  struct FixedBurst {
    TycoonEffectType type = TycoonEffectType::Drop;
    engine::Vec3 position;
  };

  static TycoonEffectManager* Instance();

  // The opening effects; complete runs when they end.
  void Initialize(std::function<void()> complete);
  void PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float startScale, float endScale);
  void ShowComboEffect(engine::Vec3 position, int comboIndex);
  // A treat flying to a customer; endCallback runs when it lands. With every flying icon busy the
  // picture is skipped and endCallback runs at once: the treat itself is never dropped.
  void PlayAbsorbingEffect(bool move_fast, const std::string& skinName, engine::Vec3 start, engine::Vec3 end,
                           float startScale, float endScale, std::function<void()> endCallback);
  void ShowLikeFailEffect(engine::Vec3 createPos);
  void FixedEffect(TycoonEffectType effectType, engine::Vec3 pos);

  std::vector<GoalFlight> goalFlights;
  std::vector<int> comboEffects;
  std::vector<AbsorbingFlight> absorbingFlights;
  std::vector<engine::Vec3> likeFailEffects;
  std::vector<FixedBurst> fixedEffects;

 static constexpr int AbsorbingPoolSize = 6;
  int BusyAbsorbingEffects() const { return busyAbsorbing_; }

 private:
  engine::Routine Land(std::function<void()> endCallback);
  int busyAbsorbing_ = 0;
};
