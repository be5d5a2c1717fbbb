/*
 * Shows a message with a confirm button that leads the start screen to another stage. The template
 * supplies the panel and buttons, Initialize stores the message and the stage, and FindLevel
 * applies the stage before closing. Both ways out end in Die, and the clean-up is left to
 * DieListener.
 */
#include "tycoon_screens/Popup_FindValidStage.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_FindValidStage");
  auto* popup = root->AddComponent<Popup_FindValidStage>();
  engine::Transform* tf = root->transform();
  tycoon_screen_parts::Sprite(tf, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {560, 340});
  popup->Text_Ment = PopupTemplates::Text(tf, "Text_Ment", {0, 40, -1}, 28);
  // Buttons call the popup by handler name, so "FindLevel" and "Exit" must also be keys in
  // Handlers.
  auto* confirm = PopupTemplates::Button(tf, "Btn_FindLevel", {0, -110, -1}, popup, "FindLevel");
  PopupTemplates::Text(confirm->transform(), "Text_FindLevel", {0, 0, -1}, 30, "UI_Ok", true);
  PopupTemplates::Button(tf, "Btn_Close", {260, 150, -2}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_FindValidStage::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_FindValidStage::Handlers() const {
  using P = Popup_FindValidStage;
  static const auto table = engine::MakeHandlers<P>({{"Exit", &P::Exit}, {"FindLevel", &P::FindLevel}});
  return table;
}

// The stage is only remembered here; the start screen stays as it is until the player confirms.
void Popup_FindValidStage::Initialize(const std::string& ment, int targetIndex) {
  if (Text_Ment) Text_Ment->SetText(ment);
  TargetIndex = targetIndex;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_FindValidStage::FindLevel() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>()) {
    // The start screen is refreshed for the stage first, and its list follows. Without a start
    // screen the popup just closes.
    start->Refresh(TargetIndex);
    if (TycoonGameScrollList* list = start->gameList) {
      // The selection stays where it was: only a list that lacks the stage is rebuilt around it.
      if (!list->GetItemContainer(TargetIndex)) {
        // The list is emptied before it is filled again, so old rows are not mixed with the new
        // ones.
        list->Clear();
        list->Initialize(TargetIndex, false);
      } else {
        list->ScrollToItem(TargetIndex);
      }
    }
  }
  Die(true);
}

void Popup_FindValidStage::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

// This also undoes the AddBackKey of Initialize, so neither button handler has to.
void Popup_FindValidStage::DieListener() { RemoveBackKeyAndDestroy(); }
