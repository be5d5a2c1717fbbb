/*
 * Builds a guide popup whose two tabs switch between two scroll lists of localized text rows. Tab
 * and Page make the parts, and BuildLeaderboardGuide stores them in the popup's fields. The tab
 * handlers and Initialize go through Refresh, which compares the wanted page with CurrentOpenIndex
 * and then switches pages, tab pictures and scroll position together. Initialize opens the score
 * page before it shows the popup.
 */
#include "backend/Popup_LeaderboardGuide.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::ui::PackedSprite* Tab(engine::Transform* parent, const char* name, float x, Popup_LeaderboardGuide* popup,
                              const char* handler, const char* key) {
  auto* button = PopupTemplates::Button(parent, name, {x, 170, -1}, popup, handler, "btn_tab", {260, 70});
  // Adding 4 skips the "Btn_" prefix, so "Btn_Score" gives "Ps_BtnBack_Score". A name passed in
  // must therefore start with a prefix of exactly four characters.
  auto* back = engine::GameObject::Create(std::string("Ps_BtnBack_") + (name + 4), button->transform());
  back->transform()->SetLocalPosition({0, 0, 1});
  auto* sprite = back->AddComponent<engine::ui::PackedSprite>("tab_back_off", engine::Vec2{260, 70});
  // The order matters, because Refresh plays these by index: "off" is added first as 0 and "on"
  // second as 1.
  sprite->AddAnimation({"off", {"tab_back_off"}});
  sprite->AddAnimation({"on", {"tab_back_on"}});
  PopupTemplates::Text(button->transform(), "Text_Tab", {0, 0, -1}, 28, key, true);
  return sprite;
}

// Hands back two objects: the page through the reference parameter, for showing and hiding, and
// its scroll list as the result.
engine::ui::ScrollList* Page(engine::Transform* parent, const char* name, const char* rowKey,
                             engine::GameObject*& page) {
  page = engine::GameObject::Create(name, parent);
  page->transform()->SetLocalPosition({0, -40, -1});
  // Here 3 characters are skipped for "Go_", so "Go_ScoreGuide" gives "ScList_ScoreGuide".
  auto* list = engine::GameObject::Create(std::string("ScList_") + (name + 3), page->transform())
                   ->AddComponent<engine::ui::ScrollList>();
  list->SetViewableArea(640, 300);
  list->SetItemSpacing(10);
  // Rows count from 1 because the number becomes the end of the text key:
  // "UI_LeaderboardGuide_Rank_" gets 1, 2 and 3. A higher RowsPerPage needs matching texts for
  // both pages.
  for (int row = 1; row <= Popup_LeaderboardGuide::RowsPerPage; ++row) {
    auto* item = engine::GameObject::Create("Row_" + std::to_string(row))->AddComponent<engine::ui::ListItem>();
    item->SetSize({640, 80});
    PopupTemplates::Text(item->transform(), "Text_Row", {0, 0, -1}, 26, std::string(rowKey) + std::to_string(row));
    list->AddItem(item);
  }
  return list;
}

engine::GameObject* BuildLeaderboardGuide() {
  auto* root = PopupTemplates::Root("Popup_LeaderboardGuide");
  auto* popup = root->AddComponent<Popup_LeaderboardGuide>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 250, -1}, 40, "UI_LeaderboardGuide_Title", true);
  popup->Ps_BtnBack_Score = Tab(tf, "Btn_Score", -140, popup, "OpenScoreGuide", "UI_LeaderboardGuide_ScoreTab");
  popup->Ps_BtnBack_Rank = Tab(tf, "Btn_Rank", 140, popup, "OpenRankGuide", "UI_LeaderboardGuide_RankTab");
  popup->ScList_ScoreGuide = Page(tf, "Go_ScoreGuide", "UI_LeaderboardGuide_Score_", popup->Go_ScoreGuide);
  popup->ScList_RankGuide = Page(tf, "Go_RankGuide", "UI_LeaderboardGuide_Rank_", popup->Go_RankGuide);
  PopupTemplates::Button(tf, "Btn_Exit", {330, 200, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_LeaderboardGuide::TemplatePath, BuildLeaderboardGuide);

}  // namespace

const engine::HandlerTable& Popup_LeaderboardGuide::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_LeaderboardGuide>(
      {{"Initialize", &Popup_LeaderboardGuide::Initialize},
       {"OpenScoreGuide", &Popup_LeaderboardGuide::OpenScoreGuide},
       {"OpenRankGuide", &Popup_LeaderboardGuide::OpenRankGuide},
       {"Exit", &Popup_LeaderboardGuide::Exit}});
  return table;
}

void Popup_LeaderboardGuide::Initialize() {
  // CurrentOpenIndex starts at 0, which is neither page, so this first call passes the same-page
  // test in Refresh. Until it runs, neither page has been hidden.
  Refresh(ScorePage);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_LeaderboardGuide::Refresh(int index) {
  // A click on the tab already open ends here, so the list keeps its scroll position.
  if (index == CurrentOpenIndex) return;
  CurrentOpenIndex = index;
  if (index != ScorePage && index != RankPage) return;
  const bool score = index == ScorePage;
  if (Go_ScoreGuide) Go_ScoreGuide->SetActive(score);
  if (Go_RankGuide) Go_RankGuide->SetActive(!score);
  // The two tabs get opposite indexes: on the score page the score tab plays 1 (on) and the rank
  // tab 0 (off).
  if (Ps_BtnBack_Score) Ps_BtnBack_Score->PlayAnim(score ? 1 : 0);
  if (Ps_BtnBack_Rank) Ps_BtnBack_Rank->PlayAnim(score ? 0 : 1);
  // The page just opened starts from its first row, even if it was left scrolled down earlier.
  if (engine::ui::ScrollList* list = score ? ScList_ScoreGuide : ScList_RankGuide) list->ScrollToStart();
}

void Popup_LeaderboardGuide::OpenScoreGuide() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(ScorePage);
}

void Popup_LeaderboardGuide::OpenRankGuide() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(RankPage);
}

void Popup_LeaderboardGuide::Exit() { ClickAndDie(); }

void Popup_LeaderboardGuide::DieListener() { RemoveBackKeyAndDestroy(); }
