#pragma once
// One day on the live-ops board: its frame (ordinary, current, or the fifth day's), its label, its
// reward greyed while the day is ahead, and a check mark once it is done.
#include "engine/Color.h"
#include "engine/Component.h"
#include "shop/LiveOpsRewardData.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class LiveOpsRewardItem;

class LiveOpsDailyRewardProgressItem : public engine::Component {
 public:
  engine::GameObject* Go_Check = nullptr;
  engine::ui::PackedSprite* Ps_Frame = nullptr;
  engine::TextMesh* Text_Date = nullptr;
  LiveOpsRewardItem* reward = nullptr;
  engine::Color DefaultDailyFontColor{0.45f, 0.32f, 0.2f, 1};

  void Initialize(int dayOfLevelCount, int dayIndex, int playedDay, const LiveOpsRewardData& data);
  // The outlined font for the current day, the plain one otherwise.
  void DailyTextThickness(bool bold);
};
