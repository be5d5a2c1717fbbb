#include "house/TopInfoBar.h"

#include "profile/UserManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "shell/TextCounter.h"

engine::Ref<TopInfoBar> TopInfoBar::cache_;

TopInfoBar* TopInfoBar::Instance() { return engine::CachedInstance(cache_); }

void TopInfoBar::SetInfinityTimer() { ++infinityTimerStarts; }


void TopInfoBar::Open(const std::vector<CurrencyType>& types, bool do_not_save_changeLog_justChange) {
  if (!do_not_save_changeLog_justChange) SavePastType(types);
  shownTypes = types;
}

void TopInfoBar::SavePastType(const std::vector<CurrencyType>& curTypes) { history.emplace_back(curTypes, layerZ); }

void TopInfoBar::ShowPastType() {
  if (history.size() < 2) return;
  const Layout past = history[history.size() - 2];
  Open(past.first, true);
  SetLayer(past.second);
  history.pop_back();
}

void TopInfoBar::SetLayer(float zValue) {
  layerZ = zValue;
  const engine::Vec3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, zValue});
}

void TopInfoBar::SetActivationStoreBtn(bool state) { storeButtonsActive = state; }

void TopInfoBar::Close() {
  shownTypes.clear();
  history.clear();
}

namespace {

TextCounter* MakeFigure(engine::Transform* parent, const char* name, float x) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({x, 320, -1});
  object->AddComponent<engine::TextMesh>("0");
  return object->AddComponent<TextCounter>();
}

void Count(TextCounter* figure, int& shown, int val) {
  if (figure) figure->Counting(TopInfoBar::CountSeconds, shown, val, "", "", 0, nullptr);
  shown = val;
}

}  // namespace

void TopInfoBar::Awake() {
  if (!Text_UpgradeCurrency) Text_UpgradeCurrency = MakeFigure(transform(), "Text_UpgradeCurrency", -300);
  if (!Text_CashCurrency) Text_CashCurrency = MakeFigure(transform(), "Text_CashCurrency", -100);
  if (!Text_StoryCurrency) Text_StoryCurrency = MakeFigure(transform(), "Text_StoryCurrency", 100);
  if (!Text_DecorationCurrency) Text_DecorationCurrency = MakeFigure(transform(), "Text_DecorationCurrency", 300);
  if (!Text_DecorationCurrencyLeft)
    Text_DecorationCurrencyLeft = MakeFigure(transform(), "Text_DecorationCurrencyLeft", -500);
}

void TopInfoBar::Unsubscribe() {
  // A profile replaced since is gone, and its listeners with it.
  User* user = UserManager::user.get();
  if (subscribedUser_ && user == subscribedUser_ && user->serial == subscribedSerial_) {
    user->OnUpdateUpgradeCurrency.Remove(listenerIds_[0]);
    user->OnUpdateCashCurrency.Remove(listenerIds_[1]);
    user->OnUpdateDecorationCurrency.Remove(listenerIds_[2]);
    user->OnUpdateStoryCurrency.Remove(listenerIds_[3]);
  }
  subscribedUser_ = nullptr;
  subscribedSerial_ = 0;
}

void TopInfoBar::OnDestroy() { Unsubscribe(); }

void TopInfoBar::Initialize() {
  User* user = UserManager::user.get();
  if (!user) return;
  Unsubscribe();
  subscribedUser_ = user;
  subscribedSerial_ = user->serial;
  listenerIds_[0] = user->OnUpdateUpgradeCurrency.Add([this](int val) { OnUpdateUpgradeCurrency(val); });
  listenerIds_[1] = user->OnUpdateCashCurrency.Add([this](int val) { OnUpdateCashCurrency(val); });
  listenerIds_[2] = user->OnUpdateDecorationCurrency.Add([this](int val) { OnUpdateDecorationCurrency(val); });
  listenerIds_[3] = user->OnUpdateStoryCurrency.Add([this](int val) { OnUpdateStoryCurrency(val); });
  initialized = true;
  UpdateInformationImmediatly();
}

void TopInfoBar::OnUpdateUpgradeCurrency(int val) { Count(Text_UpgradeCurrency, upgradeValue, val); }
void TopInfoBar::OnUpdateCashCurrency(int val) { Count(Text_CashCurrency, cashValue, val); }
void TopInfoBar::OnUpdateStoryCurrency(int val) { Count(Text_StoryCurrency, storyValue, val); }

void TopInfoBar::OnUpdateDecorationCurrency(int val) {
  // One candy balance behind both positions.
  int left = decorationValue;
  Count(Text_DecorationCurrencyLeft, left, val);
  Count(Text_DecorationCurrency, decorationValue, val);
}

void TopInfoBar::UpdateInformationImmediatly() {
  const User* user = UserManager::user.get();
  if (!user) return;
  upgradeValue = user->upgradeCurrency;
  cashValue = user->cashCurrency;
  storyValue = user->storyCurrency;
  decorationValue = user->decorationCurrency;
  if (Text_UpgradeCurrency) Text_UpgradeCurrency->SetText(upgradeValue);
  if (Text_CashCurrency) Text_CashCurrency->SetText(cashValue);
  if (Text_StoryCurrency) Text_StoryCurrency->SetText(storyValue);
  if (Text_DecorationCurrency) Text_DecorationCurrency->SetText(decorationValue);
  if (Text_DecorationCurrencyLeft) Text_DecorationCurrencyLeft->SetText(decorationValue);
}

void TopInfoBar::Bouncing(CurrencyType type) {
  engine::Transform* icon = nullptr;
  switch (type) {
    case CurrencyType::Upgrade: icon = Tf_UpgradeCurrencyIcon; break;
    case CurrencyType::Cash: icon = Tf_CashCurrencyIcon; break;
    case CurrencyType::Decoration_Right: icon = Tf_DecorationCurrencyIcon; break;
    case CurrencyType::Decoration_Left: icon = Tf_DecorationCurrencyIconLeft; break;
    case CurrencyType::Story: icon = Tf_StoryCurrencyIcon; break;
    default: return;
  }
  if (!icon) return;
  engine::Tweens::Kill(icon);
  icon->SetLocalScale(1);
  engine::TweenPtr grow = engine::Tweens::Scale(icon, 1.2f, 0.1f);
  grow->SetEase(engine::Ease::OutElastic);
  auto bounce = engine::Tweens::MakeSequence();
  bounce->Append(grow);
  bounce->Append(engine::Tweens::Scale(icon, 1.0f, 0.1f));
}
