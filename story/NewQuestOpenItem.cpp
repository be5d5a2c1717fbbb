/*
 * Plays a one-shot coroutine that moves the badge, waits about two seconds in all (0.4 + 0.6 +
 * 1.0) and destroys its object, so callers must not keep the pointer after Appear.
 */
#include "story/NewQuestOpenItem.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

void NewQuestOpenItem::Appear() {
  gameObject()->SetActive(true);
  // A repeated call restarts the sequence instead of running two that both destroy the object.
  StopAllCoroutines();
  StartCoroutine(Show());
}

engine::Routine NewQuestOpenItem::Show() {
  engine::Transform* tf = transform();
  engine::Tweens::LocalMoveY(tf, tf->localPosition().y + riseHeight, RiseSeconds)->SetEase(engine::Ease::Linear);
  co_await engine::Seconds(RiseSeconds);
  engine::Tweens::LocalMoveX(tf, -engine::Screen::width / 2.0f, LeaveSeconds)->SetEase(engine::Ease::OutBack);
  co_await engine::Seconds(LeaveSeconds + HoldSeconds);
  engine::Destroy(gameObject());
}
