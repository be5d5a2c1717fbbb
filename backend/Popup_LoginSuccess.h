#pragma once
// The first-login popup after a manual social login, with the server's "User" and "Stage" texts.
// This first version keeps the two texts and closes with "Exit"; the data choice arrives with the
// cloud save.
#include <string>

#include "shell/PopupManager.h"

class Popup_LoginSuccess : public PopupManager {
 public:
  std::string userData;
  std::string stageData;

  void Initialize(const std::string& userText, const std::string& stageText);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
