/*
 * Shows a message with one or two buttons and answers the caller with a bool. Both registered
 * templates share one builder and differ only in path and root name. Initialize fills in the texts
 * and opens the popup; either button or the back key then leads to Answer, which calls back and
 * closes.
 */
#include "shell/Popup_Message.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

engine::GameObject* Popup_Message::Build(std::string name) {
  auto* root = PopupTemplates::Root(std::move(name));
  auto* popup = root->AddComponent<Popup_Message>();
  engine::Transform* tf = root->transform();
  popup->Go_BackBlack = tf->Find("Go_BackBlack")->gameObject();
  popup->Go_Title = engine::GameObject::Create("Go_Title", tf);
  popup->Go_Title->transform()->SetLocalPosition({0, 170, -1});
  popup->Text_Title = PopupTemplates::Text(popup->Go_Title->transform(), "Text_Title", {}, 40, {}, true);
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 30, -1}, 30);
  // The description is neither a title nor centred on a sprite, so it gets no box by itself. This
  // one wraps lines and lets size 30 shrink to 15.
  PopupTemplates::Boxed(popup->Text_Description, {620, 200});
  popup->Go_Yes = PopupTemplates::Button(tf, "Go_Yes", {-150, -150, -1}, popup, "Yes")->gameObject();
  popup->Text_Yes = PopupTemplates::Text(popup->Go_Yes->transform(), "Text_Yes", {0, 0, -1}, 32, {}, true);
  popup->Go_No = PopupTemplates::Button(tf, "Go_No", {150, -150, -1}, popup, "No")->gameObject();
  popup->Text_No = PopupTemplates::Text(popup->Go_No->transform(), "Text_No", {0, 0, -1}, 32, {}, true);
  return root;
}

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_Message", [] { return Popup_Message::Build("Popup_Message"); });
ENGINE_TEMPLATE("Prefabs/Popup/Popup_RecommandSocialLoginForLiveOps",
                [] { return Popup_Message::Build("Popup_RecommandSocialLoginForLiveOps"); });
}  // namespace

const engine::HandlerTable& Popup_Message::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_Message>({{"Yes", &Popup_Message::Yes}, {"No", &Popup_Message::No}});
  return table;
}

void Popup_Message::Initialize(const std::string& title, const std::string& description, const std::string& yesBtn,
                               const std::string& noBtn, std::function<void(bool)> callback, bool yesMode,
                               bool setoffBackBlack) {
  Callback = std::move(callback);
  if (title.empty()) {
    Go_Title->SetActive(false);
  } else {
    Go_Title->SetActive(true);
    Text_Title->SetText(title);
  }
  Text_Description->SetText(description);
  Text_Yes->SetText(yesBtn);
  Text_No->SetText(noBtn);
  // With a single button, Yes moves from x -150 to the centre and keeps its height and depth.
  if (yesMode) {
    Go_No->SetActive(false);
    const engine::Vec3 p = Go_Yes->transform()->localPosition();
    Go_Yes->transform()->SetLocalPosition({0, p.y, p.z});
  }
  Go_BackBlack->SetActive(!setoffBackBlack);
  // The back key answers false even in one-button mode, where No is hidden.
  AddBackKey("No");
  OpenPopup(true, true, nullptr);
}

void Popup_Message::Answer(bool yes) {
  // One answer per message, even when a tap and the back key land in the same frame.
  if (answered_) return;
  // Set before the callback runs, so an answer triggered from inside it is dropped as well.
  answered_ = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // This popup is still counted during the callback. If the callback opens another, the count goes
  // from 1 to 2 and back to 1, so the camera stays blocked throughout.
  if (Callback) Callback(yes);
  Die(true);
}

void Popup_Message::Yes() { Answer(true); }

void Popup_Message::No() { Answer(false); }

void Popup_Message::DieListener() { RemoveBackKeyAndDestroy(); }
