/*
 * Shows one currency reward and pays it out when the player accepts. The builder makes an icon for
 * each currency, Initialize stores the type, amount and callback and picks the matching icon and
 * message, and Receive adds the amount to the user. Nothing is added at opening, so the stored
 * type and count must stay unchanged until then.
 */
#include "shop/Popup_ReceiveReward.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {

// Puts each icon at the same spot, {0, 70}, so they would overlap if more than one were active.
// Initialize switches on the one that matches the type.
engine::GameObject* Icon(engine::Transform* parent, const char* name, const char* sprite) {
  auto* icon = engine::GameObject::Create(name, parent);
  icon->transform()->SetLocalPosition({0, 70, -1});
  icon->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{120, 120});
  return icon;
}

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_ReceiveReward");
  auto* popup = root->AddComponent<Popup_ReceiveReward>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 190, -1}, 40, "UI_ReceiveRewardTitle", true);
  popup->Go_CashCurrencyIcon = Icon(tf, "Go_CashCurrencyIcon", "icon_cash");
  popup->Go_UpgradeCurrencyIcon = Icon(tf, "Go_UpgradeCurrencyIcon", "icon_gold");
  popup->Go_DecorationCurrencyIcon = Icon(tf, "Go_DecorationCurrencyIcon", "icon_candy");
  popup->Text_Reward = PopupTemplates::Text(tf, "Text_Reward", {0, -40, -1}, 44, {}, true);
  auto* receive = PopupTemplates::Button(tf, "Btn_Receive", {0, -160, -1}, popup, "Receive");
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 32, "UI_ReceiveRewardButton", true);
  return root;
}
ENGINE_TEMPLATE(Popup_ReceiveReward::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_ReceiveReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ReceiveReward>({{"Receive", &Popup_ReceiveReward::Receive}});
  return table;
}

std::string Popup_ReceiveReward::MessageKey() const {
  switch (MyType) {
    case RewardType::Currency_Cash: return "UI_CashCurrencyCounting";
    case RewardType::Currency_Upgrade: return "UI_UpgradeCurrencyCounting";
    case RewardType::Currency_Decoration: return "UI_DecorationCurrencyCounting";
    default: return "";
  }
}

void Popup_ReceiveReward::Initialize(RewardType type, int count, std::function<void()> dieCallback) {
  MyType = type;
  RewardCount = count;
  DieCallback = std::move(dieCallback);
  if (Go_CashCurrencyIcon) Go_CashCurrencyIcon->SetActive(type == RewardType::Currency_Cash);
  if (Go_UpgradeCurrencyIcon) Go_UpgradeCurrencyIcon->SetActive(type == RewardType::Currency_Upgrade);
  if (Go_DecorationCurrencyIcon) Go_DecorationCurrencyIcon->SetActive(type == RewardType::Currency_Decoration);
  const std::string key = MessageKey();
  // An empty key means the type is not a currency. The lookup is skipped and the text blanked, so
  // the empty label from the template is not the only thing relied on.
  if (Text_Reward) Text_Reward->SetText(key.empty() ? std::string() : engine::Format(Localization::Get(key), count));
  // The back key takes the reward as the button does, so leaving this way does not lose it.
  AddBackKey("Receive");
  OpenPopup(true, true, nullptr);
}

void Popup_ReceiveReward::Receive() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The type selects the balance to change: a count of 50 with Currency_Upgrade calls
  // AddUpgradeCurrency with 50. Other types fall through to the callback unpaid.
  switch (MyType) {
    case RewardType::Currency_Decoration: UserManager::AddDecorationCurrency(RewardCount, true); break;
    case RewardType::Currency_Upgrade: UserManager::AddUpgradeCurrency(RewardCount, true); break;
    case RewardType::Currency_Cash: UserManager::AddCashCurrency(RewardCount, true); break;
    default: break;
  }
  // Called after the currency has been added and before the popup closes, so the caller's
  // follow-up comes after the payout.
  if (DieCallback) DieCallback();
  Die(true);
}

void Popup_ReceiveReward::DieListener() { RemoveBackKeyAndDestroy(); }
