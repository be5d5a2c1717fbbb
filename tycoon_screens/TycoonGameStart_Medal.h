#pragma once
// One medal step of the start screen: the medal, grey until earned, and the reward it still holds.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class TycoonGameStart_Medal : public engine::Component {
 public:
  engine::GameObject* Go_CashCurrency = nullptr;
  engine::GameObject* Go_Key = nullptr;
  engine::GameObject* Go_StoryCurrency = nullptr;
  engine::GameObject* Go_Candy = nullptr;

  // reward is the record's reward index, -1 for a medal already earned (no icon).
  void Set(int subStageIndex, bool bonusMode, int reward, bool colorMedal);
};
