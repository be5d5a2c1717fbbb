/*
 * Runs the open store: which tab is selected, which slots are on the page and how they are placed.
 * Opening, tab presses, the more button and successful purchases all go through Refresh, which
 * marks the tab, restores the old page, asks PageSlots for the new one and starts ChangeList. That
 * coroutine fades the old slots out, calls LayOut, fades the new ones in and only then updates
 * CurrentObjects. IsEffecting is set during a change, and presses on tabs and slots are dropped
 * while it is. Video and purchase answers do nothing once the store is destroyed.
 */
#include "shop/Popup_Store.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/RewardType.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shop/AdvertiseManager.h"
#include "shop/InAppItemCV.h"
#include "shop/InAppPurchaseService.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StoreItemUIEffectController.h"
#include "shop/StorePurchasingItem.h"
#include "story/MasterNote.h"
#include "tycoon_screens/StoreTycoonItem.h"

namespace {

constexpr int kLiveOpsScene = 8;
constexpr float kLiveOpsBarLayer = -200;
// The row keeps this height under both parents LayOut can give it, so it does not shift up or down
// between a fixed and a scrolling page.
constexpr float kItemsY = -20;

bool WaitOver(engine::DateTime end) { return (end - BackendManager::DateTimeNow()).TotalSeconds() <= 0; }

}  // namespace

const engine::HandlerTable& Popup_Store::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Store>({{"OpenCashCurrency", &Popup_Store::OpenCashCurrency},
                                                               {"OpenTycoonItem", &Popup_Store::OpenTycoonItem},
                                                               {"OpenDecorationCurrency", &Popup_Store::OpenDecorationCurrency},
                                                               {"MoreList", &Popup_Store::MoreList},
                                                               {"Exit", &Popup_Store::Exit}});
  return table;
}

void Popup_Store::Start() { FitListToScreen(); }

void Popup_Store::FitListToScreen() {
  if (!ScList) return;
  // The list spans the whole screen, whatever the store's own scale.
  const float scale = transform()->localScale().x;
  // Screen width is turned into local units by dividing out the scale: 1920 at scale 0.8 gives
  // 2400. A scale of 0 is taken as 1 to avoid dividing by zero.
  const float width = static_cast<float>(engine::Screen::width) / (scale != 0 ? scale : 1.0f);
  ScList->SetViewableArea(width, ScList->viewableHeight());
  ScList->SetControlArea(width, ScList->controlArea().y);
}

void Popup_Store::Initialize(StoreType type, std::string screenType) {
  ScreenTypeToAnalytics = std::move(screenType);
  _storeTycoonItem.Initialize();
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_store");
  // The first opening comes before Start; its page is laid out on the screen's width already.
  FitListToScreen();
  if (!backKeyAdded_)
    if (BackButtonManager* back = BackButtonManager::Instance()) {
      back->Add(this, "Exit");
      // Set only after Add was really called, so an opening without a manager leaves it to the
      // next opening.
      backKeyAdded_ = true;
    }
  // Calls Refresh directly, not OpenTab, so that a reopened store rebuilds its page even when the
  // tab is the same.
  Refresh(type, true, true);
}

void Popup_Store::OpenTab(StoreType type) {
  if (IsEffecting || MyType == type) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(type, true, true);
}

void Popup_Store::OpenCashCurrency() { OpenTab(StoreType::Cash); }
void Popup_Store::OpenTycoonItem() { OpenTab(StoreType::Item); }
void Popup_Store::OpenDecorationCurrency() { OpenTab(StoreType::Candy); }

void Popup_Store::MoreList() {
  if (IsEffecting) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Refresh(MyType, false, true);
}

void Popup_Store::Refresh(StoreType type, bool isSimpleList, bool effecting) {
  // Stored first because SetMenuBtnState and SetMenuBtnLocalPosition read MyType. OnCurrentObject
  // must also run before the change starts: it works on CurrentObjects, which still names the old
  // page.
  MyType = type;
  CurrentListIsSimple = isSimpleList;
  SetMenuBtnState();
  OnCurrentObject();
  ShowListChangeEffect(PageSlots(type, isSimpleList), effecting);
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    if (type == StoreType::Candy)
      bar->Open({CurrencyType::Decoration_Left}, true);
    else
      bar->Open({CurrencyType::Upgrade, CurrencyType::Cash}, true);
  }
}

