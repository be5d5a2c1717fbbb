/*
 * Runs the currency bar: which widgets show and where, their figures, the store buttons and the
 * badges. Open lays out a set of types in DisplayOrder and logs it with its z in pastInfoBarType,
 * from which ShowPastType steps back. The figures follow events of the user profile and of two
 * energy timers, whose listener ids are kept so that the listeners can be removed again. Awake
 * builds the widgets before anything is laid out, and Initialize needs a loaded profile.
 */
#include "house/TopInfoBar.h"

#include <algorithm>
#include <cstdio>

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ProgressBar.h"
#include "house/FurnitureSkinUIManager.h"
#include "pets/PetActionEnergyTimer.h"
#include "pets/PetUIManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/TextCounter.h"
#include "shop/EnergyTimer.h"
#include "shop/InAppItemCV.h"
#include "shop/InfinityGamePlayCurrencyTimer.h"
#include "shop/StoreType.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Story.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

engine::Ref<TopInfoBar> TopInfoBar::cache_;

TopInfoBar* TopInfoBar::Instance() { return engine::CachedInstance(cache_); }

const std::vector<CurrencyType>& TopInfoBar::DefaultTypes() {
  static const std::vector<CurrencyType> types{CurrencyType::GamePlay, CurrencyType::Upgrade, CurrencyType::Cash,
                                               CurrencyType::Story};
  return types;
}

const engine::HandlerTable& TopInfoBar::Handlers() const {
  static const auto table = engine::MakeHandlers<TopInfoBar>({{"InApp", &TopInfoBar::InApp},
                                                              {"InApp_Candy_Left", &TopInfoBar::InApp_Candy_Left},
                                                              {"InApp_Candy_Right", &TopInfoBar::InApp_Candy_Right},
                                                              {"InApp_Candy", &TopInfoBar::InApp_Candy},
                                                              {"BuyGamePlayCurrency", &TopInfoBar::BuyGamePlayCurrency}});
  return table;
}

void TopInfoBar::Awake() {
  BuildWidgets();
  // Parks the new widgets out of view and empties the log, so the bar stays blank until the first
  // Open.
  Close();
}

// The listeners capture this, so they must go before the bar does; a later event would otherwise
// call into a destroyed object. The timers are reached through refs because they may be destroyed
// first.
void TopInfoBar::OnDestroy() {
  DetachProfile();
  if (EnergyTimer* timer = energyTimer_.get()) timer->OnUpdateGamePlayCurrencyTimer.Remove(energyListener_);
  if (PetActionEnergyTimer* timer = petActionTimer_.get()) timer->OnUpdatePetActionCurrency.Remove(petActionListener_);
}

// ---- Layout ----

engine::GameObject* TopInfoBar::Widget(CurrencyType type) const {
  switch (type) {
    case CurrencyType::GamePlay: return Go_GamePlayCurrency;
    case CurrencyType::PetAction: return Go_PetActionCurrency;
    case CurrencyType::Upgrade: return Go_UpgradeCurrency;
    case CurrencyType::Cash: return Go_CashCurrency;
    case CurrencyType::Decoration_Left: return Go_DecorationCurrencyLeft;
    case CurrencyType::Story: return Go_StoryCurrency;
    case CurrencyType::Decoration_Right: return Go_DecorationCurrency;
    // Show, Hide and SetLayer skip a type that has no widget.
    default: return nullptr;
  }
}

namespace {

// The type's place in DisplayOrder, which is also its index in shown_. A type not in the order
// would give the index one past the end; Open and Close pass only listed types.
std::size_t OrderIndex(CurrencyType type) {
  const auto& order = TopInfoBar::DisplayOrder;
  return static_cast<std::size_t>(std::find(order.begin(), order.end(), type) - order.begin());
}

}  // namespace

// Without a widget for the type, the bar's common layer stands in.
float TopInfoBar::WidgetZ(CurrencyType type) const {
  const engine::GameObject* widget = Widget(type);
  return widget ? widget->transform()->position().z : GetLayer();
}

