#pragma once
// One rung of the daily ad ladder: its reward icon and amount, covered unless it is the current
// rung, ticked once taken; the current rung flies its reward to the currency bar when paid.
#include <functional>

#include "engine/Component.h"
#include "profile/CurrencyType.h"
#include "profile/RewardType.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
class CurrencyEffect;

class AdvertiseRewardListOjbect : public engine::Component {
 public:
  engine::GameObject* Go_Block = nullptr;
  engine::GameObject* Go_Check = nullptr;
  engine::GameObject* Go_Current = nullptr;
  CurrencyEffect* Currency_Back = nullptr;
  CurrencyEffect* Currency_Effector = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  CurrencyType currencyType = CurrencyType::Upgrade;
  int CurrencyCount = 0;
  std::function<void()> EffectEndCallback;

  void Initialize(RewardType type, int count, int currentRewardLevel, int myLevel,
                  std::function<void()> effectEndCallback);
  void ReceiveSuccess();
};
