/*
 * Drives a bubble with two faces, counting and complete, of which Initialize shows one. Build
 * creates it with both faces off; Initialize places it and sets the full wait, TimeWaitManager's
 * tick and end events then update the bar and swap the faces, and Reset makes it ready for another
 * Initialize. MyPos remembers where the bubble belongs, so Hide can park it and bring it back
 * without touching the faces.
 */
#include "story/QuestTimer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "profile/UserManager.h"
#include "shell/PopupTemplates.h"
#include "shell/TimeWaitManager.h"
#include "shell/Utilities.h"

engine::Ref<QuestTimer> QuestTimer::cache_;

QuestTimer* QuestTimer::Instance() { return engine::CachedInstance(cache_); }

QuestTimer* QuestTimer::Build(engine::Component* runner) {
  auto* root = engine::GameObject::Create("QuestTimer");
  root->transform()->SetPosition(ParkingPoint);
  auto* timer = root->AddComponent<QuestTimer>();
  engine::Transform* tf = root->transform();
  auto* counting = PopupTemplates::Button(tf, "Go_Timer", {0, 0, 0}, runner, "RemainTimeQuestPopup", "bubble_timer", {160, 80});
  timer->Go_Timer = counting->gameObject();
  timer->Text_Timer = PopupTemplates::Text(counting->transform(), "Text_Timer", {0, 10, -1}, 26);
  auto* bar = engine::GameObject::Create("Pg_Bar", counting->transform());
  bar->transform()->SetLocalPosition({0, -22, -1});
  timer->Pg_Bar = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{120, 14});
  auto* complete = PopupTemplates::Button(tf, "Go_Complete", {0, 0, 0}, runner, "TimeEndQuestStart", "bubble_complete", {100, 100});
  timer->Go_Complete = complete->gameObject();
  timer->Go_Timer->SetActive(false);
  timer->Go_Complete->SetActive(false);
  return timer;
}

void QuestTimer::OnEnable() {
  TimeWaitManager* wait = TimeWaitManager::Instance();
  // The flag keeps a repeated enable from adding the handlers twice; without a manager nothing is
  // subscribed and the next enable tries again.
  if (!wait || subscribed_) return;
  tick_ = wait->TimerDelegate.Add([this](int t) { TimerDelegate(t); });
  end_ = wait->TimerEndDelegate.Add([this] { TimerEndDelegate(); });
  subscribed_ = true;
}

void QuestTimer::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (TimeWaitManager* wait = TimeWaitManager::Instance()) {
    wait->TimerDelegate.Remove(tick_);
    wait->TimerEndDelegate.Remove(end_);
  }
}

// Only MyPos goes back to the parking point here; the object itself moves on the next Hide or
// Initialize.
void QuestTimer::Reset() {
  MyPos = ParkingPoint;
  fullTime = 0;
  if (Go_Timer) Go_Timer->SetActive(false);
  if (Go_Complete) Go_Complete->SetActive(false);
  IsInit = false;
}

void QuestTimer::Initialize(int remainTime, engine::Vec3 targetPos) {
  if (IsInit) return;
  MyPos = targetPos;
  IsInit = true;
  transform()->SetPosition(MyPos);
  const User* user = UserManager::user.get();
  // With no timed quest fullTime is 0, which makes TimerDelegate leave the bar alone and write
  // only the text.
  fullTime = user && user->autoStartQuest ? static_cast<float>(user->autoStartQuest->WaitTime) : 0;
  if (Go_Timer) Go_Timer->SetActive(remainTime > 0);
  if (Go_Complete) Go_Complete->SetActive(remainTime <= 0);
  if (remainTime > 0) TimerDelegate(remainTime);
}

void QuestTimer::Hide(bool state) { transform()->SetPosition(state ? ParkingPoint : MyPos); }

void QuestTimer::TimerDelegate(int doingTime) {
  // doingTime is the time left, so the bar shrinks: 90 of 120 seconds gives 0.75.
  if (Pg_Bar && fullTime > 0) Pg_Bar->SetValue(static_cast<float>(doingTime) / fullTime);
  if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(doingTime, false, true));
}

void QuestTimer::TimerEndDelegate() {
  // The end event can also reach a bubble that was reset or not yet placed, which must not show
  // its complete face.
  if (!IsInit) return;
  if (Go_Timer) Go_Timer->SetActive(false);
  if (Go_Complete) Go_Complete->SetActive(true);
}
