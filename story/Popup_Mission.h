#pragma once
// The daily and weekly missions: a list of rows with receive and go buttons, receive-all, the daily
// track with its four reward slots, and the countdown to the daily reset.
#include <array>
#include <vector>

#include "profile/MissionRewardType.h"
#include "shell/PopupManager.h"
#include "story/MissionType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class ProgressBar;
class ScrollList;
}  // namespace ui
}  // namespace engine
class MissionCumulativeRewardItem;
class MissionListContainer;
class TextMeshProTimer;

class Popup_Mission : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Mission";
  // The track's last threshold.
  static constexpr int TrackTop = 40;
  // The answer of a mission receive while the track is full.
  static constexpr int FullTrackMarker = 13123;

  struct TmpRefreshMissionList {
    MissionType type = MissionType::Daily;
    int index = 0;
  };

  engine::Transform* Tf_Popup = nullptr;
  engine::Transform* Tf_Jane = nullptr;
  engine::Transform* Tf_Bubble = nullptr;
  TextMeshProTimer* MissionTimer = nullptr;
  engine::Transform* Tf_PgBarLeftEnd = nullptr;
  engine::Transform* Tf_PgBarRightEnd = nullptr;
  engine::ui::ProgressBar* PgBar_Cumulative = nullptr;
  engine::TextMesh* Text_CumulativeCount = nullptr;
  std::array<MissionCumulativeRewardItem*, 4> cumulativeRewards{};
  engine::GameObject* Go_AllReceiveBtn = nullptr;
  engine::GameObject* Go_AllReceiveEndBtn = nullptr;
  engine::ui::ScrollList* ScList = nullptr;
  std::vector<MissionListContainer*> containers;
  int listIndex = 0;
  MissionType curUIType = MissionType::Daily;

  void Initialize();
  void Refresh(MissionType type, bool IsRefreshList);
  void SetAccumulateProgressValue();
  void RefreshAllReceiveBtn();
  void CreateContainer(MissionType type, int kind);
  void TimerEndDelegateToMission();

  void ShowDailyMission();
  void ShowWeeklyMission();
  void ReceiveAll();
  void ReceiveCumulativeReward();
  void Receive(MissionType type, int index, int listIndex);
  void GoMission(MissionType type, int kind);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The reward overlay over everything, without the flight to the currency bar.
  void ShowRewards(const std::vector<MissionRewardType>& rewards);
  // The kinds the list shows, in its order.
  static std::vector<int> ListedKinds(MissionType type);
};
