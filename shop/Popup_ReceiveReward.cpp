#include "shop/Popup_ReceiveReward.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_ReceiveReward");
  auto* popup = root->AddComponent<Popup_ReceiveReward>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 160, -1}, 40, "UI_ReceiveRewardTitle", true);
  popup->Text_Count = PopupTemplates::Text(tf, "Text_Count", {0, 20, -1}, 44, {}, true);
  auto* receive = PopupTemplates::Button(tf, "Btn_Receive", {0, -150, -1}, popup, "Receive");
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 32, "UI_ReceiveRewardButton", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_ReceiveReward", Build);

const char* CountingKey(RewardType type) {
  switch (type) {
    case RewardType::Currency_Upgrade: return "UI_UpgradeCurrencyCounting";
    case RewardType::Currency_Decoration: return "UI_DecorationCurrencyCounting";
    default: return "UI_CashCurrencyCounting";
  }
}

}  // namespace

const engine::HandlerTable& Popup_ReceiveReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ReceiveReward>({{"Receive", &Popup_ReceiveReward::Receive}});
  return table;
}

void Popup_ReceiveReward::Initialize(RewardType type, int count, std::function<void()> callback) {
  rewardType = type;
  rewardCount = count;
  dieCallback = std::move(callback);
  if (Text_Count) Text_Count->SetText(engine::Format(Localization::Get(CountingKey(type)), count));
  AddBackKey("Receive");
  OpenPopup(true, true, nullptr);
}

void Popup_ReceiveReward::Receive() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  switch (rewardType) {
    case RewardType::Currency_Cash: UserManager::AddCashCurrency(rewardCount, true); break;
    default: UserManager::AddItemForRewardType(rewardType, rewardCount, "reward", "receiveReward", false, true); break;
  }
  if (auto callback = std::move(dieCallback)) {
    dieCallback = nullptr;
    callback();
  }
  Die(true);
}

void Popup_ReceiveReward::DieListener() { RemoveBackKeyAndDestroy(); }
