#pragma once
// The pause panel of a running stage, opened by the session's pause button once the stage stands
// still. It shows the stage label, switches music and sound, plays on, and leaves the stage after a
// confirmation: leaving costs one energy unless unlimited energy runs, and the boosters armed for the
// run are spent either way. The back key reaches its confirmation through OpenOutItemForBackButton.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class Button;
class PackedSprite;
}  // namespace ui
}  // namespace engine

class TycoonGamePause : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGamePause";
  static constexpr float SlideSeconds = 0.3f;

  // The sliding body, the leave confirmation with its note, the free marker, the dimmer behind the
  // confirmation, the two toggles (frame 1 on, 0 off) and the stage label.
  engine::Transform* Tf_Parent = nullptr;
  engine::GameObject* Go_OutItem = nullptr;
  engine::TextMesh* Text_OutMent = nullptr;
  engine::GameObject* Go_InfinityItem = nullptr;
  engine::ui::Button* Btn_BackBlock = nullptr;
  engine::ui::PackedSprite* Ps_Music = nullptr;
  engine::ui::PackedSprite* Ps_Sound = nullptr;
  engine::TextMesh* Text_Round = nullptr;

  engine::Vec3 startPos;
  // The slide-in target x: half the screen width.
  float x = 0;
  std::function<void()> ReturnCallback;
  std::function<void()> EndCallback_ForAndroidBackBtn;
  bool IsOutMode = false;
  bool IsOut = false;
  bool IsFree = false;

  void Initialize(int stageIndex, int subStageIndex, std::function<void()> callback);
  // Button handlers.
  void ReturnMyGame();
  void OpenOutItem();
  void GoMain();
  void Music();
  void Sound();
  // The back key asks to leave; endCallback runs when the panel closes, either way.
  void OpenOutItemForBackButton(std::function<void()> endCallback);

  const engine::HandlerTable& Handlers() const override;
  // The template's object tree.
  static engine::GameObject* Build();

 private:
  engine::Routine SlideIn();
  engine::Routine SlideOut(std::function<void()> completion);
  void RunBackKeyEnd();
  void SetDimmer(float alpha);
  // Music (true) or sound on or off, and its toggle.
  void Switch(bool music);
  bool sliding_ = false;
};
