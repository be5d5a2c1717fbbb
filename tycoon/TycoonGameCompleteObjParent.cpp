/*
 * Carries out a discard through the current session; without one, the sound and DeleteListener
 * still run.
 */
#include "tycoon/TycoonGameCompleteObjParent.h"

#include "engine/GameObject.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameManager.h"

void TycoonGameCompleteObjParent::DeleteCallback(TycoonGameObjectTypeForDrop type) {
  FrequencyFunction::OneShotAudio("Sounds/tap_trash");
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (session && session->effectManager)
    session->effectManager->FixedEffect(TycoonEffectType::Drop, transform()->position());
  if (session && session->NotUseTrashcanMode() && session->IsGame) session->GameFail(TycoonGameFailType::Drop, type);
  // Comes last because an override may hide the item, whose position the burst above still needs.
  DeleteListener();
}