// SetLayer gives the widgets one common z, so the cash widget's is read for the whole bar.
float TopInfoBar::GetLayer() const { return Go_CashCurrency ? Go_CashCurrency->transform()->position().z : 0.0f; }

void TopInfoBar::Show(CurrencyType type, int slot) {
  engine::GameObject* widget = Widget(type);
  if (!widget) return;
  // Stars and the right-hand candy sit on their own anchor whatever their slot.
  const bool ownAnchor = type == CurrencyType::Story || type == CurrencyType::Decoration_Right;
  // At scale 1, slot 2 lies two SlotWidths from the parent's origin.
  const float x = ownAnchor ? 0.0f : SlotWidth * ResolutionController::Scale() * static_cast<float>(slot);
  // The z stays as it is, so showing a widget does not undo SetLayer.
  widget->transform()->SetLocalPosition({x, 0, widget->transform()->localPosition().z});
  shown_[OrderIndex(type)] = true;
}

void TopInfoBar::Hide(CurrencyType type) {
  engine::GameObject* widget = Widget(type);
  if (!widget) return;
  const float z = widget->transform()->position().z;
  // The widget is moved to (width, height) instead of being deactivated: it can still take new
  // figures, and its z is kept for WidgetZ to read.
  widget->transform()->SetPosition({static_cast<float>(Screen::width), static_cast<float>(Screen::height), z});
  shown_[OrderIndex(type)] = false;
}

// Slots follow DisplayOrder, not the order of the argument, so {Cash, GamePlay} and {GamePlay,
// Cash} look the same and a duplicate takes no second slot. An empty list changes nothing. Pass
// true to leave the log alone, as ShowPastType must.
void TopInfoBar::Open(const std::vector<CurrencyType>& types, bool do_not_save_changeLog_justChange) {
  if (types.empty()) return;
  if (!do_not_save_changeLog_justChange) SavePastType(types);
  // Types on their own anchor use up a slot number too, although Show ignores it for them.
  int slot = 0;
  for (CurrencyType type : DisplayOrder) {
    if (std::find(types.begin(), types.end(), type) != types.end())
      Show(type, slot++);
    else
      Hide(type);
  }
}

void TopInfoBar::OpenDefault() {
  // Open logs the same set once more, so the log gains two entries and ShowPastType has something
  // to return to right after this call.
  pastInfoBarType.push_back({DefaultTypes(), WidgetZ(CurrencyType::GamePlay)});
  Open(DefaultTypes(), false);
}

void TopInfoBar::SavePastType(const std::vector<CurrencyType>& curTypes) {
  if (curTypes.empty()) return;
  // The z is taken when the set opens. A SetLayer call made later does not reach this entry, so
  // set the layer first if it is to be restored.
  pastInfoBarType.push_back({curTypes, WidgetZ(curTypes.front())});
}

// The last entry is the set now showing, so the one before it is restored. A log of A, B, C shows
// B again on B's layer and becomes A, B. With fewer than two entries nothing happens.
void TopInfoBar::ShowPastType() {
  if (pastInfoBarType.size() < 2) return;
  const InfoBarType past = pastInfoBarType[pastInfoBarType.size() - 2];
  Open(past.types, true);
  SetLayer(past.layer);
  pastInfoBarType.pop_back();
}

// Parked widgets move along with the shown ones, so a widget is on the right layer when it is
// shown later.
void TopInfoBar::SetLayer(float zValue) {
  for (CurrencyType type : DisplayOrder) {
    if (engine::GameObject* widget = Widget(type)) {
      const engine::Vec3 p = widget->transform()->position();
      widget->transform()->SetPosition({p.x, p.y, zValue});
    }
  }
}

void TopInfoBar::Close() {
  for (CurrencyType type : DisplayOrder) Hide(type);
  // After this ShowPastType does nothing until two entries have been logged again.
  pastInfoBarType.clear();
}

std::vector<CurrencyType> TopInfoBar::ShownTypes() const {
  std::vector<CurrencyType> types;
  // The result comes in DisplayOrder, whatever order Open was given.
  for (std::size_t i = 0; i < DisplayOrder.size(); ++i)
    if (shown_[i]) types.push_back(DisplayOrder[i]);
  return types;
}

