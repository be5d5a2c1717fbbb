#pragma once
// One row of the section chooser: the section's number and stages, its medal progress, and by state
// a lock (not yet opened), the enter button, the reward button (all medals, reward not taken) or the
// check mark (reward taken).
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine

class SelectSectionContainer : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/SelectSectionContainer";

  engine::TextMesh* Text_Level = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::ui::ProgressBar* PgBar = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  engine::GameObject* Go_GiftBox = nullptr;
  engine::GameObject* Go_Check = nullptr;
  engine::GameObject* Go_Receive = nullptr;
  engine::GameObject* Go_Enter = nullptr;
  engine::GameObject* Go_Block = nullptr;
  engine::GameObject* Go_Alert = nullptr;
  engine::ui::PackedSprite* Ps_LevelBack = nullptr;
  engine::ui::PackedSprite* Ps_BlockBack = nullptr;
  int MySectionLevel = 0;
  // Closes the chooser.
  std::function<void()> DieCallback;

  void Initialize(int sectionLevel, std::function<void()> _DieCallback = nullptr);
  void SetButtonState(bool receivedSectionReward, float userMedalCount, int myMedalCount);
  // The reward button: pays the section's reward once.
  void ReceiveReward();
  // The enter button: the section's stage still worth playing on the start screen.
  void ShowStageList();

  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine RewardRoutine();
};
