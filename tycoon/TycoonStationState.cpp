/*
 * Answers whether a stage or a tutorial is running, where a missing manager counts as no, and
 * moves finished items to their places, at once or by tween.
 */
#include "tycoon/TycoonStationState.h"

#include "engine/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameTutorialManager.h"

namespace tycoon_station {

bool GameRunning() {
  const TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->IsGame;
}

bool TutorialRunning() {
  const TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance();
  return tutorial && tutorial->IsTutorial;
}

engine::TweenPtr FlyOut(engine::Component* item, engine::BoxCollider* collider, engine::TweenPtr move, engine::Vec3 end,
                        float seconds) {
  // Ended before either branch, so the old flight cannot pull the item away from its new end.
  if (move) move->Kill();
  if (TycoonGameInformation::IsUseImmediatelyCreateItem) {
    item->transform()->SetPosition(end);
    if (TycoonGameManager* session = TycoonGameManager::Instance(); session && session->effectManager)
      session->effectManager->FixedEffect(TycoonEffectType::ImmediatelyCreate, end);
    return nullptr;
  }
  if (collider) collider->SetEnabled(false);
  // The callback holds a Ref because the collider may be destroyed during the flight; it is then
  // skipped on landing.
  engine::Ref<engine::BoxCollider> box(collider);
  move = engine::Tweens::Move(item->transform(), end, seconds);
  move->SetEase(engine::Ease::OutSine).OnComplete([box] {
    if (box) box->SetEnabled(true);
  });
  return move;
}

void PauseFlight(const engine::TweenPtr& move, bool state) {
  // A null flight is normal here: FlyOut returns one under the booster.
  if (!move) return;
  if (state)
    move->Pause();
  else
    move->Play();
}

}  // namespace tycoon_station
