/*
 * Shows the animator's object and fires its "on" trigger; the end callback, bound by name in the
 * handler table, hides that object and then the effect's own.
 */
#include "tycoon/LikeFailEffect.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void LikeFailEffect::Play() {
  if (!anim) return;
  anim->gameObject()->SetActive(true);
  anim->SetTrigger("on");
}

void LikeFailEffect::AnimationEndCallback() {
  if (anim) anim->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

const engine::HandlerTable& LikeFailEffect::Handlers() const {
  static const auto table =
      engine::MakeHandlers<LikeFailEffect>({{"AnimationEndCallback", &LikeFailEffect::AnimationEndCallback}});
  return table;
}
