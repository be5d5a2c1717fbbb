/*
 * Runs every switch as a coroutine of its own that waits out the delay, sets the boolean, waits
 * for the clip's length and calls back.
 */
#include "house/AnimatorController.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void AnimatorController::Start() { myAnimator = GetComponent<engine::Animator>(); }

void AnimatorController::SetBool(const std::string& animName, bool _on, float delay, std::function<void()> endCallback) {
  StartCoroutine(Switch(animName, _on, delay, std::move(endCallback)));
}

// Name and callback are taken by value, because the coroutine goes on after SetBool has returned.
engine::Routine AnimatorController::Switch(std::string animName, bool on, float delay, std::function<void()> endCallback) {
  co_await engine::Seconds(delay);
  // Covers a switch that runs before Start has found the animator. With none at all, the callback
  // still comes after the delay.
  if (!myAnimator) myAnimator = GetComponent<engine::Animator>();
  if (myAnimator) myAnimator->SetBool(animName, on);
  if (!endCallback) co_return;
  float length = 0;
  if (myAnimator)
    for (const engine::Animator::ClipInfo& clip : myAnimator->clips())
      if (clip.name == animName) {
        length = clip.length;
        break;
      }
  // With no clip of that name the end comes right after the switch.
  if (length > 0) co_await engine::Seconds(length);
  endCallback();
}
