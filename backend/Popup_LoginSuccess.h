#pragma once
// The result of the first manual social login. With no server save it pays the first-login reward
// (once per device) and makes the first cloud copy; with one it opens the data choice.
#include <string>

#include "backend/DataConfirmType.h"
#include "shell/PopupManager.h"

class Popup_LoginSuccess : public PopupManager {
 public:
  engine::GameObject* Go_Success = nullptr;
  std::string ServerUserData;
  std::string ServerStageData;

  void Initialize(const std::string& userData, const std::string& stageData);
  void ConnectSuccess();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void OpenDataChoice();
  void OnDataChoice(DataConfirmType type);
  // The then-handler of the server save's load (the popup itself has closed by then).
  static void AfterServerDataLoaded();
};
