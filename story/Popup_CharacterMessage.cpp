/*
 * Builds a one-button message popup and shows the caller's title and text as given, without a
 * localization lookup. Initialize fills the texts, registers the back key and opens the popup. The
 * button and the back key share the "Done" handler, which starts the closing that ends in
 * DieListener.
 */
#include "story/Popup_CharacterMessage.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildCharacterMessage() {
  auto* root = PopupTemplates::Root("Popup_CharacterMessage");
  auto* popup = root->AddComponent<Popup_CharacterMessage>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 170, -1}, 40, {}, true);
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 30, -1}, 30);
  PopupTemplates::Boxed(popup->Text_Description, {620, 200});
  auto* done = PopupTemplates::Button(tf, "Go_Done", {0, -150, -1}, popup, "Done");
  PopupTemplates::Text(done->transform(), "Text_Done", {0, 0, -1}, 32, "UI_Ok", true);
  return root;
}
ENGINE_TEMPLATE(Popup_CharacterMessage::TemplatePath, BuildCharacterMessage);
}  // namespace

const engine::HandlerTable& Popup_CharacterMessage::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_CharacterMessage>({{"Done", &Popup_CharacterMessage::Done}});
  return table;
}

void Popup_CharacterMessage::Initialize(const std::string& title, const std::string& msg) {
  if (Text_Title) Text_Title->SetText(title);
  if (Text_Description) Text_Description->SetText(msg);
  // The string is a handler name, so it must stay equal to the entry in Handlers and to the
  // button's.
  AddBackKey("Done");
  OpenPopup(true, true, nullptr);
}

void Popup_CharacterMessage::Done() { ClickAndDie(); }

// Undoes the AddBackKey of Initialize along with destroying the object; a key left behind would
// point at a dead popup.
void Popup_CharacterMessage::DieListener() { RemoveBackKeyAndDestroy(); }
