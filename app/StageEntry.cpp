/*
 * Looks once a frame until the house scene, its main UI and the loading manager exist and the
 * curtain is inactive, then writes the session fields for the chosen stage and starts the load of
 * its scene. Install must run with an engine present, since it creates the object that carries the
 * component.
 */
#include "app/StageEntry.h"

#ifdef QUILLBIT_DEV_TOOLS
#include <cstdio>

#include "app/SceneTable.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "shell/GameLoadingManager.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace app {

StageEntry* StageEntry::Install(int stageIndex, int subIndex) {
  auto* object = engine::GameObject::Create("StageEntry");
  engine::DontDestroyOnLoad(object);
  auto* entry = object->AddComponent<StageEntry>();
  entry->stageIndex = stageIndex;
  entry->subIndex = subIndex;
  return entry;
}

void StageEntry::Update() {
  if (entered || engine::SceneManager::GetActiveSceneBuildIndex() != kHouseScene || !MainUIManager::Instance()) return;
  GameLoadingManager* loading = GameLoadingManager::Instance();
  if (!loading || (loading->Go_Loading && loading->Go_Loading->activeInHierarchy())) return;
  // Set before the stage is read, so a stage that cannot be read is reported once and not again on
  // the next frame.
  entered = true;
  if (!TycoonGameStart::WriteSessionFields(stageIndex, subIndex)) {
    std::fprintf(stderr, "quillbit: stage %d-%d cannot be read; staying in the house\n", stageIndex + 1, subIndex + 1);
    return;
  }
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  StaticSetting::IsEnterLiveOpsToGame = false;
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  // The scene index is asked for without naming a stage, so this comes after the session fields
  // are written.
  loading->LoadingStart(TycoonCV::GameSceneIndex(), 0);
  std::printf("quillbit: entering stage %d-%d\n", stageIndex + 1, subIndex + 1);
  std::fflush(stdout);
}

}  // namespace app

#endif
