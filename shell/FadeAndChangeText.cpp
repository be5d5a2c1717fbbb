/*
 * Swaps a label's text while it is invisible, using a coroutine that steps alpha by elapsed time.
 * Initialize finds the label on its own object if none is assigned.
 */
#include "shell/FadeAndChangeText.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"

void FadeAndChangeText::Initialize(const std::string& changedText, float fadeIn, float wait, float fadeOut,
                                   float outWait, std::function<void()> endCallback) {
  if (!Text) Text = GetComponent<engine::TextMesh>();
  StartCoroutine(Change(changedText, fadeIn, wait, fadeOut, outWait, std::move(endCallback)));
}

// The string is taken by value because the coroutine outlives the caller's reference.
engine::Routine FadeAndChangeText::Change(std::string changedText, float fadeIn, float wait, float fadeOut,
                                          float outWait, std::function<void()> endCallback) {
  if (!Text) co_return;
  double start = engine::Time::time();
  // A fadeIn of 0 skips the loop, so the division never sees 0.
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < fadeIn; co_await engine::NextFrame())
    Text->SetAlpha(static_cast<float>(1 - elapsed / fadeIn));
  // The last looped frame stops short of 0, so it is set exactly before the swap.
  Text->SetAlpha(0);
  Text->SetText(changedText);
  co_await engine::Seconds(wait);
  start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < fadeOut; co_await engine::NextFrame())
    Text->SetAlpha(static_cast<float>(elapsed / fadeOut));
  Text->SetAlpha(1);
  co_await engine::Seconds(outWait);
  if (endCallback) endCallback();
}
