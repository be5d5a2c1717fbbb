#pragma once
// The stage start screen: one stage of a chapter with its title, medal steps, goal and limits, the
// three booster slots, the special treat, the upgrade button and the section's stage list; or, in
// the same screen, the section's treasure box. Its play button checks energy and starts the curtain
// to the chapter's scene (the stage takes the energy, not this screen).
#include <map>
#include <string>

#include "engine/Ref.h"
#include "shell/PopupManager.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon_screens/TycoonUIBackground.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class ObjectPunchScale;
class TycoonGameScrollList;
class TycoonGameStart_MedalProgress;
class TycoonItemSettingUI;
class TycoonStart_Treasurebox;

class TycoonGameStart : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameStartUI";

  engine::GameObject* Go_StartObjects = nullptr;
  TycoonStart_Treasurebox* TresureboxPopup = nullptr;
  TycoonGameScrollList* gameList = nullptr;
  engine::SkeletonAnimation* Sk_GarlandLeft = nullptr;
  engine::SkeletonAnimation* Sk_GarlandRight = nullptr;
  engine::SkeletonAnimation* Sk_Character = nullptr;
  engine::SkeletonAnimation* Sk_Pet = nullptr;
  TycoonUIBackground back;
  engine::TextMesh* Text_Title = nullptr;
  TycoonGameStart_MedalProgress* medalProgress = nullptr;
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
  engine::GameObject* Go_BonusModeImage = nullptr;
  engine::GameObject* Go_ItemParent = nullptr;
  TycoonItemSettingUI* Item0 = nullptr;
  TycoonItemSettingUI* Item1 = nullptr;
  TycoonItemSettingUI* Item2 = nullptr;
  engine::Transform* Tf_Item0EFfect = nullptr;
  engine::Transform* Tf_Item1EFfect = nullptr;
  engine::Transform* Tf_Item2EFfect = nullptr;
  engine::ui::PackedSprite* Btn_Block = nullptr;
  engine::Transform* Tf_UpgradeBtn = nullptr;
  engine::Transform* Tf_GameStartBtn = nullptr;
  engine::GameObject* Go_SelectSectionBtn = nullptr;
  engine::GameObject* Go_SelectSectionAlert = nullptr;
  engine::GameObject* Go_GuideBtn = nullptr;
  engine::GameObject* Go_UpgradeAlert = nullptr;
  engine::GameObject* Go_UpgradeWarning = nullptr;
  engine::ui::PackedSprite* Ps_UpgradeBtnBack = nullptr;
  engine::GameObject* Go_SpecialTreatBtn = nullptr;
  engine::ui::PackedSprite* Ps_SpecialTreatIcon = nullptr;
  engine::GameObject* Go_SpecialTreatPlusIcon = nullptr;
  engine::GameObject* Go_SpecialTreatCount = nullptr;
  engine::TextMesh* Text_SpecialTreatCount = nullptr;
  engine::GameObject* Go_SpecialTreatBlockInfo = nullptr;
  engine::TextMesh* Text_SpecialTreatBlockInfo = nullptr;

  bool IsResultScene = false;
  int MyStageIndex = -1;
  bool IsFirstRefreshComplete = false;
  bool IsHardMode = false;
  std::map<std::string, engine::Ref<ObjectPunchScale>> punchScaleEffcts;
  bool IsGameStart = false;
  engine::GameObject* Go_GoalInfoTarget = nullptr;
  bool IsOpenItemInfoUI = false;
  // The shown stage can be played: its record loaded and a medal step is left on it.
  bool IsPlayableStage = false;

  // The goal icon's frame (0 score, 1 relay, 2 like) for a record's mode and goal; -1 without a goal
  // of at least 1.
  static int GoalIconFrame(int mode, int goal);
  // The host's and pet's skin for a chapter ("BONUS" in bonus mode); empty keeps the skins.
  static std::string ChapterSkinName(TycoonGameType type, bool bonusMode);
  // The session flags for a stage record (bonus mode, chapter, stage and sub-stage); false, with
  // nothing written, when the record cannot be read.
  static bool WriteSessionFields(int stageIndex, int subIndex);

  // Places the list, the host and the pet for the screen's width.
  void Layout();
  void Initialize(int stageIndex, bool isResultScene);
  void InitToTresurebox(int selectedStageIndex);
  void Refresh(int stageIndex);
  void RefreshToTresurebox(int sectionLevel);
  void SetSectionButton(bool show);
  void SetRecommandUpgrade(int stageIndex);
  void SetGoalUIPosition(int order_index);
  void SetActivePunchScale(const std::string& tag, engine::Transform* target, bool on);
  // A pulse runs under the tag.
  bool HasPunchScale(const std::string& tag) const;

  void ShowInfo_Goal();
  void ShowInfo_LimitStage();
  void ShowInfo_LimitCustomer();
  // The back key of an open bubble: closes it as a second tap on its button does.
  void CloseGoalInfo();
  void ShowGameGuide();
  void ShowSelectSection();
  void SpecialTreatButton();
  void ResetTreatBlockInformation();
  void OpenGameUpgrade(bool tutorial);
  void GameUpgrade();
  void UpgradeUIDieCallback();
  void GameStart();
  void Exit();
  void DieListener() override;

  // The start screen's tutorials.
  bool PlayUpgradeTutorial();
  void PlayItemTutorial();
  void LevelReplayTutorial();
  void PlayKeyTutorial(int needKeyCounts);
  void GameUpgradeTuto();
  void TutoUpgrade1();
  void TutoUpgrade2();
  void TutoUpgradeExit();
  void TutoItemUseNotBroken();
  void TutoItemUseDoubleCoin();
  void TutoItemUseImmCreate();
  void TutoItemUse(TycoonItemType type);

  const engine::HandlerTable& Handlers() const override;

 private:
  // The backdrop (clear over a result) and the box's way back to a stage.
  void TintAndHookTreasureBox();
  void ToggleInfo(engine::GameObject* bubble);
  void CloseOpenInfo();
  void RefreshSpecialTreat(bool bonusMode);
  void SetPlayButton(bool withUpgrade);
};