void Popup_Store::SetMenuBtnState() {
  const std::pair<engine::ui::PackedSprite*, StoreType> tabs[] = {
      {Ps_CashBtn, StoreType::Cash}, {Ps_BoosterBtn, StoreType::Item}, {Ps_CandyBtn, StoreType::Candy}};
  for (auto [sprite, tab] : tabs)
    if (sprite) sprite->PlayAnim(MyType == tab ? 1 : 0);
  SetMenuBtnLocalPosition(Tf_CashBtn, StoreType::Cash);
  SetMenuBtnLocalPosition(Tf_BoosterBtn, StoreType::Item);
  SetMenuBtnLocalPosition(Tf_CandyBtn, StoreType::Candy);
  if (Go_CashAlert) Go_CashAlert->SetActive(WaitOver(InAppItemCV::GetFreeCashWaitEndDate()));
  if (Go_CandyAlert) Go_CandyAlert->SetActive(WaitOver(InAppItemCV::GetFreeCandyWaitEndDate()));
  SetDiscountIcon();
}

void Popup_Store::SetMenuBtnLocalPosition(engine::Transform* target, StoreType targetType) {
  if (!target) return;
  const engine::Vec3 at = target->localPosition();
  target->SetLocalPosition({at.x, MyType == targetType ? 0.0f : -30.0f, at.z});
}

void Popup_Store::SetDiscountIcon() {
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  // True only with a manager present, which is why events needs no further null check below.
  const bool running = events && events->IsAvailable(QuillbitEventType::DiscountItem);
  if (Go_DiscountItem) Go_DiscountItem->SetActive(running);
  if (running && Text_DiscountItem) Text_DiscountItem->SetText(events->GetEventValueText(QuillbitEventType::DiscountItem));
}

std::vector<StoreItemUIEffectController*> Popup_Store::AllSlots() const {
  std::vector<StoreItemUIEffectController*> slots(_storeTycoonItem.items.begin(), _storeTycoonItem.items.end());
  slots.push_back(moreListBtn);
  slots.push_back(cashFreeVideoBtn);
  slots.push_back(candyFreeVideoBtn);
  slots.insert(slots.end(), storePurchasingItems.begin(), storePurchasingItems.end());
  // Empty entries are dropped here, so the callers can use each pointer without a check.
  std::erase(slots, nullptr);
  return slots;
}

void Popup_Store::OnCurrentObject() {
  for (StoreItemUIEffectController* slot : AllSlots()) {
    slot->transform()->SetParent(transform(), false);
    slot->gameObject()->SetActive(false);
  }
  for (StoreItemUIEffectController* slot : CurrentObjects) {
    slot->gameObject()->SetActive(true);
    slot->transform()->SetParent(Tf_ItemsParent, false);
  }
}

std::vector<StoreItemUIEffectController*> Popup_Store::PageSlots(StoreType type, bool isSimpleList) const {
  std::vector<StoreItemUIEffectController*> slots;
  if (type == StoreType::Item) {
    slots.assign(_storeTycoonItem.items.begin(), _storeTycoonItem.items.end());
    std::erase(slots, nullptr);
    return slots;
  }
  const std::vector<InAppItemListInfo> page =
      type == StoreType::Candy ? (isSimpleList ? InAppItemCV::Simple_Candy_List() : InAppItemCV::Detail_Candy_List())
                               : (isSimpleList ? InAppItemCV::Simple_Cash_List() : InAppItemCV::Detail_Cash_List());
  for (const InAppItemListInfo& entry : page) {
    StoreItemUIEffectController* slot = nullptr;
    if (entry.type == InAppItemType::None) {
      slot = moreListBtn;
    } else if (entry.index == -1) {
      slot = entry.type == InAppItemType::Cash ? cashFreeVideoBtn : candyFreeVideoBtn;
    } else {
      // Both fields must match, because indices repeat across types: cash 1, candy 1 and package 1
      // are three different rows.
      const auto row = std::find_if(storePurchasingItems.begin(), storePurchasingItems.end(), [&](StorePurchasingItem* item) {
        return item && item->ItemType == entry.type && item->product_index == entry.index;
      });
      if (row != storePurchasingItems.end()) slot = *row;
    }
    // An entry the scene has no slot for is left out and the layout closes up.
    if (slot) slots.push_back(slot);
  }
  return slots;
}

