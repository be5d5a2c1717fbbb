#pragma once
// The start popup of one live-ops level, over the event's board: which challenge of the day it is,
// the stage's goal and limits, the three boosters (all unlocked) and the special treat, and the
// start through the loading curtain. A stage without a fail condition of its own gets one drawn
// here and kept under "_IDTOFTOLVARO", which the stage reads and deletes when it starts.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TycoonItemSettingUI;

class TycoonGameLiveOpsStart : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameLiveOpsStartUI";
  static constexpr const char* FailTypeKey = "_IDTOFTOLVARO";

  engine::SkeletonAnimation* Sk_Character = nullptr;
  engine::SkeletonAnimation* Sk_Pet = nullptr;
  engine::GameObject* Go_MainUI = nullptr;
  engine::TextMesh* Text_DayOfLevel = nullptr;
  engine::GameObject* Go_Goals = nullptr;
  engine::ui::PackedSprite* Ps_Icon_Goal = nullptr;
  engine::TextMesh* Text_ClearValue = nullptr;
  engine::GameObject* Go_Goals_Info = nullptr;
  engine::TextMesh* Text_Goals = nullptr;
  engine::GameObject* Go_GoalandLimitParent = nullptr;
  engine::GameObject* Go_Limit_Normal = nullptr;
  engine::GameObject* Go_Limit_Stage = nullptr;
  engine::ui::PackedSprite* Ps_Limit_Stage = nullptr;
  engine::GameObject* Go_Limit_Stage_Info = nullptr;
  engine::TextMesh* Text_Limit_Stage = nullptr;
  engine::GameObject* Go_Limit_Customer = nullptr;
  engine::ui::PackedSprite* Ps_Limit_Customer = nullptr;
  engine::GameObject* Go_Limit_Customer_Info = nullptr;
  engine::TextMesh* Text_Limit_Customer = nullptr;
  TycoonItemSettingUI* Item0 = nullptr;
  TycoonItemSettingUI* Item1 = nullptr;
  TycoonItemSettingUI* Item2 = nullptr;
  engine::GameObject* Go_SpecialTreatBtn = nullptr;
  engine::ui::PackedSprite* Ps_SpecialTreatIcon = nullptr;
  engine::GameObject* Go_SpecialTreatPlusIcon = nullptr;
  engine::GameObject* Go_SpecialTreatCount = nullptr;
  engine::TextMesh* Text_SpecialTreatCount = nullptr;
  engine::GameObject* Go_SpecialTreatBlockInfo = nullptr;
  engine::TextMesh* Text_SpecialTreatBlockInfo = nullptr;
  engine::GameObject* Go_StartBtn = nullptr;

  bool IsGameStart = false;
  engine::GameObject* Go_GoalInfoTarget = nullptr;
  bool IsOpenItemInfoUI = false;

  // Places the host and the pet by the screen's width; done when the popup is made.
  void PlaceFigures();
  // Fills and opens the popup; false (nothing opened) without a profile or a stage record.
  bool Initialize(int stageIndex, int stageSubIndex);
  void SetGoalUIPosition(int layout);

  void GameStart();
  void Exit();
  void GameGuide();
  void ShowInfo_Goal();
  void ShowInfo_LimitStage();
  void ShowInfo_LimitCustomer();
  void ResetGoalInformation();
  void ShowGoalInformation();
  void SpecialTreatButton();
  void ResetTreatBlockInformation();
  void DieListener() override;

  const engine::HandlerTable& Handlers() const override;

 private:
  void ToggleInfo(engine::GameObject* bubble);
  // The record's fail condition, else the one kept for this level, else a new draw (kept); -1: none.
  static int FailCondition(int failColumn, int gameType);
};
