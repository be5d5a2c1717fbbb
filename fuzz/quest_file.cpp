// Quest rows and their scene scripts: any row reads as 15 fields, any script as the steps it holds
// in order, and the rule of which quests a cleared one opens always comes to an answer.
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "profile/UserManager.h"
#include "story/QuestDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  // Two quest rows, then a scene script of the second's own.
  const auto parts = fuzz::SplitParts(fuzz::Bytes(data, size), 3);
  folder.Write("TextAssets/QuestData/1.txt", parts[0]);
  folder.Write("TextAssets/QuestData/2.txt", parts[1]);

  fuzz::ResetWorld();
  UserManager::Load();
  UserManager::user->DoingQuestIndexes = {0, 1};
  for (int index = 0; index < 2; ++index) {
    const auto row = QuestDataLoader::LoadData(index);
    fuzz::Check(row && row->size() >= static_cast<std::size_t>(QuestDataLoader::FieldCount), "a row has 15 fields");
    for (int field = -1; field <= QuestDataLoader::FieldCount; ++field) (void)QuestDataLoader::FieldNumber(*row, field);
    std::vector<engine::Json> steps;
    QuestDataLoader::LoadQuestData((*row)[10], steps, index);
    fuzz::Check(steps.size() <= (*row)[10].size(), "a script has no more steps than bytes");
    (void)QuestDataLoader::NextQuestList(index);
    (void)QuestDataLoader::OwnNextQuests(*row);
  }
  std::vector<engine::Json> steps;
  QuestDataLoader::LoadQuestData(std::string(parts[2]), steps, 1);
  for (const engine::Json& step : steps) {
    fuzz::Check(step.is_object(), "every step is an object");
    (void)QuestDataLoader::StepInt(step, "type");
    (void)QuestDataLoader::StepInt(step, "i", -1);
  }
  UserManager::user.reset();
  return 0;
}
