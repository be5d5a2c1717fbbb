/*
 * Builds the two currency rows and keeps them in step with the profile. Awake records the icon
 * positions and plate widths, Start shows the current balances, and OnEnable and OnDisable add and
 * remove the listeners. Both listeners end in UpdateGold or UpdateCash, which first fit the row to
 * the number and then show it. Awake has to run before the first update, since the fitting starts
 * from the recorded layout.
 */
#include "shop/Popup_Wallet.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupTemplates.h"
#include "shell/TextCounter.h"

namespace {

// Carries the parts of one row from BuildRow to Build, which copies the pointers into the wallet's
// fields.
struct Row {
  TextCounter* text;
  engine::Transform* icon;
  engine::ui::PackedSprite* back;
};

Row BuildRow(engine::Transform* parent, const char* suffix, float y, const char* iconSprite) {
  auto* back = engine::GameObject::Create(std::string("Ps_") + suffix + "Back", parent);
  back->transform()->SetLocalPosition({0, y, 0});
  auto* plate = back->AddComponent<engine::ui::PackedSprite>("bar_back", engine::Vec2{200, 50});
  auto* icon = engine::GameObject::Create(std::string("Tf_") + suffix + "Icon", parent);
  icon->transform()->SetLocalPosition({-100, y, -1});
  icon->AddComponent<engine::ui::PackedSprite>(iconSprite, engine::Vec2{50, 50});
  engine::TextMesh* mesh = PopupTemplates::Text(parent, std::string("Text_") + suffix, {20, y, -1}, 30, {}, true);
  return {mesh->gameObject()->AddComponent<TextCounter>(), icon->transform(), plate};
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::NewRoot("Popup_Wallet");
  auto* wallet = root->AddComponent<Popup_Wallet>();
  const Row gold = BuildRow(root->transform(), "Gold", 30, "icon_gold");
  const Row cash = BuildRow(root->transform(), "Cash", -30, "icon_cash");
  wallet->Text_Gold = gold.text;
  wallet->Tf_GoldIcon = gold.icon;
  wallet->Ps_GoldBack = gold.back;
  wallet->Text_Cash = cash.text;
  wallet->Tf_CashIcon = cash.icon;
  wallet->Ps_CashBack = cash.back;
  return root;
}
ENGINE_TEMPLATE(Popup_Wallet::TemplatePath, Build);

// The plate is widened by `extra` and the icon moved left by as much, both from the recorded layout.
void Layout(engine::Transform* icon, engine::Vec3 iconPos, engine::ui::PackedSprite* back, float backWidth,
            float extra) {
  // Starting from the recorded width keeps repeated updates from adding up. Gold of 10,000,000
  // gives a plate of 200 + 60 = 260 and an icon at -100 - 60 = -160 however often it arrives, and
  // a smaller value restores 200 and -100.
  if (back) back->SetSize(backWidth + extra, back->height());
  if (icon) icon->SetLocalPosition({iconPos.x - extra, iconPos.y, iconPos.z});
}

void Show(TextCounter* text, bool& shown, int& past, int val) {
  if (text) {
    // The first value appears at once instead of counting up from 0. If 500 is followed by 650,
    // the second call counts from 500 to 650, so past must be overwritten after this step.
    if (!shown)
      text->SetText(val);
    else
      text->Counting(Popup_Wallet::CountSeconds, past, val, "", "", 0, nullptr);
  } else {
    engine::Log::Warning("Popup_Wallet: no counter for a value");
  }
  shown = true;
  past = val;
}

}  // namespace

void Popup_Wallet::Awake() {
  if (Tf_GoldIcon) GoldIconPos = Tf_GoldIcon->localPosition();
  if (Tf_CashIcon) CashIconPos = Tf_CashIcon->localPosition();
  if (Ps_GoldBack) goldBackSizeX = Ps_GoldBack->width();
  if (Ps_CashBack) cashBackSizeX = Ps_CashBack->width();
}

void Popup_Wallet::Start() {
  if (!UserManager::user) return;
  UpdateGold(UserManager::user->upgradeCurrency);
  UpdateCash(UserManager::user->cashCurrency);
}

void Popup_Wallet::OnEnable() {
  User* user = UserManager::user.get();
  // Without a profile the flag stays false, so a later enable tries again. The flag also prevents
  // a second pair of listeners, whose handles would overwrite the first pair.
  if (!user || subscribed_) return;
  engine::Ref<Popup_Wallet> self(this);
  goldListener_ = user->OnUpdateUpgradeCurrency.Add([self](int val) {
    if (self) self->UpdateGold(val);
  });
  cashListener_ = user->OnUpdateCashCurrency.Add([self](int val) {
    if (self) self->UpdateCash(val);
  });
  subscribed_ = true;
}

void Popup_Wallet::OnDisable() { Unsubscribe(); }

void Popup_Wallet::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared even when the profile is gone, so that the next OnEnable can subscribe again.
  subscribed_ = false;
  if (User* user = UserManager::user.get()) {
    user->OnUpdateUpgradeCurrency.Remove(goldListener_);
    user->OnUpdateCashCurrency.Remove(cashListener_);
  }
}

void Popup_Wallet::UpdateGold(int val) {
  Layout(Tf_GoldIcon, GoldIconPos, Ps_GoldBack, goldBackSizeX, GoldExtraWidth(val));
  Show(Text_Gold, IsInit_Gold, pastValueToGold, val);
}

void Popup_Wallet::UpdateCash(int val) {
  // The plate grows in two steps: 9,999 adds nothing, 10,000 adds 50 and 100,000 adds 100.
  Layout(Tf_CashIcon, CashIconPos, Ps_CashBack, cashBackSizeX, CashExtraWidth(val));
  Show(Text_Cash, IsInit_Cash, pastValueToCash, val);
}
