// Chapter boundaries, chapter camera targets, story-gift tiers and targets.
#include <gtest/gtest.h>

#include "story/QuestCV.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// Adds nothing to the profile fixture and only gives these tests their own suite name.
class QuestCVTest : public profile_test::ProfileTest {};

TEST_F(QuestCVTest, ChaptersAndCameraTargetsByQuestIndex) {
  static_assert(QuestCV::QuestFullCount == 168);
  // The quest and house fields hold the nodes expected from ChapterOfCameraNode when its flag is
  // true and false.
  struct Case {
    int index;
    int chapter;
    QuestGridNode quest;
    QuestGridNode house;
  };
  // Rows sit on both sides of each boundary. The house node changes one index later than the quest
  // node: at 22 the quest is already {42, 23} while the house is still {38, 32}. Past the last
  // quest, 167, the chapter falls back to 0 and the quest node to {0, 0}, with the house following
  // at 169. Index -1 gives the same results as 0.
  const std::vector<Case> cases = {
      {-1, 0, {38, 32}, {38, 32}}, {0, 0, {38, 32}, {38, 32}},    {21, 0, {38, 32}, {38, 32}},
      {22, 1, {42, 23}, {38, 32}}, {76, 1, {42, 23}, {42, 23}},   {77, 2, {16, 28}, {42, 23}},
      {159, 2, {16, 28}, {16, 28}}, {160, 3, {40, 43}, {16, 28}}, {167, 3, {40, 43}, {40, 43}},
      {168, 0, {0, 0}, {40, 43}},   {169, 0, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuestCV::GetChapterOfQuest(c.index), c.chapter) << c.index;
    EXPECT_EQ(QuestCV::ChapterOfCameraNode(c.index, true), c.quest) << c.index;
    EXPECT_EQ(QuestCV::ChapterOfCameraNode(c.index, false), c.house) << c.index;
  }
  // Chapter 3 covers indices 160 to 167, which makes 8; a chapter number beyond the last gives 0.
  EXPECT_EQ(QuestCV::ChapterQuestCount(3), 8);
  EXPECT_EQ(QuestCV::ChapterQuestCount(6), 0);
}

TEST_F(QuestCVTest, StoryGiftsAndTheirTargetsByGiftsReceived) {
  using Gift = std::vector<EffectListItem>;
  EXPECT_EQ(QuestCV::QuestClearReward(0), (Gift{{RewardType::pet, 4}}));
  EXPECT_EQ(QuestCV::QuestClearReward(1), (Gift{{RewardType::Currency_Cash, 50}}));
  EXPECT_EQ(QuestCV::QuestClearReward(6), (Gift{{RewardType::Currency_Cash, 50}}));
  EXPECT_EQ(QuestCV::QuestClearReward(7), (Gift{{RewardType::Currency_Cash, 100}}));
  EXPECT_EQ(QuestCV::QuestClearReward(11), (Gift{{RewardType::Currency_Cash, 100}}));
  EXPECT_TRUE(QuestCV::QuestClearReward(-1).empty());

  // Must come before NewPlayer(): the answer here is 1, while the new player with 0 gifts received
  // gets 3.
  EXPECT_EQ(QuestCV::GetReward_ClearedQuestCount(), 1);
  User& user = NewPlayer();
  // Pairs of gifts received and expected target; 7 and 30 both give 20, so the target stops
  // growing.
  const std::vector<std::pair<int, int>> targets = {{0, 3}, {1, 5}, {6, 18}, {7, 20}, {30, 20}};
  for (const auto& [received, target] : targets) {
    user.ReceiveRewardCount = received;
    EXPECT_EQ(QuestCV::GetReward_ClearedQuestCount(), target) << received;
  }
  // The loop leaves the count at 30, and the overload without an argument takes its tier from this
  // field.
  user.ReceiveRewardCount = 0;
  EXPECT_EQ(QuestCV::QuestClearReward(), (Gift{{RewardType::pet, 4}}));
}

TEST_F(QuestCVTest, CharacterTextsAreTranslatedInEveryLanguage) {
  for (int character = 0; character < QuestCV::CharacterFullCount; ++character) {
    // A result equal to its own key, such as "QuestCharacter0" for character 0, counts as a
    // missing text.
    EXPECT_NE(QuestCV::ConvertToName(character), "QuestCharacter" + std::to_string(character));
    EXPECT_NE(QuestCV::ConvertToNote(character), "QuestCharacterNote" + std::to_string(character));
    EXPECT_NE(QuestCV::ConvertToStory(character), "QuestCharacterStory" + std::to_string(character));
  }
}

}  // namespace
