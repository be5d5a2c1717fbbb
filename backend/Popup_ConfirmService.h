#pragma once
// The consent to the terms of use and the privacy policy, shown in the logo scene until accepted.
// No back-key entry: the only way out is Confirm with both boxes ticked.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
}

class Popup_ConfirmService : public PopupManager {
 public:
  engine::GameObject* Go_Check1 = nullptr;
  engine::GameObject* Go_Check2 = nullptr;
  engine::GameObject* Go_Check3 = nullptr;
  bool Agree_Gametermsofservice = false;
  bool Agree_Useagreement = false;
  bool CheckAll = false;

  void Initialize();
  void Select1();
  void Select2();
  void SelectAll();
  void Show1();
  void Show2();
  void Confirm();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void RefreshChecks();
};