void Popup_Store::ShowListChangeEffect(std::vector<StoreItemUIEffectController*> newObjects, bool effecting) {
  if (IsEffecting) return;
  IsEffecting = true;
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = true;
  StartCoroutine(ChangeList(std::move(newObjects), effecting));
}

// The vector is taken by value: the coroutine keeps its parameters across waits, while a reference
// to the caller's vector would dangle once ShowListChangeEffect has returned.
engine::Routine Popup_Store::ChangeList(std::vector<StoreItemUIEffectController*> newObjects, bool effecting) {
  // Out from the last slot to the first.
  const std::vector<StoreItemUIEffectController*> old = CurrentObjects;
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    (*it)->transform()->SetParent(transform(), false);
    (*it)->FadeOut(FadeTime, effecting);
    // With effecting false no wait is reached at all, so the whole change runs through in one go.
    // With it, a fade of 0.1 s and a step of 0.025 s make neighbouring fades overlap.
    if (effecting) co_await engine::Seconds(StepWait);
  }
  // PhaseWait is as long as one fade, which gives the last slot started time to fade out. A first
  // opening has no old page and skips it.
  if (!old.empty() && effecting) co_await engine::Seconds(PhaseWait);

  // Slots move only after the fade-out because the old and new page may share some; laid out
  // earlier, a shared slot would jump while still visible.
  LayOut(newObjects);

  // In from the first slot to the last.
  for (std::size_t i = 0; i < newObjects.size(); ++i) {
    newObjects[i]->gameObject()->SetActive(true);
    newObjects[i]->FadeIn(FadeTime, effecting);
    if (effecting) co_await engine::Seconds(i + 1 < newObjects.size() ? StepWait : PhaseWait);
  }
  // Until here CurrentObjects names the old page, which OnCurrentObject relies on. The two locks
  // are released after it, so the next change starts from the right list.
  CurrentObjects = std::move(newObjects);
  IsEffecting = false;
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = false;
}

void Popup_Store::LayOut(const std::vector<StoreItemUIEffectController*>& slots) {
  // A package takes a whole column and closes it; other slots fill a column top then bottom.
  int sum = 0;
  // Counts half columns: a package is 2, another slot 1. Two packages and three normal slots give
  // 7, and half becomes 3, the closed columns; the leftover slot is not counted for centring.
  for (StoreItemUIEffectController* slot : slots) sum += slot->UISize == InAppUISize::Package ? 2 : 1;
  const int half = sum / 2;
  const float interval = static_cast<float>(_itemIntervalLocal);
  // Centres the closed columns on 0. With an interval of 360, three columns give an offset of 360
  // and x of -360, 0 and 360; four give 540 and x of -540, -180, 180 and 540.
  const float offset = (static_cast<float>(half) * 0.5f - 0.5f) * interval;
  int col = 0;
  int row = 0;
  for (StoreItemUIEffectController* slot : slots) {
    const float x = interval * static_cast<float>(col) - offset;
    float y = 0;
    if (slot->UISize == InAppUISize::Package) {
      row = 0;
      ++col;
    } else {
      y = row == 0 ? static_cast<float>(_normalItemLocalY) : -static_cast<float>(_normalItemLocalY);
      if (++row == 2) {
        row = 0;
        ++col;
      }
    }
    slot->transform()->SetParent(Tf_ItemsParent, false);
    slot->transform()->SetLocalPosition({x, y, 0});
  }

  // Only closed columns count: a half-filled last column does not make the page scroll.
  const float width = interval * static_cast<float>(col);
  if (!ScList || !Tf_Container) return;
  // Strictly wider, so a page exactly as wide as the list scrolls. With 1600 visible, four columns
  // of 360 make 1440 and stay fixed; five make 1800 and go into the list.
  if (ScList->viewableWidth() > width) {
    Tf_ItemsParent->SetParent(transform(), false);
    Tf_ItemsParent->SetLocalPosition({0, kItemsY, 0});
    ScList->Hide(true);
    return;
  }
  ScList->Hide(false);
  // The button and the list item take the page's full width, so the list knows how far to scroll
  // and the button covers the gaps between slots.
  if (BlockedBtn) BlockedBtn->SetSize(width, ScList->viewableHeight());
  if (auto* content = Tf_Container->gameObject()->GetComponent<engine::ui::ListItem>())
    content->SetSize({width, ScList->viewableHeight()});
  Tf_ItemsParent->SetParent(Tf_Container, false);
  Tf_ItemsParent->SetLocalPosition({0, kItemsY, 0});
  ScList->UpdateCamera();
  ScList->ScrollListTo(0);
}

