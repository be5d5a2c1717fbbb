#include "tycoon/TycoonGameUIManager.h"

#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonItemType.h"

void TycoonGameUIManager::Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode) {
  LeaveMode = leaveMode;
  NotUseTrashcanMode = notUseTrashcanMode;
  DontFailMode = dontFailMode;
}

void TycoonGameUIManager::AutoCureOneEffect(engine::Vec3 target) {
  IsAutoCureHighlight = true;
  autoCureTarget = target;
}

void TycoonGameUIManager::CloseAutoCureOneEffect() { IsAutoCureHighlight = false; }

void TycoonGameUIManager::CureOneAuto(std::function<void()> callback) {
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (!session || !session->IsGame) return;
  session->UseCureOneItem(cureOneButtonPosition, [callback = std::move(callback)] {
    FrequencyFunction::OneShotAudio("Sounds/item_bowl_start");
    UserManager::UseTycoonItem(TycoonItemType::CureOne);
    if (callback) callback();
  });
}