// ---- Profile and timers ----

void TopInfoBar::DetachProfile() {
  // A profile replaced since is gone, and its listeners with it.
  User* user = UserManager::user.get();
  // The address alone proves nothing, since a new profile may be allocated where the old one was;
  // the serial must match too before the old ids are used on it.
  if (subscribedUser_ && user == subscribedUser_ && user->serial == subscribedSerial_) {
    user->OnUpdateUpgradeCurrency.Remove(listenerIds_[0]);
    user->OnUpdateCashCurrency.Remove(listenerIds_[1]);
    user->OnUpdateDecorationCurrency.Remove(listenerIds_[2]);
    user->OnUpdateStoryCurrency.Remove(listenerIds_[3]);
  }
  subscribedUser_ = nullptr;
  subscribedSerial_ = 0;
}

void TopInfoBar::AttachProfile() {
  // Detaching first keeps repeated calls from adding each listener twice.
  DetachProfile();
  User* user = UserManager::user.get();
  if (!user) return;
  subscribedUser_ = user;
  subscribedSerial_ = user->serial;
  // The places in listenerIds_ must match those in DetachProfile: 0 upgrade, 1 cash, 2 decoration,
  // 3 story.
  listenerIds_[0] = user->OnUpdateUpgradeCurrency.Add([this](int val) { OnUpdateUpgradeCurrency(val); });
  listenerIds_[1] = user->OnUpdateCashCurrency.Add([this](int val) { OnUpdateCashCurrency(val); });
  listenerIds_[2] = user->OnUpdateDecorationCurrency.Add([this](int val) { OnUpdateDecorationCurrency(val); });
  listenerIds_[3] = user->OnUpdateStoryCurrency.Add([this](int val) { OnUpdateStoryCurrency(val); });
}

// A timer already attached is left alone, so calling this again adds nothing. When a new instance
// has taken over, the listener is first removed from the old one if that still exists.
void TopInfoBar::AttachTimers() {
  EnergyTimer* energy = EnergyTimer::Instance();
  if (energy && energyTimer_.get() != energy) {
    if (EnergyTimer* old = energyTimer_.get()) old->OnUpdateGamePlayCurrencyTimer.Remove(energyListener_);
    energyTimer_ = energy;
    energyListener_ = energy->OnUpdateGamePlayCurrencyTimer.Add(
        [this](int count, int seconds) { OnUpdateGamePlayCurrency(count, seconds); });
  }
  PetActionEnergyTimer* petAction = PetActionEnergyTimer::Instance();
  if (petAction && petActionTimer_.get() != petAction) {
    if (PetActionEnergyTimer* old = petActionTimer_.get()) old->OnUpdatePetActionCurrency.Remove(petActionListener_);
    petActionTimer_ = petAction;
    petActionListener_ = petAction->OnUpdatePetActionCurrency.Add(
        [this](int count, int seconds) { OnUpdatePetActionCurrency(count, seconds); });
  }
}

void TopInfoBar::Initialize() {
  // Without a profile no step runs and initialized is left untouched, so the call can be repeated
  // once a user is loaded.
  if (!UserManager::user) return;
  AttachProfile();
  UpdateInformationImmediatly();
  AttachTimers();
  if (InfinityTimer) InfinityTimer->Initialize();
  SetAlert();
  initialized = true;
}

