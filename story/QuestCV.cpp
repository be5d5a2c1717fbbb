/*
 * Works out story chapters, gift rewards, gift targets and text keys from the tables in the
 * header. The chapter functions share one running sum over the chapter sizes, and the gift
 * functions go by the number of gifts already received.
 */
#include "story/QuestCV.h"

#include "backend/BackendManager.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"

namespace {

constexpr std::array<QuestGridNode, 4> kChapterCameraNodes = {{{38, 32}, {42, 23}, {16, 28}, {40, 43}}};

// Chapter of a quest index counting `shift` more quests to each chapter; -1 past the story.
int ChapterWithin(int questIndex, int shift) {
  int end = 0;
  for (int chapter = 0; chapter < 4; ++chapter) {
    end += QuestCV::ChapterQuestCount(chapter);
    // The chapter ends are 22, 77, 160 and 168. Quest index 22 is in chapter 1 with shift 0, but
    // still in chapter 0 with shift 1, as 22 < 23.
    if (questIndex < end + shift) return chapter;
  }
  return -1;
}

int Tier(const std::string& code, int fallback) {
  return BackendManager::GetVariable(ChartVariableType::Reward, "mission", code, fallback);
}

}  // namespace

int QuestCV::GetChapterOfQuest(int questIndex) {
  const int chapter = ChapterWithin(questIndex, 0);
  return chapter < 0 ? 0 : chapter;
}

QuestGridNode QuestCV::ChapterOfCameraNode(int questIndex, bool questMode) {
  const int chapter = ChapterWithin(questIndex, questMode ? 0 : 1);
  return chapter < 0 ? QuestGridNode{} : kChapterCameraNodes[static_cast<std::size_t>(chapter)];
}

std::vector<EffectListItem> QuestCV::QuestClearReward() {
  return QuestClearReward(UserManager::user ? UserManager::user->ReceiveRewardCount : 0);
}

std::vector<EffectListItem> QuestCV::QuestClearReward(int receivedCount) {
  // Gift 0 is a pet and gifts 1 to 6 have a tier each. From 7 on four tiers repeat: 9 reads
  // "tier7_repeat2" and 11 starts over at "tier7_repeat0".
  if (receivedCount < 0) return {};
  if (receivedCount == 0) return {{RewardType::pet, Tier("tier0", 4)}};
  if (receivedCount < 7) return {{RewardType::Currency_Cash, Tier("tier" + std::to_string(receivedCount), 50)}};
  return {{RewardType::Currency_Cash, Tier("tier7_repeat" + std::to_string((receivedCount - 7) % 4), 100)}};
}

int QuestCV::GetReward_ClearedQuestCount() {
  if (!UserManager::user) return 1;
  const int received = UserManager::user->ReceiveRewardCount;
  // 0 gifts received gives 3 and 6 gives 18; from 7 on the target stays at 20.
  if (received >= 0 && received < static_cast<int>(GetRewardQuestCounts.size()))
    return GetRewardQuestCounts[static_cast<std::size_t>(received)];
  return GetRewardQuestCountMax;
}

std::string QuestCV::ConvertToName(int character_index) {
  return Localization::Get("QuestCharacter" + std::to_string(character_index));
}
std::string QuestCV::ConvertToNote(int character_index) {
  return Localization::Get("QuestCharacterNote" + std::to_string(character_index));
}
std::string QuestCV::ConvertToStory(int character_index) {
  return Localization::Get("QuestCharacterStory" + std::to_string(character_index));
}
