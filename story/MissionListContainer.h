#pragma once
// One row of the mission popup: name, progress, reward, and a receive button, a received stamp, a go
// button or a greyed go button.
#include <functional>

#include "engine/ui/ListItem.h"
#include "story/MissionType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
}  // namespace engine

class MissionListContainer : public engine::ui::ListItem {
 public:
  using engine::ui::ListItem::ListItem;
  static constexpr const char* TemplatePath = "Prefabs/Popup/MissionListContainer";
  // The weekly daily-reward kind has no go button.
  static constexpr int NoShortcutKind = 7;

  engine::TextMesh* Text_MissionName = nullptr;
  engine::TextMesh* Text_MissionCounter = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;
  engine::SkeletonAnimation* Sk_RewardIcon = nullptr;
  engine::Transform* Tf_RewardParent = nullptr;
  engine::GameObject* Go_ValidReceive = nullptr;
  engine::GameObject* Go_CompleteReceive = nullptr;
  engine::GameObject* Go_GoaheadMission = nullptr;
  engine::GameObject* Go_GoaheadMissionBlock = nullptr;
  MissionType curMissionType = MissionType::Daily;
  int curIndex = 0;
  int ListIndex = 0;
  std::function<void(MissionType, int, int)> ReceiveCallback;
  std::function<void(MissionType, int)> GoMissionCallback;

  bool IsClear() const;
  bool IsReceiveReward() const;

  void Initialize(MissionType type, int kind, int listIndex, std::function<void(MissionType, int, int)> receive,
                  std::function<void(MissionType, int)> go);
  void SetReward();
  void Refresh();
  void Receive();
  void GoMission();
  const engine::HandlerTable& Handlers() const override;
};
