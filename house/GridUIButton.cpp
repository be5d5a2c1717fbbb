/*
 * Doing fires the touch trigger before the named handler runs; an incomplete button returns first
 * and so shows no animation either.
 */
#include "house/GridUIButton.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/anim/Animator.h"

void GridUIButton::Doing() {
  if (!target || method.empty()) return;
  TouchAnimation();
  engine::CallHandler(target, method);
}

void GridUIButton::TouchAnimation() {
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetTrigger("touch");
}
