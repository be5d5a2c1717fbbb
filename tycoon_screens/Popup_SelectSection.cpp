/*
 * Lists the sections in a popup, one row each, and closes when a row reports back or the player
 * leaves. Initialize fills the list, starts the first-time tutorial if it is still due, and then
 * opens the popup. Rows reach the popup only through a callback, and both ways of closing pass
 * through Die to DieListener.
 */
#include "tycoon_screens/Popup_SelectSection.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollList.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialTargetInformation.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/SelectSectionContainer.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
// The same number is used to ask whether the tutorial was cleared and to play it; if the two
// differed, clearing it would not stop it from showing.
constexpr int kTutorial = 48;

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_SelectSection");
  auto* popup = root->AddComponent<Popup_SelectSection>();
  engine::Transform* tf = root->transform();
  parts::Sprite(tf, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {780, 620});
  PopupTemplates::Button(tf, "Btn_Close", {370, 290, -2}, popup, "Exit", "btn_close", {70, 70});
  auto* list = parts::Group(tf, "ScList", {0, -10, -1});
  popup->ScList = list->AddComponent<engine::ui::ScrollList>();
  popup->ScList->SetViewableArea(720, 540);
  popup->ScList->SetItemSpacing(8);
  // An empty group that only marks where the tutorial points; moving it moves the target.
  popup->Tf_TutoTarget = parts::Group(tf, "Tf_TutoTarget", {240, 205, -2})->transform();
  return root;
}
ENGINE_TEMPLATE(Popup_SelectSection::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_SelectSection::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_SelectSection>({{"Exit", &Popup_SelectSection::Exit}});
  return table;
}

void Popup_SelectSection::Initialize() {
  RefreshList();
  PlayTutorial();
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

// Rows are only added, never cleared, and Initialize is the one caller here. With three sections
// the rows 0, 1 and 2 land at list positions 0, 1 and 2, so position and section number agree.
void Popup_SelectSection::RefreshList() {
  for (int section = 0; section < TycoonCV::GetSectionFullCount(); ++section)
    CreateContainer(SelectSectionContainer::TemplatePath, section);
  // Done once after the last row, not for each insertion.
  if (ScList) ScList->UpdateCamera();
}

// Returns null when the template gives no row. Without a list the row goes directly under the
// popup.
SelectSectionContainer* Popup_SelectSection::CreateContainer(const char* resource, int listIndex) {
  auto* row = engine::Resources::Instantiate<SelectSectionContainer>(resource);
  if (!row) return nullptr;
  if (ScList) {
    if (auto* item = row->GetComponent<engine::ui::ListItem>()) ScList->InsertItem(item, listIndex);
  } else {
    row->transform()->SetParent(transform(), false);
  }
  // The row keeps this callback, so it holds a Ref that is tested before use instead of a bare
  // pointer to the popup.
  engine::Ref<Popup_SelectSection> self(this);
  row->Initialize(listIndex, [self] {
    if (self) self->DieCallbackListener();
  });
  return row;
}

void Popup_SelectSection::PlayTutorial() {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  // Nothing is played without an overlay or once the tutorial has been cleared.
  if (!overlay || UserManager::IsClearedTutorial(kTutorial)) return;
  std::vector<QuillbitTutorialTargetInformation> targets;
  targets.emplace_back(Tf_TutoTarget ? Tf_TutoTarget->position() : engine::Vec3{}, nullptr, "", 0.0f);
  // The overlay's depth is taken from the popup, 50 lower in z: a popup at -100 gives -150. That
  // is the direction in which the close button, at -2, lies in front of the panel at 0.
  overlay->PlayTutorial(transform()->position().z - 50, kTutorial, std::move(targets), {}, {}, false);
}

// Closing through a row leaves the start screen's section button alone, unlike Exit.
void Popup_SelectSection::DieCallbackListener() { Die(true); }

void Popup_SelectSection::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Leaving without a choice sets the section button on the start screen again, if that screen
  // exists.
  if (TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>()) start->SetSectionButton(true);
  Die(true);
}

// Removes the back key added in Initialize, whichever way the popup was closed.
void Popup_SelectSection::DieListener() { RemoveBackKeyAndDestroy(); }
