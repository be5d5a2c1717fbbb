#include "shop/StoreFreeVideoItem.h"

#include <cmath>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Utilities.h"
#include "shop/InAppItemCV.h"
#include "shop/Popup_Store.h"

const engine::HandlerTable& StoreFreeVideoItem::Handlers() const {
  static const auto table = engine::MakeHandlers<StoreFreeVideoItem>({{"ShowVideo", &StoreFreeVideoItem::ShowVideo}});
  return table;
}

void StoreFreeVideoItem::Start() {
  started_ = true;
  Refresh();
}

// The first enable comes before Start, which refreshes.
void StoreFreeVideoItem::OnEnable() {
  if (started_) Refresh();
}

void StoreFreeVideoItem::OnDisable() {
  StopCoroutine(countdown_);
  countdown_ = {};
}

void StoreFreeVideoItem::SetOpen(bool open) {
  IsOpen = open;
  if (Ps_BtnBack) Ps_BtnBack->material().SetFloat("_EffectAmount", open ? 0.0f : 1.0f);
}

void StoreFreeVideoItem::Refresh() {
  const engine::DateTime end = IsCashFreeBtn ? InAppItemCV::GetFreeCashWaitEndDate() : InAppItemCV::GetFreeCandyWaitEndDate();
  const double remaining = (end - BackendManager::DateTimeNow()).TotalSeconds();
  SetOpen(remaining <= 0);
  if (ShowVideoText) ShowVideoText->SetActive(IsOpen);
  if (ShowVideoIcon) ShowVideoIcon->SetActive(IsOpen);
  // Only the countdown: the slot's fade runs on this component too.
  StopCoroutine(countdown_);
  countdown_ = {};
  if (gameObject()->activeInHierarchy()) countdown_ = StartCoroutine(Countdown(static_cast<int>(std::trunc(remaining))));
}

engine::Routine StoreFreeVideoItem::Countdown(int remainSeconds) {
  if (remainSeconds > 0) {
    if (Go_Alert) Go_Alert->SetActive(false);
    for (int k = 0; k < remainSeconds; ++k) {
      if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(remainSeconds - k, false, false));
      co_await engine::Seconds(1);
    }
  }
  // A wait that ends within the current second leaves no whole second to count, so the slot opens
  // here as it does after a full count; else it would stay greyed beside its alert dot.
  SetOpen(true);
  if (Go_Alert) Go_Alert->SetActive(true);
  if (Text_Timer) Text_Timer->SetText("");
}

void StoreFreeVideoItem::ShowVideo() {
  if (!IsOpen) return;
  IsOpen = false;
  if (Go_Alert) Go_Alert->SetActive(false);
  if (Parent) Parent->ShowVideo([self = engine::Ref<StoreFreeVideoItem>(this)] {
    if (self) self->Refresh();
  });
}
