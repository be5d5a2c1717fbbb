#include "tycoon/TycoonGameUIManager.h"

void TycoonGameUIManager::Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode) {
  LeaveMode = leaveMode;
  NotUseTrashcanMode = notUseTrashcanMode;
  DontFailMode = dontFailMode;
}
