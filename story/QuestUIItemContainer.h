#pragma once
// One card slot of the note book's story page: a quest's title, icon and star cost (or the free
// label), its play button, and for the timed quest the countdown with a jewel price to skip the wait.
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine

class QuestUIItemContainer : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/QuestUIItemContainer";
  static constexpr int IconsPerSheet = 40;
  static constexpr int IconSheetCount = 5;

  engine::Transform* Tf_ScaleTweener = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_Back = nullptr;
  std::vector<engine::ui::PackedSprite*> Ps_QuestIcon;
  engine::ui::PackedSprite* Ps_QuestIconTarget = nullptr;
  engine::GameObject* Go_MissionEnd = nullptr;
  engine::GameObject* Go_Btn = nullptr;
  engine::Transform* Tf_Star = nullptr;
  engine::TextMesh* Text_FreeMsg = nullptr;
  engine::TextMesh* Text_RequireStarCount = nullptr;
  engine::ui::PackedSprite* Ps_Check = nullptr;
  engine::GameObject* Go_Timer = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::ui::ProgressBar* Pg_Bar = nullptr;
  engine::TextMesh* Text_TimePrice = nullptr;
  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;

  int QuestIndex = -1;
  bool IsUse = false;
  bool IsShowQuestEffectWait = false;
  std::function<void(bool)> OnQuestUIHide;
  int MyStarCount = 0;
  int DoingTime = 0;
  float fullTime = 0;
  bool isEndMission = false;

  void SetInformation(int target_questIndex, const std::vector<std::string>& data, std::function<void(bool)> _uiHide);
  void SetInformationEndMission();
  void CheckTimerQuest();
  void Disappear();
  void ForceDisappear();
  void ShowQuest();
  void BuyQuest();
  void PlayQuest(bool useStarEffect);
  void QuestMainUIEnd();
  void SetQuestIcon(int iconIndex);
  void SetItemColor(engine::Color c);
  void SetDiscountIcon();
  void TimerDelegate(int doingTime);
  void TimerEndDelegate();

  void Start() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;
  static engine::GameObject* Build();

 private:
  // The faces: the play button with the cost (or the free label), or the countdown.
  void ShowPlayFace(bool freeLabel);
  engine::Routine DisappearRoutine();
  engine::Event<int>::Id tick_ = 0;
  engine::Event<>::Id end_ = 0;
  bool subscribed_ = false;
};
