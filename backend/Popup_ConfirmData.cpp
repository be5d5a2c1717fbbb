/*
 * Lets the player choose between the device's save and the server's when the two differ.
 * Initialize compares them and either answers None at once or opens the first panel. Overwriting
 * is answered from there directly, while loading leads to a second panel where "ok" must be typed
 * on the soft keyboard. FixedUpdate copies the typed text into the label that ReadToServer checks.
 * Every outcome goes through Answer, which reports once and closes the popup.
 */
#include "backend/Popup_ConfirmData.h"

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

// Lays out both panels under one root: the comparison with its two choices, and the typed
// confirmation. Buttons name their methods as text, and each name needs its entry in Handlers.
engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_ConfirmData");
  auto* popup = root->AddComponent<Popup_ConfirmData>();
  engine::Transform* tf = root->transform();

  auto* connect = engine::GameObject::Create("Go_ConnectPopup", tf);
  popup->Go_ConnectPopup = connect;
  engine::Transform* c = connect->transform();
  PopupTemplates::Text(c, "Text_Title", {0, 230, -1}, 40, "UI_ConfirmDataTitle", true);
  PopupTemplates::Text(c, "Text_MyTitle", {-250, 130, -1}, 30, "UI_ConfirmDataDevice");
  PopupTemplates::Text(c, "Text_ServerTitle", {250, 130, -1}, 30, "UI_ConfirmDataServer");
  PopupTemplates::Text(c, "Text_StageLabel", {0, 50, -1}, 28, "UI_ConfirmDataStage");
  PopupTemplates::Text(c, "Text_CashLabel", {0, -30, -1}, 28, "UI_ConfirmDataCash");
  popup->Text_MyStageNumber = PopupTemplates::Text(c, "Text_MyStageNumber", {-250, 50, -1}, 32);
  popup->Text_MyCashCount = PopupTemplates::Text(c, "Text_MyCashCount", {-250, -30, -1}, 32);
  popup->Text_ServerStageNumber = PopupTemplates::Text(c, "Text_ServerStageNumber", {250, 50, -1}, 32);
  popup->Text_ServerCashCount = PopupTemplates::Text(c, "Text_ServerCashCount", {250, -30, -1}, 32);
  auto* overwrite = PopupTemplates::Button(c, "Btn_Overwrite", {-200, -200, -1}, popup, "OverwriteToServer");
  PopupTemplates::Text(overwrite->transform(), "Text_Overwrite", {0, 0, -1}, 28, "UI_ConfirmDataOverwrite", true);
  auto* load = PopupTemplates::Button(c, "Btn_OpenToLoad", {200, -200, -1}, popup, "OpenToLoad");
  PopupTemplates::Text(load->transform(), "Text_OpenToLoad", {0, 0, -1}, 28, "UI_ConfirmDataRead", true);

  auto* confirm = engine::GameObject::Create("Go_ConfirmPopup", tf);
  popup->Go_ConfirmPopup = confirm;
  engine::Transform* k = confirm->transform();
  PopupTemplates::Text(k, "Text_ConfirmNote", {0, 150, -1}, 30, "UI_ConfirmDataTypeOk");
  // The input field is a button with a label on it; pressing it opens the soft keyboard again
  // after it was closed.
  auto* field = PopupTemplates::Button(k, "Btn_TextField", {0, 30, -1}, popup, "OpenUserConfirm", "input_field",
                                       {400, 80});
  popup->Text_Confirm = PopupTemplates::Text(field->transform(), "Text_Confirm", {0, 0, -1}, 32);
  auto* cancel = PopupTemplates::Button(k, "Btn_Cancel", {-200, -150, -1}, popup, "CancelToLoad");
  PopupTemplates::Text(cancel->transform(), "Text_Cancel", {0, 0, -1}, 28, "UI_No", true);
  auto* read = PopupTemplates::Button(k, "Btn_Read", {200, -150, -1}, popup, "ReadToServer");
  PopupTemplates::Text(read->transform(), "Text_Read", {0, 0, -1}, 28, "UI_Yes", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_ConfirmData", Build);

}  // namespace

const engine::HandlerTable& Popup_ConfirmData::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ConfirmData>({
      {"OverwriteToServer", &Popup_ConfirmData::OverwriteToServer},
      {"OpenToLoad", &Popup_ConfirmData::OpenToLoad},
      {"CancelToLoad", &Popup_ConfirmData::CancelToLoad},
      {"OpenUserConfirm", &Popup_ConfirmData::OpenUserConfirm},
      {"ReadToServer", &Popup_ConfirmData::ReadToServer},
  });
  return table;
}

// Gives -1 when the text is not a JSON object or has no filled "list", so GetLastStageIndex is
// only asked about data that has stages. Initialize shows that -1 as stage 0.
int Popup_ConfirmData::ServerStageIndex(const std::string& stageGameData) {
  // With exceptions switched off, a broken text gives a discarded value that the next line can
  // test.
  const engine::Json stages = engine::Json::parse(stageGameData, nullptr, false);
  if (stages.is_discarded() || !stages.is_object()) return -1;
  const engine::Json& list = engine::json::Get(stages, "list");
  if (!list.is_array() || list.empty()) return -1;
  return BackendManager::GetLastStageIndex(stageGameData);
}

