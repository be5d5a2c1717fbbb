/*
 * Shows one summon tier and turns the player's choice into a single yes or no for the caller.
 * Initialize fills the fields the builder left empty and opens the popup. Ok and Cancel both go
 * through Answer, which reports first and closes afterwards, while Exit closes without reporting.
 * The price comes from Popup_PetSummonReady, so the chooser and this question show the same
 * number.
 */
#include "pets/Popup_PetSummonConfirm.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "pets/Popup_PetSummonReady.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildPopupPetSummonConfirm() {
  auto* root = PopupTemplates::Root("Popup_PetSummonConfirm");
  auto* popup = root->AddComponent<Popup_PetSummonConfirm>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 180, -1}, 40, {}, true);
  auto* picture = engine::GameObject::Create("Ps_SummonLevel", tf);
  picture->transform()->SetLocalPosition({0, 40, -1});
  popup->Ps_SummonLevel = picture->AddComponent<engine::ui::PackedSprite>("summon_tier_0", engine::Vec2{200, 200});
  // Animations are later played by number, so they must be added in tier order: tier 0 first, then
  // 1 and 2.
  for (int tier = 0; tier < 3; ++tier)
    popup->Ps_SummonLevel->AddAnimation(
        engine::ui::SpriteAnimation{"tier" + std::to_string(tier), {"summon_tier_" + std::to_string(tier)}});
  auto* gold = engine::GameObject::Create("Go_GoldIcon", tf);
  gold->transform()->SetLocalPosition({-50, -80, -1});
  gold->AddComponent<engine::ui::PackedSprite>("icon_gold", engine::Vec2{44, 44});
  popup->Go_GoldIcon = gold;
  auto* cash = engine::GameObject::Create("Go_CashIcon", tf);
  cash->transform()->SetLocalPosition({-50, -80, -1});
  cash->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{44, 44});
  popup->Go_CashIcon = cash;
  popup->Text_Price = PopupTemplates::Text(tf, "Text_Price", {20, -80, -1}, 32, {}, true);
  auto* ok = PopupTemplates::Button(tf, "Btn_Ok", {-140, -190, -1}, popup, "Ok");
  PopupTemplates::Text(ok->transform(), "Text_Ok", {0, 0, -1}, 32, "UI_Yes", true);
  auto* cancel = PopupTemplates::Button(tf, "Btn_Cancel", {140, -190, -1}, popup, "Cancel");
  PopupTemplates::Text(cancel->transform(), "Text_Cancel", {0, 0, -1}, 32, "UI_No", true);
  return root;
}
ENGINE_TEMPLATE(Popup_PetSummonConfirm::TemplatePath, BuildPopupPetSummonConfirm);
}  // namespace

const engine::HandlerTable& Popup_PetSummonConfirm::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_PetSummonConfirm>({
      {"Ok", &Popup_PetSummonConfirm::Ok},
      {"Cancel", &Popup_PetSummonConfirm::Cancel},
      {"Exit", &Popup_PetSummonConfirm::Exit},
  });
  return table;
}

void Popup_PetSummonConfirm::Initialize(int _summonLevel, std::function<void(bool)> callback) {
  Callback = std::move(callback);
  if (Go_GoldIcon) Go_GoldIcon->SetActive(_summonLevel <= 0);
  if (Go_CashIcon) Go_CashIcon->SetActive(_summonLevel > 0);
  // The level is part of the text key, so level 1 looks up "PetSummonItem1", the same key the
  // chooser uses for that tier's button.
  if (Text_Title) Text_Title->SetText(Localization::Get(engine::Format("PetSummonItem{0}", _summonLevel)));
  // TierPrice returns 0 for an unknown tier, which would read as free. The range check shows a
  // blank instead: level 2 gives its price, level 3 an empty text.
  if (Text_Price)
    Text_Price->SetText(_summonLevel >= 0 && _summonLevel <= 2
                            ? engine::FormatValue(Popup_PetSummonReady::TierPrice(_summonLevel), "N0")
                            : std::string());
  if (Ps_SummonLevel) Ps_SummonLevel->PlayAnim(_summonLevel);
  OpenPopup(true, true, nullptr);
}

// Emptying the member before the call means a second press finds no callback and cannot answer
// twice. The callback runs while this popup is still open, so whatever it starts, such as the
// chooser's payment, begins before Die.
void Popup_PetSummonConfirm::Answer(bool yes) {
  auto callback = std::move(Callback);
  Callback = nullptr;
  if (callback) callback(yes);
  Die(true);
}

void Popup_PetSummonConfirm::Ok() { Answer(true); }
void Popup_PetSummonConfirm::Cancel() { Answer(false); }

// The stored callback is not run here, so a caller must not count on getting an answer for each
// popup it opens.
void Popup_PetSummonConfirm::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_PetSummonConfirm::DieListener() { engine::Destroy(gameObject()); }
