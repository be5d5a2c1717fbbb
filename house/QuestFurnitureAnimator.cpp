/*
 * Plays the same named state on every part at once for a settled piece, or part by part for the
 * opening, where a delay of 0 lets the next part start in the same frame.
 */
#include "house/QuestFurnitureAnimator.h"

#include "shell/FrequencyFunction.h"

void QuestFurnitureAnimator::Set(bool IsBefore) {
  for (const QuestFurnitureAnimatorData& part : animators) part.Play(IsBefore ? "before" : "done");
}

void QuestFurnitureAnimator::Play() { StartCoroutine(OpenSequence()); }

engine::Routine QuestFurnitureAnimator::OpenSequence() {
  FrequencyFunction::OneShotAudio("Sounds/decoration_short");
  // Copied: the scene may not change the list under a running sequence.
  const std::vector<QuestFurnitureAnimatorData> parts = animators;
  for (const QuestFurnitureAnimatorData& part : parts) {
    part.Play("after");
    if (part.delay > 0) co_await engine::Seconds(part.delay);
  }
}
