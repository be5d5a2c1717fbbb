/*
 * Builds the star package popup and fills its texts when it opens. The template leaves the texts
 * blank and stores their pointers in the component, so Initialize must run before the popup shows
 * a count. Closing goes through Exit, which writes the time stamp to the prefs.
 */
#include "story/Popup_StarPackage.h"

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shop/InAppItemCV.h"

namespace {
engine::GameObject* BuildStarPackage() {
  auto* root = PopupTemplates::Root("Popup_StarPackage");
  auto* popup = root->AddComponent<Popup_StarPackage>();
  engine::Transform* tf = root->transform();
  popup->Text_StarCount = PopupTemplates::Text(tf, "Text_StarCount", {0, 90, -1}, 40, {}, true);
  // The three texts stand 200 apart around the middle: x is -200, 0 and 200.
  for (int i = 0; i < 3; ++i)
    popup->Text_ItemCount[i] =
        PopupTemplates::Text(tf, "Text_ItemCount" + std::to_string(i), {-200.0f + 200.0f * i, -10, -1}, 28);
  PopupTemplates::Button(tf, "Go_Buy", {0, -150, -1}, popup, "Buy");
  PopupTemplates::Button(tf, "Go_Exit", {320, 190, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_StarPackage::TemplatePath, BuildStarPackage);
}  // namespace

const engine::HandlerTable& Popup_StarPackage::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_StarPackage>(
      {{"Buy", &Popup_StarPackage::Buy}, {"Exit", &Popup_StarPackage::Exit}});
  return table;
}

void Popup_StarPackage::Initialize() {
  if (Text_StarCount) Text_StarCount->SetText(engine::Format("x{0}", InAppItemCV::GetStoryCurrencyPackage_CurrencyCount()));
  for (engine::TextMesh* text : Text_ItemCount)
    if (text) text->SetText("x0");
  AddBackKey("Exit");
  OpenPopup(true, false, nullptr);
  FrequencyFunction::OneShotAudio("Sounds/popup_specialsale");
}

void Popup_StarPackage::Buy() { FrequencyFunction::OneShotAudio("Sounds/click_common"); }

void Popup_StarPackage::Exit() {
  // Written as digits from year down to second, so a later stamp also compares greater as text.
  engine::Prefs::SetString(EndDateKey, BackendManager::DateTimeNow().ToString("yyyyMMddHHmmss"));
  Die(true);
}

// The back key is removed here and not in Exit, so the removal belongs to the teardown itself.
void Popup_StarPackage::DieListener() { RemoveBackKeyAndDestroy(); }
