/*
 * Hides an object and has a coroutine show it again after a countdown.
 */
#include "shell/ObjectActiveTimer.h"

#include "engine/GameObject.h"

void ObjectActiveTimer::Init(int second) {
  // Ends an earlier countdown, which could otherwise show the object too soon.
  StopAllCoroutines();
  if (!Go_Object) return;
  if (second <= 0) {
    Go_Object->SetActive(true);
    return;
  }
  Go_Object->SetActive(false);
  StartCoroutine(Wait(second));
}

engine::Routine ObjectActiveTimer::Wait(int second) {
  for (int counter = second; counter >= 0; --counter) co_await engine::Seconds(1);
  if (Go_Object) Go_Object->SetActive(true);
}
