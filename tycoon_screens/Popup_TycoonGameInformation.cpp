/*
 * Builds the chapter information popup and fills it for a single type. The registered template
 * wires the child objects into the popup's fields, and Initialize then shows either the chapter
 * group or the update notice and opens the popup. The confirm button and the back key both arrive
 * at Confirm, which closes the popup or passes control to a result screen if one exists. Closing
 * ends in DieListener, which also gives up the back key taken in Initialize.
 */
#include "tycoon_screens/Popup_TycoonGameInformation.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_TycoonGameInformation");
  auto* popup = root->AddComponent<Popup_TycoonGameInformation>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 190, -1}, 40, {}, true);
  auto* chapters = parts::Group(tf, "Go_ChapterDefault", {0, 40, -1});
  popup->Go_ChapterDefault = chapters;
  // The count has to match the size of Go_ChapterImages. The index is both array slot and sprite
  // suffix, so slot 3 shows chapter_image_3.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Go_ChapterImage" + std::to_string(i);
    const std::string sprite = "chapter_image_" + std::to_string(i);
    popup->Go_ChapterImages[i] = parts::Sprite(chapters->transform(), name, {0, 20, 0}, {sprite.c_str()}, {420, 200})->gameObject();
  }
  popup->Text_Description = PopupTemplates::Text(chapters->transform(), "Text_Description", {0, -120, 0}, 26);
  popup->Go_NeedUpdate = parts::Sprite(tf, "Go_NeedUpdate", {0, 40, -1}, {"need_update"}, {420, 240})->gameObject();
  auto* confirm = PopupTemplates::Button(tf, "Btn_Confirm", {0, -180, -1}, popup, "Confirm");
  PopupTemplates::Text(confirm->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_Ok", true);
  return root;
}
ENGINE_TEMPLATE(Popup_TycoonGameInformation::TemplatePath, Build);

}  // namespace

// The table is built on the first call and shared by every instance. Its key has to equal the
// string given to the button in Build and to AddBackKey.
const engine::HandlerTable& Popup_TycoonGameInformation::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_TycoonGameInformation>({{"Confirm", &Popup_TycoonGameInformation::Confirm}});
  return table;
}

// A negative type has no chapter key and gets the waiting title; 3 reads UI_ChapterGameName3.
std::string Popup_TycoonGameInformation::GetTitle(int type) {
  if (type < 0) return Localization::Get("UI_WaitNextUpdateTitle");
  return Localization::Get(engine::Format("UI_ChapterGameName{0}", type));
}

std::string Popup_TycoonGameInformation::GetDescription(int type) {
  if (type <= 0) return "";
  return Localization::Get(engine::Format("UI_ChapterGameNote{0}", type));
}

void Popup_TycoonGameInformation::Initialize(TycoonGameType type) {
  gameType = type;
  const int value = static_cast<int>(type);
  if (Text_Title) Text_Title->SetText(GetTitle(value));
  // Zero and below take the notice. The description keeps its old text there, which doesn't show
  // because its parent group is switched off.
  if (value <= 0) {
    if (Go_NeedUpdate) Go_NeedUpdate->SetActive(true);
    if (Go_ChapterDefault) Go_ChapterDefault->SetActive(false);
    for (engine::GameObject* image : Go_ChapterImages)
      if (image) image->SetActive(false);
  } else {
    if (Go_NeedUpdate) Go_NeedUpdate->SetActive(false);
    if (Go_ChapterDefault) Go_ChapterDefault->SetActive(true);
    // One picture at most stays on: type 2 lights slot 2 and turns the other five off. A value
    // above 5 would leave all six hidden.
    for (int i = 0; i < static_cast<int>(Go_ChapterImages.size()); ++i)
      if (Go_ChapterImages[i]) Go_ChapterImages[i]->SetActive(i == value);
    if (Text_Description) Text_Description->SetText(GetDescription(value));
  }
  AddBackKey("Confirm");
  OpenPopup(true, true, nullptr);
}

// With a result screen present this popup doesn't close itself; the result's Exit takes over and
// the early return keeps ClickAndDie from running as well.
void Popup_TycoonGameInformation::Confirm() {
  if (TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>()) {
    result->Exit();
    return;
  }
  ClickAndDie();
}

void Popup_TycoonGameInformation::DieListener() { RemoveBackKeyAndDestroy(); }
