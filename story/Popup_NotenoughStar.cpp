/*
 * Builds the popup in code and runs its two buttons. Initialize keeps the caller's callback, binds
 * the back key to "Exit" and opens. Play runs that callback and goes on to the tycoon start popup,
 * while Exit only closes. DieListener then destroys the object.
 */
#include "story/Popup_NotenoughStar.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"

namespace {
engine::GameObject* BuildNotenoughStar() {
  auto* root = PopupTemplates::Root("Popup_NotenoughStar");
  auto* popup = root->AddComponent<Popup_NotenoughStar>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 170, -1}, 40, "UI_NotenoughStarTitle", true);
  PopupTemplates::Boxed(PopupTemplates::Text(tf, "Text_Description", {0, 30, -1}, 30, "UI_NotenoughStarNote"), {620, 200});
  auto* play = PopupTemplates::Button(tf, "Go_Play", {0, -150, -1}, popup, "Play");
  PopupTemplates::Text(play->transform(), "Text_Play", {0, 0, -1}, 32, "UI_NotenoughStarPlay", true);
  PopupTemplates::Button(tf, "Go_Exit", {320, 190, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_NotenoughStar::TemplatePath, BuildNotenoughStar);
}  // namespace

const engine::HandlerTable& Popup_NotenoughStar::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_NotenoughStar>(
      {{"Play", &Popup_NotenoughStar::Play}, {"Exit", &Popup_NotenoughStar::Exit}});
  return table;
}

void Popup_NotenoughStar::Initialize(std::function<void()> playingCallback) {
  PlayingCallback = std::move(playingCallback);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_NotenoughStar::Play() {
  StaticSetting::SetOpenStory = true;
  // Called through a local copy, so the function stays alive even if the call replaces or empties
  // PlayingCallback.
  if (auto callback = PlayingCallback) callback();
  // Exit takes back only its own key; here the back manager is cleared as a whole before the next
  // popup is made, so no RemoveBackKey is needed.
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Clear();
  PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, -1, false);
  Die(true);
}

void Popup_NotenoughStar::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  RemoveBackKey();
  Die(true);
}

void Popup_NotenoughStar::DieListener() { engine::Destroy(gameObject()); }
