#pragma once
// The start banner of a tycoon run: the stage's goal (or the bonus title) with the host and a pet,
// made while the loading curtain is closed and played once it has opened. After its show it slides
// away, starts the session and goes.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameStartInformationUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameStartInformationUI";
  // The goal stays in view this long, then the banner slides away.
  static constexpr float ShowSeconds = 2.2f;
  static constexpr float SlideSeconds = 0.3f;
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float BackAlpha = 0.7f;

  engine::GameObject* Go_FrenzyItem = nullptr;
  engine::GameObject* Go_Information = nullptr;
  engine::SkeletonAnimation* Sk_Jane = nullptr;
  engine::SkeletonAnimation* Sk_Pet = nullptr;
  engine::ui::PackedSprite* Btn_Back = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_TitleBack = nullptr;
  engine::GameObject* Go_Goals = nullptr;
  engine::ui::PackedSprite* Ps_Icon_Goal = nullptr;
  engine::TextMesh* Text_ClearValue = nullptr;
  engine::GameObject* Go_BonusMode = nullptr;

  // A stage without a positive goal keeps its banner with the goal hidden, so that it starts too.
  void Initialize();
  void Play();
  void SetBlackBackColor(float alpha);

  bool initialized = false;
  int playCount = 0;

 private:
  engine::Routine Show();
  bool playing_ = false;
};
