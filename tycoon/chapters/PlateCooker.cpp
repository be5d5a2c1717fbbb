#include "tycoon/chapters/PlateCooker.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/chapters/PlateChapterTable.h"

void PlateCooker::ShowEffect(bool on) {
  if (Anim_Effect) Anim_Effect->gameObject()->SetActive(on);
}

void PlateCooker::InitializeListener() {
  ShowCooker(true);
  CookerStop();
  ShowEffect(false);
}

void PlateCooker::SetOffListener() {
  ShowEffect(false);
  ShowCooker(false);
}

void PlateCooker::Callback_ResetAndHideListener(bool hide) {
  CookerStop();
  ShowEffect(!hide);
}

void PlateCooker::ProcessStartListener() {
  const TycoonObjectType station = chapter_->cookerStation[Side()];
  FrequencyFunction::OneShotAudio(chapter_->cookSound[Side()]);
  ShowEffect(true);
  if (Anim_Effect) Anim_Effect->SetTrigger(std::to_string(level));
  const float workTime = TycoonCV::ObjectCreateTime(station, -1);
  if (workTime > 0) CookerCooking();
  ProcessCoroutineStart(workTime, TycoonCV::GetOverTime(station),
                        TycoonGameInformation::IsUseBrokenImmunityItem ? 1 : 2);
}

void PlateCooker::ProcessDoneListener() { CookerStop(); }

void PlateCooker::ProcessEndListener(bool fail) {
  if (!fail) return;
  if (chapter_->burntTutorial)
    if (TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance())
      tutorial->PlayBrokenTutorial(TycoonGameTutorialManager::BrokenTutorialIndex, transform());
  FrequencyFunction::OneShotAudio(chapter_->burntSound[Side()]);
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (session && session->DontFailMode() && session->IsGame)
    session->GameFail(TycoonGameFailType::Broken, chapter_->discard[Side()]);
}
