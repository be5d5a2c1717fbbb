/*
 * Shows the seconds left of a timed quest and sells the skip. Initialize turns elapsed time into
 * time left, draws it once and subscribes to TimeWaitManager, whose ticks then redraw time and
 * price through TimerDelegate. Buy charges the price of the last tick and, once paid, sets the
 * wait to zero and has QuestLoadUIManager load the quest. The popup can be closed by the player,
 * by the countdown or by the skip, so closed_ and subscribed_ keep the teardown from running
 * twice.
 */
#include "story/Popup_WaitQuest.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/TimeWaitManager.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StoreType.h"
#include "story/AutoStartedQuest.h"
#include "story/QuestLoadUIManager.h"

namespace {

engine::GameObject* BuildWaitQuest() {
  auto* root = PopupTemplates::Root("Popup_WaitQuest");
  auto* popup = root->AddComponent<Popup_WaitQuest>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 150, -1}, 38, "UI_WaitQuestTitle", true);
  popup->Text_Timer = PopupTemplates::Text(tf, "Text_Timer", {0, 40, -1}, 48);
  auto* buy = PopupTemplates::Button(tf, "Go_Buy", {0, -110, -1}, popup, "Buy", "btn_cash", {300, 90});
  PopupTemplates::Text(buy->transform(), "Text_Skip", {0, 22, -1}, 24, "UI_QuestSkipWait");
  auto* cash = engine::GameObject::Create("Go_CashIcon", buy->transform());
  cash->transform()->SetLocalPosition({-50, -16, -1});
  cash->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{36, 36});
  popup->Go_CashIcon = cash;
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, -16, -1}, 28);
  auto* discount = engine::GameObject::Create("Go_Discount", tf);
  discount->transform()->SetLocalPosition({140, -70, -2});
  discount->AddComponent<engine::ui::PackedSprite>("icon_discount", engine::Vec2{70, 44});
  popup->Go_Discount = discount;
  popup->Text_Discount = PopupTemplates::Text(discount->transform(), "Text_Discount", {0, 0, -1}, 22);
  PopupTemplates::Button(tf, "Go_Exit", {300, 170, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_WaitQuest::TemplatePath, BuildWaitQuest);


}  // namespace

const engine::HandlerTable& Popup_WaitQuest::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_WaitQuest>({{"Exit", &Popup_WaitQuest::Exit}, {"Buy", &Popup_WaitQuest::Buy}});
  return table;
}

void Popup_WaitQuest::Initialize(int doingTime) {
  SetDiscountIcon();
  const User* user = UserManager::user.get();
  // Without a profile or a waiting quest the wait counts as 0. With a WaitTime of 7200 and 600
  // seconds gone, the first display shows 6600.
  const int wait = user && user->autoStartQuest ? user->autoStartQuest->WaitTime : 0;
  TimerDelegate(wait - doingTime);
  // The flag keeps a second Initialize from adding listeners again, which would overwrite the ids
  // needed to remove the first pair.
  if (TimeWaitManager* timer = TimeWaitManager::Instance(); timer && !subscribed_) {
    engine::Ref<Popup_WaitQuest> self(this);
    tick_ = timer->TimerDelegate.Add([self](int t) { if (self) self->TimerDelegate(t); });
    end_ = timer->TimerEndDelegate.Add([self] { if (self) self->TimerEndDelegate(); });
    subscribed_ = true;
  }
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_WaitQuest::SetDiscountIcon() {
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  // `running` is true only with a manager present, so the value text below can use `events`
  // without another check.
  const bool running = events && events->IsAvailable(QuillbitEventType::DiscountQuest);
  if (Go_Discount) Go_Discount->SetActive(running);
  if (running && Text_Discount) Text_Discount->SetText(events->GetEventValueText(QuillbitEventType::DiscountQuest));
}

// Takes the seconds left, unlike Initialize, which takes the seconds gone. The value is stored
// because Buy prices the skip from it.
void Popup_WaitQuest::TimerDelegate(int doingTime) {
  DoingTime = doingTime;
  if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(doingTime, false, true));
  if (Text_Price) Text_Price->SetText(engine::FormatValue(UserCV::GetTimeSkipPrice(doingTime), "N0"));
}

void Popup_WaitQuest::TimerEndDelegate() {
  if (!closed_) Die(true);
}

void Popup_WaitQuest::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Fixed now and captured by value: ticks may change DoingTime before the payment answers, and
  // the charge and the analytics must name the same price.
  const int price = UserCV::GetTimeSkipPrice(DoingTime);
  if (price <= 0) return;
  engine::Ref<Popup_WaitQuest> self(this);
  UserManager::UseCashCurrency(price, [self, price](bool paid) {
    if (!paid) {
      PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_lobby", 30000);
      return;
    }
    // The profile is read afresh, as the answer may come later. A paid skip takes effect even if
    // the popup is gone by then; `self` matters only for closing.
    User* user = UserManager::user.get();
    if (!user || !user->autoStartQuest) return;
    user->autoStartQuest->WaitTime = 0;
    // Copied before the runner is called, so Load does not depend on what happens to
    // autoStartQuest in between.
    const int target = user->autoStartQuest->TargetQuestIndex;
    if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) {
      runner->CheckWaitTimeQuest();
      runner->Load(target, true, nullptr);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(true, "jewel", static_cast<float>(price), "skip", "timedStory");
    // Load closes all popups and the countdown may end too, so this one can already be closed
    // here.
    if (self && !self->closed_) self->Die(true);
  }, transform()->position().z - 50, true);
}

void Popup_WaitQuest::Exit() { ClickAndDie(); }

void Popup_WaitQuest::DieListener() {
  // Set before anything else, so that a countdown end arriving during the teardown does not call
  // Die again.
  closed_ = true;
  if (subscribed_) {
    subscribed_ = false;
    if (TimeWaitManager* timer = TimeWaitManager::Instance()) {
      timer->TimerDelegate.Remove(tick_);
      timer->TimerEndDelegate.Remove(end_);
    }
  }
  RemoveBackKeyAndDestroy();
}
