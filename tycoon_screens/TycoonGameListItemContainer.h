#pragma once
// One entry of the stage list: a link to the previous or next section, the section's treasure box, a
// coming-soon marker after the last stage, or a stage (open, not yet reached, or with all its
// medals). Every set-up leaves the entry transparent until its fade-in; only then does its button act.
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "shell/UIAlphaController.h"
#include "tycoon_screens/StageListContainerType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameListItemContainer : public UIAlphaController {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameListItemContainer";
  static constexpr const char* BoxModel = "TycoonTreasureBox";

  engine::GameObject* Go_NextList = nullptr;
  engine::GameObject* Go_PreviousList = nullptr;
  engine::GameObject* Go_NeedKeys = nullptr;
  engine::SkeletonAnimation* Sk_TreasureBox = nullptr;
  engine::TextMesh* Text_KeyCount = nullptr;
  engine::GameObject* Go_Normal = nullptr;
  engine::GameObject* Go_CommingSoon = nullptr;
  std::vector<engine::ui::PackedSprite*> Ps_Balloons;
  // Frame 0 closed, 1 normal, 2 frenzy.
  engine::ui::PackedSprite* Ps_Back = nullptr;
  engine::GameObject* Go_Back_Current = nullptr;
  engine::GameObject* Go_CurrentSelectArrow = nullptr;
  engine::TextMesh* Text_Stage_Normal = nullptr;
  engine::TextMesh* Text_Stage_Outline = nullptr;
  engine::Color _NormalTextColor{1, 1, 1, 1};
  engine::Color _DisableTextColor{0.55f, 0.55f, 0.6f, 1};
  std::vector<engine::ui::PackedSprite*> Ps_Medals;
  engine::GameObject* Go_Key = nullptr;

  bool IsExistKeyStage = false;
  // -1 for entries that show no stage.
  int CurrentStageIndex = -1;
  StageListContainerType MyType = StageListContainerType::Close;
  std::function<void(int)> SelectCallback;
  bool IsInit = false;
  bool IsEffect = false;

  void SetPreviousLevel();
  void SetNextLevel();
  void SetCommingSoon();
  void SetTreasurebox(int sectionLevel, std::function<void(int)> _SelectCallback);
  void SetNormalLevel(int stageIndex, int stageSubIndex, bool frenzy, bool existKey,
                      std::function<void(int)> _SelectCallback);

  // Fades in after the delay; asked once.
  void Initialize(float delay);
  void SetActiveToArrow(bool state);
  void SetSize(engine::Vec3 size);
  // The box opening ("open", then "open_idle") or closing ("exit", then a link to the next section).
  void ShowTreasureboxAnimation(bool open);
  // The entry's button.
  void Process();

  const engine::HandlerTable& Handlers() const override;

 private:
  // Shows only the given face (or none) among the five.
  void ShowFace(engine::GameObject* face);
  void SetLink(StageListContainerType type, engine::GameObject* face);
  void KeepCallback(std::function<void(int)> callback);
  engine::Routine FadeInAfter(float delay);
};