void Popup_Store::ShowVideo(std::function<void()> callback) {
  if (IsEffecting) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // One callback is kept at a time; a later call replaces it. ShowVideoCallback runs it after the
  // reward notice and the new wait date are in place.
  OnShowVideoCallback = std::move(callback);
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo([self = engine::Ref<Popup_Store>(this)] {
      if (self) self->ShowVideoCallback();
    }, MyType == StoreType::Cash ? "store_gem" : "store_candy");
}

void Popup_Store::ShowVideoCallback() {
  const bool cash = MyType == StoreType::Cash;
  const int amount = cash ? InAppItemCV::FreeCashVal : InAppItemCV::FreeCandyVal;
  // The new wait date is written before SetMenuBtnState runs below, since that call reads the
  // dates to decide whether the alert dots show.
  if (cash)
    InAppItemCV::SetFreeCashWaitEndDate();
  else
    InAppItemCV::SetFreeCandyWaitEndDate();
  // The currency is added when the player takes it from the notice.
  PopupAdministrator::CreatePopupReceiveReward(cash ? RewardType::Currency_Cash : RewardType::Currency_Decoration, amount,
                                               {0, 0, transform()->position().z - 30}, nullptr);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_ResourceEvent(false, cash ? "jewel" : "candy", static_cast<float>(amount), "reward", "watchedAds");
  SetMenuBtnState();
  if (OnShowVideoCallback) OnShowVideoCallback();
}

void Popup_Store::Purchase(InAppItemType type, int index, const std::string& price) {
  if (IsEffecting) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  auto callback = [self = engine::Ref<Popup_Store>(this)](bool success) {
    if (self) self->PurchaseCallback(success);
  };
  // Pet bundles first show their own offer, which buys and reports back.
  if (type == InAppItemType::Package && (index == 5 || index == 6)) {
    // Nothing is bought yet: the offer gets the same callback, so its result reaches
    // PurchaseCallback just like that of a direct purchase.
    PopupAdministrator::CreatePopupInAppPackage(index, price, callback, {0, 0, transform()->position().z - 100});
    return;
  }
  BuyProduct(InAppItemCV::GetID(type, index), callback);
}

void Popup_Store::BuyProduct(const std::string& id, std::function<void(bool)> callback) {
  if (InAppPurchaseService* service = InAppPurchaseService::Instance()) service->Purchase(id, std::move(callback), this);
}

void Popup_Store::PurchaseCallback(bool success) {
  // A bought starter pack or pet bundle leaves the page at once.
  if (success) Refresh(MyType, CurrentListIsSimple, false);
}

void Popup_Store::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Camera input comes back once no counted popup and no open note book remain under the store.
  MasterNote* note = MasterNote::MySingleton();
  if (PopupAdministrator::PopupOpenCount <= 0 && !(note && note->IsOpen))
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->SetActivationStoreBtn(true);
    bar->SetAlert();
    if (engine::SceneManager::GetActiveSceneBuildIndex() == kLiveOpsScene) {
      bar->Open({CurrencyType::GamePlay, CurrencyType::Upgrade, CurrencyType::Cash}, false);
      bar->SetLayer(kLiveOpsBarLayer);
    } else {
      bar->ShowPastType();
    }
  }
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  // The name given to Initialize is logged when the store is left; an empty name logs nothing.
  if (!ScreenTypeToAnalytics.empty())
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(ScreenTypeToAnalytics);
  engine::Destroy(gameObject());
}
