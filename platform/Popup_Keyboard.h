#pragma once
// Text entry over the device's soft keyboard: a title, a description line that doubles as the
// place for refusals, and the text being typed, mirrored from the keyboard on every fixed step.
// When the keyboard closes (done, or dismissed with the system's back key) the text goes to the
// callback and the popup stays open: the caller judges it and either closes the popup or shows a
// refusal, after which a touch on the text reopens the keyboard.
#include <functional>
#include <memory>
#include <string>

#include "platform/KeyboardConfirmFailType.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}
namespace sdk {
class SoftKeyboard;
}

class Popup_Keyboard : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Keyboard";

  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  std::shared_ptr<sdk::SoftKeyboard> keyboard;
  std::function<void(const std::string&)> Callback;
  // A re-touch starts from empty text instead of the text typed so far.
  bool ResetMode = false;
  bool CouponMode = false;
  std::string SavedDescription;

  void Initialize(const std::string& startKeyboardString, const std::string& title, const std::string& description,
                  bool resetMode, std::function<void(const std::string&)> callback, bool couponMode);
  // Opens the keyboard with that text unless one of this popup is open already.
  void OpenKeyboard(const std::string& message);
  // The re-touch on the typed text.
  void OpenKeyboard();
  void Ok();
  void ConfirmFail(KeyboardConfirmFailType type);
  // Also the back key's entry.
  void Exit();
  void DieListener() override;

  void FixedUpdate() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void HideKeyboard();
};
