/*
 * Builds a guide popup with two tabs over three pages and switches between them. The template
 * creates every page and row up front and leaves the pages hidden. Initialize fixes whether the
 * first tab means the normal or the rank page, and all later switching goes through Refresh, which
 * keeps CurrentOpenIndex, the visible page and the tab frames in step.
 */
#include "tycoon_screens/Popup_GameGuide.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;

// The width is also the width of each page's viewable area, so a row fills its list from side to
// side.
constexpr engine::Vec2 kRowSize{600, 110};

// One text row of a guide page; keyed rows follow the language, the booster rows are filled from the
// boosters' own name and description.
engine::TextMesh* Row(engine::ui::ScrollList* list, const std::string& name, std::string_view key) {
  // The text mesh is returned so that a row made with an empty key can be filled by the caller, as
  // the booster rows are.
  auto* row = engine::GameObject::Create(name);
  auto* item = row->AddComponent<engine::ui::ListItem>(kRowSize);
  auto* text = PopupTemplates::Text(row->transform(), "Text_Guide", {0, 0, -1}, 24, key);
  list->AddItem(item);
  return text;
}

// Two results are needed: the returned list is filled and scrolled, while the group written
// through page is what gets shown and hidden.
engine::ui::ScrollList* Page(engine::Transform* parent, const char* pageName, const char* listName,
                             engine::GameObject** page) {
  *page = parts::Group(parent, pageName, {0, -30, -1});
  auto* listObject = parts::Group((*page)->transform(), listName, {0, 0, 0});
  auto* list = listObject->AddComponent<engine::ui::ScrollList>();
  // With rows 110 high and 10 apart, 330 holds two whole rows and 90 of the third: 110 + 10 + 110
  // + 10 leaves 90. The cut row hints that the list scrolls.
  list->SetViewableArea(kRowSize.x, 330);
  list->SetItemSpacing(10);
  return list;
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_GameGuide");
  auto* popup = root->AddComponent<Popup_GameGuide>();
  engine::Transform* tf = root->transform();
  auto* gameTab = PopupTemplates::Button(tf, "Btn_GameGuide", {-120, 190, -1}, popup, "OpenGameGuide", "tab_off", {220, 70});
  // The order matters: Refresh uses frame 0 for the tab that is off and frame 1 for the one that
  // is on.
  parts::Frames(gameTab, {"tab_off", "tab_on"});
  popup->Ps_BtnBack_GameGuide = gameTab;
  PopupTemplates::Text(gameTab->transform(), "Text_GameGuide", {0, 0, -1}, 28, "UI_GuideGameTab", true);
  auto* itemTab = PopupTemplates::Button(tf, "Btn_ItemGuide", {120, 190, -1}, popup, "OpenItemGuide", "tab_off", {220, 70});
  parts::Frames(itemTab, {"tab_off", "tab_on"});
  popup->Ps_BtnBack_ItemGuide = itemTab;
  PopupTemplates::Text(itemTab->transform(), "Text_ItemGuide", {0, 0, -1}, 28, "UI_GuideItemTab", true);
  PopupTemplates::Button(tf, "Btn_Close", {320, 200, -1}, popup, "Exit", "btn_close", {70, 70});

  popup->ScList_GameGuide = Page(tf, "Go_GameGuide", "ScList_GameGuide", &popup->Go_GameGuide);
  // Each key serves twice, as the row's object name and as its text key.
  for (const char* key : {"UI_Guide_Goal0", "UI_Guide_Goal1", "UI_Guide_Goal2", "UI_Guide_Limit0", "UI_Guide_Limit1",
                          "UI_Guide_Fail0", "UI_Guide_Fail1", "UI_Guide_Fail2"})
    Row(popup->ScList_GameGuide, key, key);
  popup->ScList_RankGameGuide = Page(tf, "Go_RankGameGuide", "ScList_RankGameGuide", &popup->Go_RankGameGuide);
  // The rank page has one text of its own and shares the first goal and limit texts with the game
  // page.
  for (const char* key : {"UI_Guide_Rank0", "UI_Guide_Goal0", "UI_Guide_Limit0"}) Row(popup->ScList_RankGameGuide, key, key);
  popup->ScList_ItemGuide = Page(tf, "Go_ItemGuide", "ScList_ItemGuide", &popup->Go_ItemGuide);
  // The bound is inclusive, so CureOne gets a row too. An item type numbered after it would need a
  // new bound to appear.
  for (int i = 0; i <= static_cast<int>(TycoonItemType::CureOne); ++i) {
    const auto type = static_cast<TycoonItemType>(i);
    Row(popup->ScList_ItemGuide, "Row_Item" + std::to_string(i), {})
        ->SetText(TycoonCV::ItemName(type) + "\n" + TycoonCV::ItemDescription(type));
  }
  // No page is visible until Refresh picks one.
  for (engine::GameObject* page : {popup->Go_GameGuide, popup->Go_RankGameGuide, popup->Go_ItemGuide}) page->SetActive(false);
  return root;
}
ENGINE_TEMPLATE(Popup_GameGuide::TemplatePath, Build);

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const engine::HandlerTable& Popup_GameGuide::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_GameGuide>({
      {"OpenGameGuide", &Popup_GameGuide::OpenGameGuide},
      {"OpenItemGuide", &Popup_GameGuide::OpenItemGuide},
      {"Exit", &Popup_GameGuide::Exit},
  });
  return table;
}

void Popup_GameGuide::Initialize(bool isRankMode) {
  // The mode has to be set before Refresh, which reads it to choose the page. CurrentOpenIndex is
  // still 0 on a new popup, so Refresh(1) is not taken for a repeat.
  IsRankModeGuide = isRankMode;
  Refresh(1);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_GameGuide::Refresh(int index) {
  if (index == CurrentOpenIndex) return;
  // Stored before the branches, so an index other than 1 or 2 is remembered while pages and tabs
  // stay as they were.
  CurrentOpenIndex = index;
  if (index == 2) {
    Show(Go_RankGameGuide, false);
    Show(Go_GameGuide, false);
    Show(Go_ItemGuide, true);
    if (Ps_BtnBack_GameGuide) Ps_BtnBack_GameGuide->SetFrame(0);
    if (Ps_BtnBack_ItemGuide) Ps_BtnBack_ItemGuide->SetFrame(1);
    if (ScList_ItemGuide) ScList_ItemGuide->ScrollToStart();
  } else if (index == 1) {
    // The mode decides which of the two pages stands behind the first tab: in rank mode
    // Go_GameGuide is hidden and Go_RankGameGuide shown, otherwise the reverse.
    Show(Go_GameGuide, !IsRankModeGuide);
    Show(Go_RankGameGuide, IsRankModeGuide);
    Show(Go_ItemGuide, false);
    if (Ps_BtnBack_GameGuide) Ps_BtnBack_GameGuide->SetFrame(1);
    if (Ps_BtnBack_ItemGuide) Ps_BtnBack_ItemGuide->SetFrame(0);
    // Only the list that has just been shown goes back to its start, and a list that is not set is
    // skipped.
    if (engine::ui::ScrollList* shown = IsRankModeGuide ? ScList_RankGameGuide : ScList_GameGuide) shown->ScrollToStart();
  }
}

void Popup_GameGuide::OpenGameGuide() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(1);
}

void Popup_GameGuide::OpenItemGuide() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(2);
}

void Popup_GameGuide::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The back key is taken off here because DieListener only destroys the object. Code that closes
  // the popup another way has to remove the key itself.
  RemoveBackKey();
  Die(true);
}

void Popup_GameGuide::DieListener() { engine::Destroy(gameObject()); }