// The callback may run before this returns: a server profile that does not read, or one equal to
// the device's, is answered with None and the popup is not opened.
void Popup_ConfirmData::Initialize(const std::string& userGameData, const std::string& stageGameData,
                                   std::function<void(DataConfirmType)> callback) {
  if (Go_ConfirmPopup) Go_ConfirmPopup->SetActive(false);
  // Stored before the checks below, because Answer reads it.
  Callback = std::move(callback);
  const engine::Json profile = engine::Json::parse(userGameData, nullptr, false);
  if (profile.is_discarded() || !profile.is_object()) {
    Answer(DataConfirmType::None);
    return;
  }
  const int serverCash = engine::json::GetInt(profile, "cash_C");
  const int serverStage = ServerStageIndex(stageGameData);
  const int myCash = UserManager::user ? UserManager::user->cashCurrency : 0;
  const int myStage = UserManager::CurStageIndex();
  // Both values must match to skip the question. With the same stage but 500 cash here and 300 on
  // the server, the player is still asked.
  if (serverCash == myCash && serverStage == myStage) {
    Answer(DataConfirmType::None);
    return;
  }
  // Stage indexes count from 0 and are shown from 1, so index 11 reads "12".
  if (Text_ServerStageNumber) Text_ServerStageNumber->SetText(std::to_string(serverStage + 1));
  if (Text_ServerCashCount) Text_ServerCashCount->SetText(engine::Format("{0:N0}", serverCash));
  if (Text_MyStageNumber) Text_MyStageNumber->SetText(std::to_string(myStage + 1));
  if (Text_MyCashCount) Text_MyCashCount->SetText(engine::Format("{0:N0}", myCash));
  OpenPopup(true, true, nullptr);
}

void Popup_ConfirmData::OverwriteToServer() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Answer(DataConfirmType::Overwrite);
}

void Popup_ConfirmData::OpenKeyboard(const std::string& text) {
  keyboard = sdk::SoftKeyboardPlugin::Open(text, {sdk::SoftKeyboardLayout::Default, false, false, false});
}

// Only swaps the panels; nothing is loaded until ReadToServer accepts the typed text. The label is
// emptied so that a word typed before a cancel does not count again.
void Popup_ConfirmData::OpenToLoad() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (Go_ConnectPopup) Go_ConnectPopup->SetActive(false);
  if (Go_ConfirmPopup) Go_ConfirmPopup->SetActive(true);
  if (Text_Confirm) Text_Confirm->SetText("");
  OpenKeyboard("");
}

void Popup_ConfirmData::OpenUserConfirm() {
  // An open keyboard is kept, since opening another would drop the reference to it. A new one
  // starts with the text already in the label, so typing goes on where it stopped.
  if (keyboard && keyboard->active()) return;
  OpenKeyboard(Text_Confirm ? Text_Confirm->text() : std::string());
}

// The keyboard is polled, not listened to. While it is active its text is copied on each fixed
// step; once it has closed, the reference is dropped and the label keeps the last copy.
void Popup_ConfirmData::FixedUpdate() {
  if (!keyboard) return;
  if (keyboard->active()) {
    if (Text_Confirm) Text_Confirm->SetText(keyboard->text());
  } else {
    KeyboardClose();
  }
}

void Popup_ConfirmData::KeyboardClose() {
  // Only a keyboard of this popup is hidden; one another screen opened since stays.
  if (keyboard && sdk::SoftKeyboardPlugin::Current() == keyboard) keyboard->SetActive(false);
  // With the reference gone, FixedUpdate leaves the label alone.
  keyboard.reset();
}

void Popup_ConfirmData::CancelToLoad() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Closed first, so that the keyboard does not stay up over the comparison panel.
  KeyboardClose();
  if (Go_ConnectPopup) Go_ConnectPopup->SetActive(true);
  if (Go_ConfirmPopup) Go_ConfirmPopup->SetActive(false);
}

void Popup_ConfirmData::ReadToServer() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The keyboard's last letters count even when no fixed step has copied them yet.
  if (keyboard && keyboard->active() && Text_Confirm) Text_Confirm->SetText(keyboard->text());
  const std::string typed = Text_Confirm ? Text_Confirm->text() : std::string();
  // Accepts "ok" in any mix of upper and lower case, but with nothing around it: "ok " with a
  // space does not match. Any other text gives no answer and leaves the popup open for another
  // try.
  if (typed == "OK" || typed == "Ok" || typed == "oK" || typed == "ok") Answer(DataConfirmType::Read);
}

void Popup_ConfirmData::Answer(DataConfirmType type) {
  // One answer only: a second press in the same frame must not load or upload twice.
  if (answered_) return;
  // Set before the callback runs, so an answer given from inside it is ignored as well. Nothing
  // here sets it back, so one popup object answers once.
  answered_ = true;
  // The callback runs before Die, while the popup still exists, and as a copy that does not depend
  // on the member staying unchanged.
  if (auto callback = Callback) callback(type);
  Die(true);
}

// Closes the keyboard as well, so it does not outlast the popup that reads it.
void Popup_ConfirmData::DieListener() {
  KeyboardClose();
  engine::Destroy(gameObject());
}
