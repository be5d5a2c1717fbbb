#pragma once
// One reward slot of the daily track: its threshold, its reward, and whether it is taken, ready or
// not yet reached.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class Popup_Mission;

class MissionCumulativeRewardItem : public engine::Component {
 public:
  engine::TextMesh* Text_StandardCount = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;
  engine::GameObject* Go_Check = nullptr;
  engine::GameObject* Go_EnableIcon = nullptr;
  engine::ui::PackedSprite* Ps_DisableIcon = nullptr;
  bool IsInit = false;
  bool valid = false;
  bool isReceive = false;
  int myIndex = 0;
  bool isLastProduct = false;
  std::function<void()> ReceiveCallback;
  Popup_Mission* owner = nullptr;

  void SetReceiveCallback(std::function<void()> action) { ReceiveCallback = std::move(action); }
  void Refresh(int slot);
  void ReceiveItem();
  const engine::HandlerTable& Handlers() const override;
};