// Writes the balances straight into the texts, with no counting, and brings the Past values level
// with them.
void TopInfoBar::UpdateInformationImmediatly() {
  const User* user = UserManager::user.get();
  if (!user) return;
  // AttachProfile at the end puts the listeners back; a return added in between would leave the
  // bar without balance updates.
  DetachProfile();
  if (Text_UpgradeCurrency) Text_UpgradeCurrency->SetText(user->upgradeCurrency);
  if (Text_CashCurrency) Text_CashCurrency->SetText(user->cashCurrency);
  if (Text_StoryCurrency) Text_StoryCurrency->SetText(user->storyCurrency);
  if (Text_DecorationCurrency) Text_DecorationCurrency->SetText(user->decorationCurrency);
  if (Text_DecorationCurrencyLeft) Text_DecorationCurrencyLeft->SetText(user->decorationCurrency);
  // A full gauge gets no tick from its timer, so it is drawn here once.
  if (user->petActionCurrency >= UserCV::GetMaxPetActionCurrencyRange())
    OnUpdatePetActionCurrency(user->petActionCurrency, 0);
  // The next count starts from these values: after 500 here, a change to 450 counts from 500 down
  // to 450.
  PastUpgradeCurrency = user->upgradeCurrency;
  PastCashCurrency = user->cashCurrency;
  PastStoryCurrency = user->storyCurrency;
  PastDecorationCurrency = user->decorationCurrency;
  AttachProfile();
}

