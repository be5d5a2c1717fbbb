/*
 * Opens a countdown bubble on one side of an icon and shrinks it away once no touch or left button
 * is held. Show places the component and turns on one side; FixedUpdate calls Release, which turns
 * off whichever side is on. IsShowing blocks a second Show until then, and each side's IsOn makes
 * a repeated turn-on or turn-off do nothing.
 */
#include "shop/QuillbitEventTimer.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/Tweens.h"
#include "shell/TextMeshProTimer.h"
#include "shop/QuillbitEventManager.h"
#include "shop/QuillbitEventTimerButton.h"

engine::Ref<QuillbitEventTimer> QuillbitEventTimer::cache_;

QuillbitEventTimer* QuillbitEventTimer::Instance() { return engine::CachedInstance(cache_); }

void QuillbitEventTimer::Start() {
  for (QuillbitEvtTimerItem* item : {&left, &right})
    if (item->tf) item->tf->SetLocalScale({0, 0, 0});
}

void QuillbitEventTimer::FixedUpdate() {
  if (IsShowing && engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0)) Release();
}

void QuillbitEventTimer::Show(engine::Vec3 position, QuillbitEventType type, bool onLeft) {
  if (IsShowing) return;
  IsShowing = true;
  const engine::Camera* camera = engine::Camera::main();
  // Ten units past the main camera in z: a camera at -20 puts the bubble at -10. Without a camera
  // the icon's own z is kept.
  const float z = camera ? camera->transform()->position().z + 10.0f : position.z;
  transform()->SetPosition({position.x, position.y, z});
  TurnOn(onLeft ? left : right, type);
}

void QuillbitEventTimer::Release() {
  IsShowing = false;
  TurnOff(left);
  TurnOff(right);
}

void QuillbitEventTimer::TurnOn(QuillbitEvtTimerItem& item, QuillbitEventType type) {
  if (item.IsOn) return;
  item.IsOn = true;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  const int seconds = events ? events->RemainSeconds(type) : 0;
  // Without a manager or with the event over, seconds is zero or negative; the bubble still opens,
  // but no countdown starts.
  if (seconds > 0 && item.timer) item.timer->Init(seconds, nullptr);
  if (item.tf) engine::Tweens::Scale(item.tf, 0.8f, 0.2f);
}

void QuillbitEventTimer::TurnOff(QuillbitEvtTimerItem& item) {
  if (!item.IsOn) return;
  item.IsOn = false;
  if (item.timer) item.timer->StopTimer();
  if (item.tf) engine::Tweens::Scale(item.tf, 0.0f, 0.2f);
}

// ---- The icon's button.

const engine::HandlerTable& QuillbitEventTimerButton::Handlers() const {
  static const auto table =
      engine::MakeHandlers<QuillbitEventTimerButton>({{"OpenTimer", &QuillbitEventTimerButton::OpenTimer}});
  return table;
}

void QuillbitEventTimerButton::OpenTimer() {
  if (QuillbitEventTimer* bubble = QuillbitEventTimer::Instance())
    bubble->Show(transform()->position(), type, IsShowLeftDir);
}
