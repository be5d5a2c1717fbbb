/*
 * Builds the text entry popup and runs its keyboard session. Initialize fills the texts, opens the
 * keyboard and shows the popup; FixedUpdate then copies the typed text until the keyboard closes
 * and calls Ok. The keyboard member marks a running session: while it is set no second keyboard
 * opens, and once it is reset FixedUpdate idles until the text is touched again.
 */
#include "platform/Popup_Keyboard.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {

// The handler names given to the buttons must match entries in Handlers.
engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_Keyboard");
  auto* popup = root->AddComponent<Popup_Keyboard>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 170, -1}, 40, {}, true);
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 80, -1}, 28);
  // Touching the typed text reopens the keyboard.
  auto* field = PopupTemplates::Button(tf, "Btn_Name", {0, -30, -1}, popup, "OpenKeyboard", "input_field", {560, 80});
  popup->Text_Name = PopupTemplates::Text(field->transform(), "Text_Name", {0, 0, -1}, 32);
  PopupTemplates::Button(tf, "Btn_Exit", {300, 190, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_Keyboard::TemplatePath, Build);

const sdk::SoftKeyboardOpenOptions kOpenOptions{sdk::SoftKeyboardLayout::Default, /*autocorrection*/ false,
                                                /*multiline*/ false, /*secure*/ false};

}  // namespace

const engine::HandlerTable& Popup_Keyboard::Handlers() const {
  // OpenKeyboard has two overloads, so the cast picks the one without arguments.
  static const auto table = engine::MakeHandlers<Popup_Keyboard>({
      {"OpenKeyboard", static_cast<void (Popup_Keyboard::*)()>(&Popup_Keyboard::OpenKeyboard)},
      {"Ok", &Popup_Keyboard::Ok},
      {"Exit", &Popup_Keyboard::Exit},
  });
  return table;
}

void Popup_Keyboard::Initialize(const std::string& startKeyboardString, const std::string& title,
                                const std::string& description, bool resetMode,
                                std::function<void(const std::string&)> callback, bool couponMode) {
  ResetMode = resetMode;
  Callback = std::move(callback);
  CouponMode = couponMode;
  SavedDescription = description;
  if (Text_Description) Text_Description->SetText(description);
  if (Text_Title) Text_Title->SetText(title);
  if (Text_Name) Text_Name->SetText(startKeyboardString);
  // The first opening uses the start text even in ResetMode; that flag only affects later touches.
  OpenKeyboard(startKeyboardString);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_Keyboard::OpenKeyboard(const std::string& message) {
  if (keyboard) return;
  keyboard = sdk::SoftKeyboardPlugin::Open(message, kOpenOptions);
}

// Puts the original description back over any refusal ConfirmFail wrote. With "AB" typed, the
// keyboard reopens with "AB", or empty when ResetMode is set.
void Popup_Keyboard::OpenKeyboard() {
  if (Text_Description) Text_Description->SetText(SavedDescription);
  OpenKeyboard(ResetMode || !Text_Name ? std::string() : Text_Name->text());
}

void Popup_Keyboard::FixedUpdate() {
  if (!keyboard) return;
  // Mirrored before the closed check too, so characters typed in the step the keyboard closed
  // are not lost.
  if (Text_Name) Text_Name->SetText(keyboard->text());
  // Ok resets the keyboard, so this runs once per session and not on every later step.
  if (!keyboard->active()) Ok();
}

void Popup_Keyboard::HideKeyboard() {
  if (auto current = sdk::SoftKeyboardPlugin::Current()) current->SetActive(false);
  keyboard.reset();
}

void Popup_Keyboard::Ok() {
  HideKeyboard();
  // The callback may close this popup; the text is taken first.
  const std::string text = Text_Name ? Text_Name->text() : std::string();
  // Calls a copy, so the function stays alive even if the call replaces Callback or destroys the
  // popup.
  if (auto callback = Callback) callback(text);
}

void Popup_Keyboard::ConfirmFail(KeyboardConfirmFailType type) {
  // A type without a key leaves the description as it is.
  const std::string_view key = KeyboardErrorKey(type);
  if (key.empty() || !Text_Description) return;
  Text_Description->SetText(Localization::Get(key));
}

void Popup_Keyboard::Exit() {
  HideKeyboard();
  Die(true);
}

void Popup_Keyboard::DieListener() {
  keyboard.reset();
  RemoveBackKeyAndDestroy();
}