namespace {

void Count(TextCounter* figure, int from, int val) {
  if (figure) figure->Counting(TopInfoBar::CountSeconds, from, val, "", "", 0, nullptr);
}

// Minutes do not roll over into hours: 75 gives 01:15 and 3700 gives 61:40.
std::string Clock(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string OutOf(int value, int max) { return std::to_string(value) + "/" + std::to_string(max); }

// Switches the whole object the part sits on, not just the component.
void SetShown(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void TopInfoBar::OnUpdateUpgradeCurrency(int val) {
  // Count needs the old balance as its start, so the Past value is replaced only afterwards.
  Count(Text_UpgradeCurrency, PastUpgradeCurrency, val);
  PastUpgradeCurrency = val;
}

void TopInfoBar::OnUpdateCashCurrency(int val) {
  Count(Text_CashCurrency, PastCashCurrency, val);
  PastCashCurrency = val;
}

void TopInfoBar::OnUpdateStoryCurrency(int val) {
  Count(Text_StoryCurrency, PastStoryCurrency, val);
  PastStoryCurrency = val;
}

void TopInfoBar::OnUpdateDecorationCurrency(int val) {
  // One candy balance behind both places.
  Count(Text_DecorationCurrency, PastDecorationCurrency, val);
  // Both counters start from the same old balance, so it is replaced after the second one.
  Count(Text_DecorationCurrencyLeft, PastDecorationCurrency, val);
  PastDecorationCurrency = val;
}

// The count passed in is ignored and the balance read from the profile. With energy 0, a
// connection and 90 seconds left, the text reads 01:30 and the icon shows; with energy 3 and a
// maximum of 5 it reads 3/5 and the icon is hidden.
void TopInfoBar::OnUpdateGamePlayCurrency(int /*updatedCount*/, int remainSeconds) {
  const User* user = UserManager::user.get();
  if (!user) return;
  if (user->RemainTime_InfinityGamePlayCurrency() > 0) {
    // The infinite-energy countdown shows in the text's place.
    StoreBtn_GamePlayCurrency.HideIcon(true);
    SetShown(Text_GamePlayCurrency, false);
    return;
  }
  // Undoes the hiding done during infinite play, here or in SetInfinityTimer.
  SetShown(Text_GamePlayCurrency, true);
  const int energy = user->gamePlayCurrency;
  if (energy <= 0 && BackendManager::IsConnectedInternet()) {
    StoreBtn_GamePlayCurrency.HideIcon(false);
    if (Text_GamePlayCurrency) Text_GamePlayCurrency->SetText(Clock(remainSeconds));
  } else {
    StoreBtn_GamePlayCurrency.HideIcon(true);
    if (Text_GamePlayCurrency) Text_GamePlayCurrency->SetText(OutOf(energy, UserCV::GetMaxGamePlayCurrencyRange()));
  }
  // With no wait left the icon goes, even if the energy is still 0 and the branch above has just
  // shown it.
  if (remainSeconds <= 0) StoreBtn_GamePlayCurrency.HideIcon(true);
}

// Runs on the timer's event, and once from UpdateInformationImmediatly for a full gauge, where the
// 0 seconds do not matter because the clock text is empty at the maximum.
void TopInfoBar::OnUpdatePetActionCurrency(int /*updatedCount*/, int remainSeconds) {
  const User* user = UserManager::user.get();
  if (!user) return;
  const int value = user->petActionCurrency;
  const int max = UserCV::GetMaxPetActionCurrencyRange();
  if (Text_PetActionCurrencyTimer)
    Text_PetActionCurrencyTimer->SetText(BackendManager::IsConnectedInternet() && value < max ? Clock(remainSeconds) : "");
  if (Text_PetActionCurrency) Text_PetActionCurrency->SetText(OutOf(value, max));
  // The gauge stops at full while the text does not: 12 with a maximum of 10 reads 12/10.
  if (PgBar_PetActionCurrency)
    PgBar_PetActionCurrency->SetValue(std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f));
}

void TopInfoBar::SetInfinityTimer() {
  if (InfinityTimer) InfinityTimer->Refresh();
  // Hides the energy text at once instead of at the next timer event; OnUpdateGamePlayCurrency
  // shows it again when the infinite time has run out.
  SetShown(Text_GamePlayCurrency, false);
}

// ---- Icons and store buttons ----

void TopInfoBar::Bouncing(CurrencyType type) {
  engine::Transform* icon = nullptr;
  switch (type) {
    case CurrencyType::Upgrade: icon = Tf_UpgradeCurrencyIcon; break;
    case CurrencyType::Cash: icon = Tf_CashCurrencyIcon; break;
    case CurrencyType::Decoration_Right: icon = Tf_DecorationCurrencyIcon; break;
    case CurrencyType::Decoration_Left: icon = Tf_DecorationCurrencyIconLeft; break;
    case CurrencyType::Story: icon = Tf_StoryCurrencyIcon; break;
    // GamePlay and PetAction end here: they have no icon to bounce.
    default: return;
  }
  if (!icon) return;
  // A bounce still running is stopped and the scale reset, so quick repeats each start from 1.
  engine::Tweens::Kill(icon);
  icon->SetLocalScale(1);
  // The icon may be destroyed before the tween completes, so the callback keeps a ref and checks
  // it instead of holding the bare pointer.
  engine::Ref<engine::GameObject> target(icon->gameObject());
  engine::Tweens::Scale(icon, 1.2f, 0.1f)->SetEase(engine::Ease::OutElastic).OnComplete([target] {
    if (engine::GameObject* object = target.get()) object->transform()->SetLocalScale(1);
  });
}

void TopInfoBar::SetActivationStoreBtn(bool state) {
  StoreBtn_CashCurrency.SetActive(state);
  StoreBtn_GamePlayCurrency.SetActive(state);
  StoreBtn_DecorationCurrencyLeft.SetActive(state);
  StoreBtn_DecorationCurrencyRight.SetActive(state);
  // Switching the buttons on works the badges out afresh through SetAlert; switching them off
  // hides the badges and ends the countdown.
  HideAlert(!state);
}

// Both refusals come before the click sound, so a refused tap is silent and leaves the badges as
// they are.
void TopInfoBar::InApp() {
  if (!StoreBtn_CashCurrency._active) return;
  const MasterNote* note = MasterNote::MySingleton();
  const MasterNote_Story* story = MasterNote_Story::Instance();
  if (note && note->IsOpen && story && story->IsStartedQuest()) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreateStoreUI(StoreType::Cash, AnalyticsSceneName(), PopupAdministrator::NoPopupLayer);
  // The badges stay off until SetAlert runs again, for example through
  // SetActivationStoreBtn(true).
  HideAlert(true);
}

void TopInfoBar::InApp_Candy_Left() {
  if (StoreBtn_DecorationCurrencyLeft._active) InApp_Candy();
}

void TopInfoBar::InApp_Candy_Right() {
  if (StoreBtn_DecorationCurrencyRight._active) InApp_Candy();
}

// Checks no button flag itself; the left and right handlers each test their own before calling it.
void TopInfoBar::InApp_Candy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreateStoreUI(StoreType::Candy, AnalyticsSceneName(), PopupAdministrator::NoPopupLayer);
  HideAlert(true);
}

void TopInfoBar::BuyGamePlayCurrency() {
  const User* user = UserManager::user.get();
  // A tap during infinite play has no effect, whatever the button's state.
  if (user && user->RemainTime_InfinityGamePlayCurrency() > 0) return;
  if (!StoreBtn_GamePlayCurrency._active) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreateEnergyPopup({0, 0, -900});
}

// ---- Badges ----

void TopInfoBar::SetAlert() {
  // Ends an earlier countdown, so repeated calls leave at most one running. It stops all
  // coroutines of this component, so any other routine started on the bar would end here too.
  StopAllCoroutines();
  const engine::DateTime now = BackendManager::DateTimeNow();
  const double cash = (InAppItemCV::GetFreeCashWaitEndDate() - now).TotalSeconds();
  const double candy = (InAppItemCV::GetFreeCandyWaitEndDate() - now).TotalSeconds();
  // The sooner wait decides: 300 seconds for cash and 120 for candy give 120. The cast drops the
  // fraction, so 0.9 seconds left already counts as over.
  const int remain = static_cast<int>(std::min(cash, candy));
  if (remain <= 0) {
    SetAdvertiseAlertsActive(true);
    return;
  }
  SetAdvertiseAlertsActive(false);
  StartCoroutine(AlertCheck(remain));
}

// Counts one-second waits without reading the clock again: 3 means three waits, then the badges
// come on. Stopping the coroutine is what keeps them off.
engine::Routine TopInfoBar::AlertCheck(int remainSeconds) {
  while (remainSeconds > 0) {
    co_await engine::Seconds(1.0f);
    --remainSeconds;
  }
  SetAdvertiseAlertsActive(true);
}

// False does not simply show the badges but lets SetAlert decide from the remaining waits.
void TopInfoBar::HideAlert(bool state) {
  if (!state) {
    SetAlert();
    return;
  }
  // A countdown left running would switch the badges on again later.
  StopAllCoroutines();
  SetAdvertiseAlertsActive(false);
}

void TopInfoBar::SetAdvertiseAlertsActive(bool state) {
  // Below this stage the badges stay off even when state is true. The stage is read only here, so
  // reaching it shows nothing until the next call.
  const bool on = state && UserManager::CurStageIndex() >= UserCV::ShowAdvertiseAlertStage;
  for (engine::GameObject* badge : Go_AdvertiseAlerts)
    if (badge) badge->SetActive(on);
}

// ---- Analytics ----

std::string TopInfoBar::AnalyticsSceneName() const {
  const TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
  const bool upgradeOpen = upgrade && upgrade->IsOpen;
  const bool startScreen = engine::FindObjectOfType<TycoonGameStart>() != nullptr;
  // The order of the checks ranks screens that are open together: an open upgrade screen wins over
  // the start screen, and both win over the rest. In this scene the lobby name is the fallback.
  if (engine::SceneManager::GetActiveSceneBuildIndex() == 3) {
    if (upgradeOpen) return "screenview_upgrade";
    if (startScreen) return "screenview_startpopup";
    if (const FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance(); skins && skins->IsOpenUI)
      return "screenview_furniture";
    if (const PetUIManager* care = PetUIManager::Instance(); care && care->IsConnectPet) return "screenview_petactivity";
    if (MasterNote::MySingleton()) return "screenview_petnote";
    return "screenview_lobby";
  }
  if (upgradeOpen) return "screenview_upgrade";
  if (startScreen) return "screenview_startpopup";
  // In the other scenes the retry screen wins over the result, and with neither present the name
  // is empty.
  if (engine::FindObjectOfType<TycoonGameRetry>()) return "screenview_continue";
  // Success is read from the active flag of Go_SuccessItems itself; when that object is missing
  // the result counts as a fail.
  if (const TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>())
    return result->Go_SuccessItems && result->Go_SuccessItems->activeSelf() ? "screenview_result_success"
                                                                             : "screenview_result_fail";
  return "";
}
