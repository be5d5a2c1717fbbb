#pragma once
// The in-game effects of a stage. This first version completes the opening sequence at once and
// keeps the goal flights and combo effects it was asked for; the pool of effects arrives with them.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tycoon/TycoonGameMode.h"

class TycoonEffectManager : public engine::Component {
 public:
  struct GoalFlight {
    TycoonGameMode mode = TycoonGameMode::ScoreMode;
    engine::Vec3 start;
    engine::Vec3 end;
  };

  static TycoonEffectManager* Instance();

  // The opening effects; complete runs when they end.
  void Initialize(std::function<void()> complete);
  void PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float startScale, float endScale);
  void ShowComboEffect(engine::Vec3 position, int comboIndex);

  std::vector<GoalFlight> goalFlights;
  std::vector<int> comboEffects;
};
