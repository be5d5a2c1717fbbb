#pragma once
// The choice between the server's save and the device's after a social login, with both stages
// and jewel counts. Loading the server's save needs "ok" typed on the soft keyboard.
#include <functional>
#include <memory>
#include <string>

#include "backend/DataConfirmType.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}
namespace sdk {
class SoftKeyboard;
}

class Popup_ConfirmData : public PopupManager {
 public:
  engine::GameObject* Go_ConnectPopup = nullptr;
  engine::GameObject* Go_ConfirmPopup = nullptr;
  engine::TextMesh* Text_MyStageNumber = nullptr;
  engine::TextMesh* Text_MyCashCount = nullptr;
  engine::TextMesh* Text_ServerStageNumber = nullptr;
  engine::TextMesh* Text_ServerCashCount = nullptr;
  engine::TextMesh* Text_Confirm = nullptr;
  std::shared_ptr<sdk::SoftKeyboard> keyboard;
  std::function<void(DataConfirmType)> Callback;

  // Answers None at once when the server profile is no JSON object or both saves match.
  void Initialize(const std::string& userGameData, const std::string& stageGameData,
                  std::function<void(DataConfirmType)> callback);
  void OverwriteToServer();
  void OpenToLoad();
  void CancelToLoad();
  void OpenUserConfirm();
  void ReadToServer();
  void FixedUpdate() override;
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The highest "i" of a stage text's "list"; -1 for an empty, unreadable or listless text.
  static int ServerStageIndex(const std::string& stageGameData);

 private:
  void Answer(DataConfirmType type);
  void KeyboardClose();
  void OpenKeyboard(const std::string& text);
  bool answered_ = false;
};
