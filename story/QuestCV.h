#pragma once
// Story constants.
//
// First version: the chapter sizes; camera targets, story-gift tiers and character texts arrive with
// the quests.
#include <array>

struct QuestCV {
  static constexpr std::array<int, 6> ChapterQuestCounts = {22, 55, 83, 8, 0, 0};
  // Quests of story chapter 0 to 5, in file order; 0 for any other chapter.
  static int ChapterQuestCount(int chapter) {
    return chapter >= 0 && chapter < static_cast<int>(ChapterQuestCounts.size())
               ? ChapterQuestCounts[static_cast<std::size_t>(chapter)]
               : 0;
  }
};
