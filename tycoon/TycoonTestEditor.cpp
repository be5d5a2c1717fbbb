/*
 * Turns a stage's tool digits into station levels: the loader pairs the digits with the chapter's
 * stations, and the result replaces the types list of the live harness, which TycoonTest::GetLevel
 * reads.
 */
#include "tycoon/TycoonTestEditor.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "engine/Log.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonTest.h"
#include "tycoon/TycoonText.h"

void TycoonTestEditor::CheckValue(int stage, int sub_stage) {
  if (stage == CurStage && sub_stage == CurSubStage) return;
  // Remembered before anything is loaded, so a stage that fails is not tried again until one of
  // the numbers changes.
  CurStage = stage;
  CurSubStage = sub_stage;
  TycoonTest* test = TycoonTest::Instance();
  const auto row = TycoonStageDataLoader::LoadData(stage - 1, sub_stage - 1);
  const auto tool = TycoonStageDataLoader::LoadToolData(stage - 1, sub_stage - 1);
  if (!test || !row || !tool || row->size() < 3) return;
  const auto chapter = tycoon_text::ParseInt((*row)[2]);
  if (!chapter) return;
  // Each digit plus 1: the harness counts levels from 1.
  std::vector<int> levels;
  // '/' is the character just before '0', so '0' becomes 1 and '3' becomes 4.
  for (char c : tool->front()) levels.push_back(c - '/');
  const auto list = TycoonStageDataLoader::GetSheetInfoForUpgrade(static_cast<TycoonGameType>(*chapter), levels);
  if (list.empty()) {
    engine::Log::Warning("TycoonTestEditor: stage " + std::to_string(stage) + "-" + std::to_string(sub_stage) +
                         " names no levels for its chapter");
    return;
  }
  // Cleared only once a new list is at hand; every earlier return leaves the old overrides in
  // place.
  test->types.clear();
  for (const auto& entry : list) test->types.emplace_back(entry.type, entry.level);
}
#endif
