#pragma once
// The infinite-energy countdown on the currency bar's energy group: an icon and "mm:ss" while the
// buff runs; when it runs out the energy timer takes over again.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class InfinityGamePlayCurrencyTimer : public engine::Component {
 public:
  engine::GameObject* Go_InfinityIcon = nullptr;
  engine::TextMesh* Text_InfinityTimer = nullptr;

  // Nothing without a loaded profile; otherwise starts the countdown.
  void Initialize();
  // A new buff began: the countdown starts over.
  void Refresh();
  // 0 or less hides the icon and the text; otherwise both show the time left.
  void OnInfinityGamePlayCurrencyTimerUpdate(int remainSeconds);
  // A resume shows the time left at once, not at the next tick.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine Countdown();
};
