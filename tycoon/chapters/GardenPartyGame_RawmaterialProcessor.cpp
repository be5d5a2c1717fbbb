/*
 * Dresses the frying done by the base class as a shrimp pan: it shows the pan and its effect,
 * chooses the timing of a fry and reacts when one ends. A start plays the sound, sets the effect
 * and hands the base its times and a level limit. An end marked as failed goes to the burn report,
 * which may also fail the stage.
 */
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonStationState.h"

using tycoon_station::Show;
using T = TycoonObjectType;

void GardenPartyGame_RawmaterialProcessor::InitializeListener() {
  Show(Go_Frypan, true);
  Show(Anim_Effect, false);
}

void GardenPartyGame_RawmaterialProcessor::Callback_ResetAndHideListener(bool hide) { Show(Anim_Effect, !hide); }

void GardenPartyGame_RawmaterialProcessor::ProcessStartListener() {
  FrequencyFunction::OneShotAudio("Sounds/Chapter02/bake");
  Show(Anim_Effect, true);
  // The trigger name is the level as text, so level 1 fires the trigger "1".
  if (Anim_Effect) Anim_Effect->SetTrigger(std::to_string(level));
  const int upgrade = UserManager::GetTycoonUpgradeLevel(T::GARDENPARTY_shrimpCreator, StaticSetting::IsEnterBonusMode);
  // The last argument is the level limit: 1 while the immunity item is in use, otherwise 2, the
  // level the plates answer as burnt.
  ProcessCoroutineStart(TycoonCV::ObjectCreateTime(T::GARDENPARTY_shrimpCreator, upgrade),
                        TycoonCV::GetOverTime(T::GARDENPARTY_shrimpCreator),
                        TycoonGameInformation::IsUseBrokenImmunityItem ? 1 : 2);
}

// Needs no pan of its own, since the caller passes the place and the drop kind. The stage fails
// only with a session in play whose DontFailMode() returns true; otherwise the tutorial and the
// sound are all that happens.
void GardenPartyGame_RawmaterialProcessor::ReportBurnt(engine::Transform* at, TycoonGameObjectTypeForDrop drop) {
  if (TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance())
    tutorial->PlayBrokenTutorial(TycoonGameTutorialManager::BrokenTutorialIndex, at);
  FrequencyFunction::OneShotAudio("Sounds/Chapter02/bake_broken");
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (session && session->DontFailMode() && session->IsGame) session->GameFail(TycoonGameFailType::Broken, drop);
}

void GardenPartyGame_RawmaterialProcessor::ProcessEndListener(bool fail) {
  if (fail) ReportBurnt(transform(), TycoonGameObjectTypeForDrop::Shrimp_Chapter6);
}

void GardenPartyGame_RawmaterialProcessor::SetOffListener() {
  Show(Anim_Effect, false);
  Show(Go_Frypan, false);
}
