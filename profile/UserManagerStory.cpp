// Quests, tutorials and furniture skins.
#include <algorithm>
#include <cstdio>

#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/AchievementManager.h"
#include "story/QuestCV.h"
#include "story/QuestTest.h"

namespace {

bool Contains(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// Takes an index counted from 0, while IsClearQuest takes a number counted from 1. ClearQuest(4)
// therefore asks about quest 5 and logs mission_clear_0005. A quest already cleared is neither
// listed nor logged twice.
void UserManager::ClearQuest(int quest_index) {
  if (!user) return;
  auto& doing = user->DoingQuestIndexes;
  if (const auto found = std::find(doing.begin(), doing.end(), quest_index); found != doing.end()) {
    // Copied before the erase, which makes the iterator invalid.
    user->JustBeforeClearQuestIndex = *found;
    doing.erase(found);
  }
  if (!IsClearQuest(quest_index + 1)) {
    user->ClearedQuestList.push_back(quest_index);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      char name[32];
      std::snprintf(name, sizeof name, "mission_clear_%04d", quest_index + 1);
      analytics->LogEvent(name);
    }
  }
  Save(false);
}

bool UserManager::IsClearQuest(int questNumber) {
#ifdef QUILLBIT_DEV_TOOLS
  // In builds with the developer tools, an existing QuestTest overrides the profile: numbers below
  // its QuestNumber count as cleared.
  if (const QuestTest* test = QuestTest::Instance()) return questNumber < test->QuestNumber;
#endif
  if (!user) return false;
  return std::any_of(user->ClearedQuestList.begin(), user->ClearedQuestList.end(),
                     [&](int index) { return index + 1 == questNumber; });
}

void UserManager::SetJustBeforeClearQuestIndex(int index) {
  if (!user) return;
  user->JustBeforeClearQuestIndex = index;
  Save(false);
}

// Resets the mark to -1, the value that stands for no quest just cleared.
void UserManager::UseJustBeforeClearQuestIndex() { SetJustBeforeClearQuestIndex(-1); }

int UserManager::GetJustBeforeClearQuestIndex() { return user ? user->JustBeforeClearQuestIndex : -1; }

// Moves the waiting quests behind the ones in progress and empties the waiting list, so a second
// call adds nothing. The integrity check must see the joined list before it is saved.
void UserManager::SetDoingQuestIndexes() {
  if (!user) return;
  auto& next = user->NextQuestIndexes;
  user->DoingQuestIndexes.insert(user->DoingQuestIndexes.end(), next.begin(), next.end());
  next.clear();
  user->CheckDoingQuestIntegrity();
  Save(false);
}

// Works from how many quests are cleared, not from which ones, and assumes chapters are finished
// in order.
int UserManager::GetChapterOfClearQuestCount(int chapter) {
  if (!user) return 0;
  int n = static_cast<int>(user->ClearedQuestList.size());
  for (int c = 0; c <= chapter; ++c) {
    const int q = QuestCV::ChapterQuestCount(c);
    if (n < q) return n;
    // A finished earlier chapter uses up its share and the asked chapter is capped at its own.
    // With chapters of 3 and 4 quests and 5 cleared, chapter 0 gives 3 and chapter 1 gives 2.
    n = c == chapter ? q : n - q;
  }
  return n;
}

// Steps forward while the chapter is full, up to 5. In the same example chapter 0 is full and
// chapter 1 has 2 of 4, so the answer is 1.
int UserManager::MyChapter() {
  if (!user) return 0;
  int chapter = 0;
  while (chapter < 5 && GetChapterOfClearQuestCount(chapter) >= QuestCV::ChapterQuestCount(chapter)) ++chapter;
  return chapter;
}

void UserManager::ClearTutorial(int tutorialIndex) {
  if (!user) return;
  if (!Contains(user->ClearedTutorialList, tutorialIndex)) user->ClearedTutorialList.push_back(tutorialIndex);
  Save(false);
}

bool UserManager::IsExistFurnitureSkin(FurnitureSkinItemType type, int index) {
  if (!user) return false;
  return std::any_of(user->FurnitureSkins.begin(), user->FurnitureSkins.end(),
                     [&](const FurnitureSkin& skin) { return skin.type == type && skin.index == index; });
}

// If several skins of the type are marked as equipped, the last in the list wins; 0 is also the
// answer when none is.
int UserManager::GetCurrentEquipIndex(FurnitureSkinItemType type) {
  if (!user) return 0;
  int equipped = 0;
  for (const FurnitureSkin& skin : user->FurnitureSkins)
    if (skin.type == type && skin.equip) equipped = skin.index;
  return equipped;
}

void UserManager::AddFurnitureSkin(FurnitureSkinItemType type, int index) {
  if (!user) return;
  user->AddFurnitureSkin(type, index);
  // Follows the add, so the check runs with the new skin already handed to the profile.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckFurnitureCount();
}

void UserManager::EquipFurnitureSkin(FurnitureSkinItemType type, int index, bool saveData) {
  if (user) user->EquipFurnitureSkin(type, index, saveData);
}

// Counts owned skins whose listed price is above 0, so those that cost nothing are left out.
int UserManager::GetPurchaseFurnitureSkinCount() {
  if (!user) return 0;
  return static_cast<int>(std::count_if(user->FurnitureSkins.begin(), user->FurnitureSkins.end(), [](const FurnitureSkin& skin) {
    return UserCV::GetFurnitureSkinPrice(skin.type, skin.index).count > 0;
  }));
}
