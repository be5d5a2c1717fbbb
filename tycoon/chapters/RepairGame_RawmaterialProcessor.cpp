/*
 * Adds the repair chapter's timing, effect and failure handling to a raw material bench.
 * ProcessStartListener shows the effect and starts the timed work, and ProcessEndListener hides it
 * again whether the piece came out whole or broken.
 */
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameTutorialManager.h"

// The child is looked up on first need and kept; without one the bench works on with no effect.
void RepairGame_RawmaterialProcessor::ShowEffect(bool on) {
  if (!Go_Effect)
    if (engine::Transform* child = transform()->Find("Go_Effect")) Go_Effect = child->gameObject();
  if (Go_Effect) Go_Effect->SetActive(on);
}

void RepairGame_RawmaterialProcessor::InitializeListener() { ShowEffect(false); }

void RepairGame_RawmaterialProcessor::SetOffListener() { ShowEffect(false); }

void RepairGame_RawmaterialProcessor::ProcessStartListener() {
  using T = TycoonObjectType;
  ShowEffect(true);
  const int level = UserManager::GetTycoonUpgradeLevel(T::REPAIR_woodCreator, StaticSetting::IsEnterBonusMode);
  ProcessCoroutineStart(TycoonCV::ObjectCreateTime(T::REPAIR_woodCreator, level), TycoonCV::GetOverTime(T::REPAIR_woodCreator),
                        TycoonGameInformation::IsUseBrokenImmunityItem ? 1 : 2);
}

void RepairGame_RawmaterialProcessor::ProcessEndListener(bool fail) {
  if (fail) {
    if (TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance())
      tutorial->PlayBrokenTutorial(TycoonGameTutorialManager::BrokenTutorialIndex, transform());
    FrequencyFunction::OneShotAudio("Sounds/Chapter01/wood_broken");
    TycoonGameManager* session = TycoonGameManager::Instance();
    // The sound follows every breakage, but the round fails only when DontFailMode() and IsGame
    // both hold, so a break outside a running game does not fail anything.
    if (session && session->DontFailMode() && session->IsGame)
      session->GameFail(TycoonGameFailType::Broken, TycoonGameObjectTypeForDrop::Wood_Chapter1);
  }
  ShowEffect(false);
}
