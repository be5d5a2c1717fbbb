// Sections and played stages.
#include <algorithm>

#include "engine/Log.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace {

// One medal per cleared sub-stage, so a SubStageIndex of 3 marks a fully cleared stage.
constexpr int kMaxMedals = 3;

// Saves from before medals were capped may hold more than three.
int Medals(const StageInfo& stage) { return std::min(stage.SubStageIndex, kMaxMedals); }

}  // namespace

// Built in memory from the stage data, one record per section level. It has to be filled by
// CreateSectionInformations before GetSectionKeyFullCount can find a section.
std::vector<SectionInformation> UserManager::sectionInformations;

void UserManager::CreateSectionInformations() {
  if (!user) return;
  // An edited save can hold any level; past the last section there is nothing more to build (and a
  // loop up to the largest int would never end).
  const int last = TycoonCV::GetSectionFullCount();
  // Only the loop below is limited; the stored level itself is left as it is.
  if (user->sectionLevel > last)
    engine::Log::Warning("UserManager: the stored section level " + std::to_string(user->sectionLevel) +
                         " is past the last section; sections are built up to " + std::to_string(last));
  for (int level = 0; level <= std::min(user->sectionLevel, last); ++level) CreateSectionInformations(level);
}

// Counts what a section offers, not what the player has earned. Each stage data row that exists is
// one medal slot, and a row with "1" in field 11 also holds a key: two stages with three rows
// each, two of them marked, give 6 slots and 2 keys.
void UserManager::CreateSectionInformations(int targetSectionLevel) {
  if (!user) return;
  const int first = TycoonCV::GetMySectionOfFirstLevelIndex(targetSectionLevel);
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, targetSectionLevel);
  int medalSlots = 0;
  int keys = 0;
  for (int stage = first; stage <= last; ++stage)
    for (int sub = 0; sub < 3; ++sub) {
      const auto row = TycoonStageDataLoader::LoadData(stage, sub);
      if (!row) continue;
      ++medalSlots;
      // A short row has no key field, and the size test keeps the index inside it.
      if (row->size() > 11 && (*row)[11] == "1") ++keys;
    }
  const bool exists = std::any_of(sectionInformations.begin(), sectionInformations.end(),
                                  [&](const SectionInformation& info) { return info.level == targetSectionLevel; });
  // A level that is already listed keeps its record, so repeated calls add no duplicates.
  if (!exists) sectionInformations.emplace_back(targetSectionLevel, medalSlots, keys);
}

void UserManager::IncreaseSectionLevel() {
  if (!user) return;
  ++user->sectionLevel;
  CreateSectionInformations(user->sectionLevel);
  Save(false);
}

int UserManager::GetSectionKeyFullCount(int sectionLevel) {
  for (const SectionInformation& info : sectionInformations)
    if (info.level == sectionLevel) return info.keyFullCount;
  return 0;
}

bool UserManager::IsReceivedSectionReward(int sectionLevel) {
  if (!user) return false;
  const auto& taken = user->ReceivedSectionRewardIndexes;
  return std::find(taken.begin(), taken.end(), sectionLevel) != taken.end();
}

// Sums capped medals over the played stages in the section's range; a stored value of 5 counts as
// 3, so an old save cannot exceed a stage's share.
int UserManager::GetSectionMedalCount(int sectionLevel) {
  if (!user) return 0;
  const int first = TycoonCV::GetMySectionOfFirstLevelIndex(sectionLevel);
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, sectionLevel);
  int medals = 0;
  for (const StageInfo& stage : user->PlayedStageInfo)
    if (stage.StageIndex >= first && stage.StageIndex <= last) medals += Medals(stage);
  return medals;
}

// Searches downwards, so the highest match wins. Stages the player has not reached have no entry
// and are passed over; -1 means no match or no profile.
int UserManager::HighestStageBelowThreeMedals(int firstStageIndex, int lastStageIndex) {
  if (!user) return -1;
  for (int stage = lastStageIndex; stage >= firstStageIndex; --stage)
    for (const StageInfo& info : user->PlayedStageInfo)
      if (info.StageIndex == stage && info.SubStageIndex < kMaxMedals) return stage;
  return -1;
}

// True as soon as one untaken section has enough medals; it does not tell which one.
bool UserManager::IsValidReceiveSectionReward() {
  if (!user) return false;
  for (int level = 0; level < TycoonCV::GetSectionFullCount(); ++level) {
    if (IsReceivedSectionReward(level)) continue;
    if (GetSectionMedalCount(level) >= TycoonCV::GetSectionOfMedalFullCount(level)) return true;
  }
  return false;
}

void UserManager::SetReceiveSectionReward(int sectionLevel) {
  if (!user) return;
  if (!IsReceivedSectionReward(sectionLevel)) user->ReceivedSectionRewardIndexes.push_back(sectionLevel);
  Save(false);
}

// Records a clear. With four entries, clearing stage 3 raises its sub-index from 0 to 1 and
// appends stage 4 at 0; clearing stage 1 again touches only its own entry.
void UserManager::IncreaseStageNumber(int clearedStageIndex) {
  if (!user) return;
  auto& stages = user->PlayedStageInfo;
  const auto cleared = std::find_if(stages.begin(), stages.end(),
                                    [&](const StageInfo& stage) { return stage.StageIndex == clearedStageIndex; });
  // A stage has three sub-stages, so a replay of a fully cleared one earns nothing more.
  if (cleared != stages.end() && cleared->SubStageIndex < kMaxMedals) cleared->IncreaseSubStageIndex();
  // Must follow the medal step, since emplace_back may move the list and leave the iterator
  // dangling. The upgrade check comes after the append because it reads the new CurStageIndex to
  // open stations.
  if (clearedStageIndex == CurStageIndex()) {
    stages.emplace_back(static_cast<int>(stages.size()), 0);
    CheckTycoonUpgradeData();
  }
  Save(false);
}

// Returns 0 both for a stage without an entry and for one with no medal yet.
int UserManager::GetStageSubIndex(int stageIndex) {
  if (!user) return 0;
  for (const StageInfo& stage : user->PlayedStageInfo)
    if (stage.StageIndex == stageIndex) return Medals(stage);
  return 0;
}

// Rebuilds the stage list from nothing: 4 gives stages 0, 1 and 2 with one medal each and stage 3
// with none. It neither saves nor adds station records.
void UserManager::ForceSettingToStage(int stage) {
  if (!user) return;
  // At least stage 1, so the list keeps a stage 0 and no negative index.
  stage = std::max(stage, 1);
  auto& stages = user->PlayedStageInfo;
  stages.clear();
  for (int i = 0; i <= stage - 2; ++i) stages.emplace_back(i, 1);
  stages.emplace_back(stage - 1, 0);
  // Worked out after the rebuild, because CurStageIndex reads the new list.
  user->sectionLevel = TycoonCV::GetTargetSectionLevel(CurStageIndex());
}
