/*
 * Tracks the text and state of one bubble and leaves the drawing to virtual callbacks. Refresh
 * opens it, SetOff closes it, and Done closes it and then plays an effect, with doing_ set until
 * that effect completes.
 */
#include "tycoon/ReceiverQuestionUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

void ReceiverQuestionUI::Initialize() {
  if (Sk_Done) Sk_Done->gameObject()->SetActive(false);
  InitCallback();
}

void ReceiverQuestionUI::Refresh(const std::string& question) {
  question_ = question;
  open_ = true;
  RefreshVal(question);
}

void ReceiverQuestionUI::SetOff() {
  open_ = false;
  SetOffCallback();
}

void ReceiverQuestionUI::Done(std::function<void()> callback) {
  open_ = false;
  SetOffCallback();
  engine::TrackEntryPtr entry;
  if (Sk_Done) {
    Sk_Done->gameObject()->SetActive(true);
    entry = Sk_Done->state().SetAnimation(0, "effect", false);
  }
  if (!entry) {
    // Without its effect the bubble is done at once rather than never.
    engine::Log::Warning("ReceiverQuestionUI " + gameObject()->name() + " has no done effect; it closes at once");
    if (Sk_Done) Sk_Done->gameObject()->SetActive(false);
    if (callback) callback();
    return;
  }
  doing_ = true;
  // The effect may finish after the bubble is gone, so the listener goes through a Ref and stops
  // when it is null; callback is then not run.
  engine::Ref<ReceiverQuestionUI> self(this);
  entry->Complete.Add([self, callback = std::move(callback)](engine::TrackEntry&) {
    ReceiverQuestionUI* bubble = self.get();
    if (!bubble) return;
    // The state is settled before callback runs, so callback can reuse the bubble.
    bubble->doing_ = false;
    if (bubble->Sk_Done) bubble->Sk_Done->gameObject()->SetActive(false);
    if (callback) callback();
  });
}
