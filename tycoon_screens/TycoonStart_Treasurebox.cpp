#include "tycoon_screens/TycoonStart_Treasurebox.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/text/TextMesh.h"
#include "profile/UserManager.h"

const engine::HandlerTable& TycoonStart_Treasurebox::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TycoonStart_Treasurebox>({{"Process", &TycoonStart_Treasurebox::Process}});
  return table;
}

void TycoonStart_Treasurebox::Refresh(int needKeys) {
  needKeyCounts = needKeys;
  const int keys = UserManager::user ? UserManager::user->keyCurrency : 0;
  if (Text_KeyCount) Text_KeyCount->SetText(std::to_string(keys) + "/" + std::to_string(needKeys));
  if (Go_FindKeyFace) Go_FindKeyFace->SetActive(keys < needKeys);
  if (Go_OpenFace) Go_OpenFace->SetActive(keys >= needKeys);
}

void TycoonStart_Treasurebox::Process() { ++processCount; }
