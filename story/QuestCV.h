#pragma once
// Story constants: chapter sizes and camera targets, the story-gift tiers and the character texts.
#include <array>
#include <string>
#include <vector>

#include "shell/EffectListItem.h"

// A house grid node.
struct QuestGridNode {
  int x = 0;
  int y = 0;
  bool operator==(const QuestGridNode&) const = default;
};

struct QuestCV {
  static constexpr int CharacterFullCount = 6;
  static constexpr std::array<int, 6> ChapterQuestCounts = {22, 55, 83, 8, 0, 0};
  static constexpr std::array<int, 7> GetRewardQuestCounts = {3, 5, 7, 10, 12, 15, 18};
  static constexpr int GetRewardQuestCountMax = 20;

  // Quests of story chapter 0 to 5, in file order; 0 for any other chapter.
  static constexpr int ChapterQuestCount(int chapter) {
    return chapter >= 0 && chapter < static_cast<int>(ChapterQuestCounts.size())
               ? ChapterQuestCounts[static_cast<std::size_t>(chapter)]
               : 0;
  }
  // The whole story: chapters 0 to 3.
  static constexpr int QuestFullCount =
      ChapterQuestCounts[0] + ChapterQuestCounts[1] + ChapterQuestCounts[2] + ChapterQuestCounts[3];

  // Chapter 0 to 3 of a quest index; 0 past the story.
  static int GetChapterOfQuest(int questIndex);
  // The camera target of the quest's chapter. Outside quest mode each boundary moves up by one, so
  // a chapter's opening quest still shows the chapter before; (0, 0) past the story.
  static QuestGridNode ChapterOfCameraNode(int questIndex, bool questMode);

  // The rewards of the next story gift, by the gifts already received.
  static std::vector<EffectListItem> QuestClearReward();
  static std::vector<EffectListItem> QuestClearReward(int receivedCount);
  // The progress target of the next story gift; 1 without a profile.
  static int GetReward_ClearedQuestCount();

  static std::string ConvertToName(int character_index);
  static std::string ConvertToNote(int character_index);
  static std::string ConvertToStory(int character_index);
};
