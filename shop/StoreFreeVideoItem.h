#pragma once
// A free video slot of the store (jewels or candy): open when its wait has ended, otherwise greyed
// with a countdown to the end of the wait.
#include "engine/Routine.h"
#include "shop/StoreItemUIEffectController.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class Popup_Store;

class StoreFreeVideoItem : public StoreItemUIEffectController {
 public:
  bool IsCashFreeBtn = true;
  Popup_Store* Parent = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::GameObject* ShowVideoText = nullptr;
  engine::GameObject* ShowVideoIcon = nullptr;
  engine::ui::PackedSprite* Ps_BtnBack = nullptr;
  engine::GameObject* Go_Alert = nullptr;
  bool IsOpen = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  const engine::HandlerTable& Handlers() const override;

  // Reads the wait end again: open or greyed, and the countdown from the whole seconds left.
  void Refresh();
  // Button: plays the video through the store, which refreshes the slot once it has paid out.
  void ShowVideo();

 private:
  void SetOpen(bool open);
  engine::Routine Countdown(int remainSeconds);
  bool started_ = false;
  engine::RoutineHandle countdown_;
};
