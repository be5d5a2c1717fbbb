// The quest runner on fixture quests in the house: every step type played and skipped, the end state,
// the timed-quest record, the chapter opening and clear, and steps whose taker is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "house/CameraManager.h"
#include "house/CaptureUI.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/MapBlockItem.h"
#include "house/MapBlockManager.h"
#include "house/QuestFurnitureAnimator.h"
#include "pets/Node.h"
#include "pets/PetAI.h"
#include "pets/PetManager.h"
#include "backend/BackendManager.h"
#include "profile/UserManager.h"
#include "shell/Effect_Blackout.h"
#include "story/AutoStartedQuest.h"
#include "story/DictionaryManager.h"
#include "story/Effect_ChapterClear.h"
#include "story/MasterNote.h"
#include "story/QuestDataLoader.h"
#include "story/TalkSequence.h"
#include "tests/story/QuestSceneFixture.h"

namespace {

using namespace story_test;

class QuestRunner : public QuestSceneTest {
 protected:
  // A player past the first quests, so the skip shows, with one pet of kind 0 and some stars.
  void EnterWith(std::vector<int> cleared = {0, 1, 2}, int stars = 5) {
    SetPlayer(5, 1, std::move(cleared));
    UserManager::user->storyCurrency = stars;
    DayAlreadyGreeted();
    ASSERT_TRUE(Enter());
  }
  int PetsOfKind(int kind) const {
    int count = 0;
    for (PetAI* ai : engine::FindObjectsOfType<PetAI>(true))
      if (ai->GetMyPet() && ai->GetMyPet()->Index == kind) ++count;
    return count;
  }
  static std::pair<int, int> CameraNode() {
    const Node* node = CameraManager::Instance()->CurrentSiteNode();
    return node ? std::pair{node->gridX, node->gridY} : std::pair{-1, -1};
  }
  static engine::Animator* RevealAnimator(int questNumber) {
    for (const QuestOpenAction& piece : QuestLoadUIManager::Instance()->QuestFurnitures)
      if (piece.QuestNumber == questNumber && piece.questAnim && !piece.questAnim->animators.empty())
        return piece.questAnim->animators.back().animator;
    return nullptr;
  }
  static bool Triggered(engine::Animator* animator, const std::string& trigger) {
    const auto& history = animator->triggerHistory();
    return std::find(history.begin(), history.end(), trigger) != history.end();
  }
};

// Quest 10 in full: every step type, its pet brought by the quest (kind 7).
Quest EveryStep(int number = 10) {
  Quest quest;
  quest.number = number;
  quest.cost = 2;
  quest.next = {number + 1};
  quest.pet = 7;
  quest.steps = {TalkStep(0),       CameraStep(30, 30, 34, 28), PetStep(7, 34, 25, 34, 28), RevealStep(),
                 ForcedStep(7),     SkinStep(),                 CaptionStep(),              TalkStep(2, 0),
                 CameraStep(34, 28, 38, 32)};
  return quest;
}

TEST_F(QuestRunner, SkipInTheFirstStepLeavesTheQuestsWholeEndState) {
  SetQuest(EveryStep());
  SetQuestFurniture(Json::array({Furniture(10, {23, 25})}));
  EnterWith();
  int ended = 0;
  Runner()->Load(9, false, [&] { ++ended; });
  ASSERT_TRUE(Runner()->DoingQuest);
  TalkSequence* dialogue = Runner()->currentOpenSequence.get();
  ASSERT_NE(dialogue, nullptr);
  game_.RunFor(1.0);
  EXPECT_TRUE(dialogue->Go_Skip->activeSelf()) << "three quests cleared: skip is offered on a line";
  ASSERT_TRUE(game_.Press(dialogue, "Skip"));
  game_.RunFor(0.5);

  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(CameraNode(), (std::pair{38, 32})) << "over the last camera step's end node";
  ASSERT_NE(RevealAnimator(10), nullptr);
  EXPECT_TRUE(Triggered(RevealAnimator(10), "after")) << "the furniture the skipped reveal would have shown";
  EXPECT_EQ(PetManager::PetCount(), 2);
  EXPECT_EQ(PetsOfKind(7), 1) << "the quest's pet, placed once";
  for (int speaker : {0, 2})
    EXPECT_TRUE(DictionaryManager::IsExist(DictionaryType::Character,
                                           DictionaryManager::IndexToDicIndex(DictionaryType::Character, speaker)))
        << speaker;
  const User& user = *UserManager::user;
  EXPECT_EQ(user.storyCurrency, 3);
  EXPECT_EQ(user.ReceiveRewardDoingCount, 2);
  EXPECT_TRUE(UserManager::IsClearQuest(10));
  EXPECT_EQ(std::count(user.DoingQuestIndexes.begin(), user.DoingQuestIndexes.end(), 10), 1)
      << "quest 11 opened, and the note book's page took it in";
  EXPECT_TRUE(MasterNote::MySingleton() && MasterNote::MySingleton()->IsOpen) << "quest 2 on reopens the note book";
  EXPECT_EQ(engine::FindObjectOfType<TalkSequence>(), nullptr);
  game_.RunFor(2);
  EXPECT_EQ(PetsOfKind(7), 1);
}

// Skipped in a long camera move, the camera lands on the last camera step's end node and stays; the
// move's late end ends nothing.
TEST_F(QuestRunner, SkipDuringACameraMoveLandsOnTheLastCameraNodeAndStays) {
  Quest quest;
  quest.number = 10;
  quest.steps = {CameraStep(30, 30, 34, 25, 10), TalkStep(0), CameraStep(34, 25, 38, 32)};
  SetQuest(quest);
  EnterWith();
  Runner()->Load(9, false, nullptr);
  game_.RunFor(1);
  ASSERT_EQ(Runner()->StepPosition, 0);
  Runner()->OnSkip();
  game_.RunFor(0.2);
  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_EQ(CameraNode(), (std::pair{38, 32}));
  game_.RunFor(10);
  EXPECT_EQ(CameraNode(), (std::pair{38, 32}));
}

// Each step's dialogue and skip control as the step runs, the quest played through by the player;
// with fewer than three cleared quests the skip never shows.
TEST_F(QuestRunner, EveryStepTypeShowsTheDialogueAndSkipAsItsTypeSaysAndEndsByItsOwnTaker) {
  for (const bool veteran : {true, false}) {
    SCOPED_TRACE(veteran ? "three quests cleared" : "two quests cleared");
    const Quest quest = EveryStep(3);  // quest 3 offers a furniture skin after its reveal
    SetQuest(quest);
    SetQuestFurniture(Json::array({Furniture(3, {23, 25}, {0.5, 0})}));
    PetManager::Pets.clear();
    EnterWith(veteran ? std::vector<int>{0, 1, 4} : std::vector<int>{0, 1});
    Runner()->Load(2, false, nullptr);
    TalkSequence* dialogue = Runner()->currentOpenSequence.get();
    ASSERT_NE(dialogue, nullptr);

    struct Seen {
      bool dialogueShown;
      bool skipShown;
      bool operator==(const Seen&) const = default;
    };
    // Talk, camera, pet, reveal, forced interaction, skin choice, caption, talk, camera.
    const bool s = veteran;
    const std::vector<Seen> expected = {{true, s},  {false, s},  {false, false}, {false, s}, {false, false},
                                        {false, false}, {false, false}, {true, s},  {false, s}};
    std::vector<Seen> seen;
    double sinceAction = 0;
    for (int frame = 0; frame < 60 * 60 && Runner()->DoingQuest; ++frame) {
      const int position = Runner()->StepPosition;
      if (position >= 0 && static_cast<int>(seen.size()) == position) {
        seen.push_back({!dialogue->IsHide, dialogue->Go_Skip->activeSelf()});
      }
      const int type = position < 0 ? -1 : QuestDataLoader::StepInt(quest.steps[static_cast<std::size_t>(position)], "type");
      sinceAction += 1.0 / 60;
      if (type == 0 && sinceAction > 0.7) {
        game_.PressBack();
        sinceAction = 0;
      } else if (type == 5 && FurnitureSkinUIManager::Instance()->IsOpenSkinUI && sinceAction > 0.3) {
        EXPECT_TRUE(game_.Press(FurnitureSkinUIManager::Instance(), "ConfirmBuyOrEquip"));
        sinceAction = 0;
      }
      game_.Step();
    }
    EXPECT_FALSE(Runner()->DoingQuest) << "stopped at step " << Runner()->StepPosition;
    EXPECT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
      EXPECT_EQ(seen[i].dialogueShown, expected[i].dialogueShown) << "step " << i;
      EXPECT_EQ(seen[i].skipShown, expected[i].skipShown) << "step " << i;
    }
    EXPECT_EQ(PetsOfKind(7), 1) << "the pet step brought the quest's pet";
    EXPECT_TRUE(UserManager::IsClearQuest(3));
  }
}

// What a quest leaves of the timed-quest record: quest 5's wait is a minute, any other wait its hours;
// the timed quest without a wait of its own ends the record, another quest without one leaves it.
TEST_F(QuestRunner, TheTimedQuestRecordAfterAQuest) {
  struct Case {
    const char* name;
    int number;
    int waitHours;
    bool startedAsTimed;
    bool recordBefore;
    int expectedWait;  // -1: no record afterwards; 0: the earlier record untouched
  };
  const Case cases[] = {{"QuestFiveWaitsAMinute", 5, 2, false, false, 60},
                        {"OtherQuestsWaitTheirHours", 9, 2, false, false, 7200},
                        {"TimedQuestWithoutWaitEndsTheRecord", 9, 0, true, true, -1},
                        {"OtherQuestWithoutWaitLeavesTheRecord", 9, 0, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quest quest;
    quest.number = c.number;
    quest.next = {c.number + 2, c.number + 1};
    quest.waitHours = c.waitHours;
    SetQuest(quest);
    EnterWith();
    const AutoStartedQuest earlier(c.number - 1, engine::DeviceClock::Now().AddSeconds(-30), 600);
    if (c.recordBefore) UserManager::user->autoStartQuest = earlier;
    Runner()->Load(c.number - 1, c.startedAsTimed, nullptr);
    game_.RunFor(0.2);
    ASSERT_FALSE(Runner()->DoingQuest);
    const auto& record = UserManager::user->autoStartQuest;
    if (c.expectedWait < 0) {
      EXPECT_FALSE(record.has_value());
    } else if (c.expectedWait == 0) {
      EXPECT_EQ(record, earlier);
    } else {
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ(record->WaitTime, c.expectedWait);
      EXPECT_EQ(record->TargetQuestIndex, c.number + 1) << "the first quest it opens";
      EXPECT_EQ(record->QuestStartTime, BackendManager::DateTimeNow());
    }
  }
}

// A chapter opener: 2 s of camera flight, 1 s, the area's unlock starts and the steps begin 1 s
// later while it still plays; the unlock's late end ends no step.
TEST_F(QuestRunner, TheChapterOpeningFliesWaitsAndUnlocksWithoutWaitingForTheUnlock) {
  Quest quest;
  quest.number = 23;
  quest.openChapter = 1;
  quest.steps = {CameraStep(42, 23, 40, 26, 30), TalkStep(0)};
  SetQuest(quest);
  EnterWith();
  Runner()->Load(22, false, nullptr);
  game_.RunFor(1.9);
  EXPECT_EQ(Runner()->StepPosition, -1);
  game_.RunFor(0.3);
  EXPECT_NEAR(CameraNode().first, 42, 1) << "over chapter 1's area after 2 s";
  EXPECT_NEAR(CameraNode().second, 23, 1);
  MapBlockItem* block = nullptr;
  for (MapBlockItem* item : MapBlockManager::Instance()->MapBlocks)
    if (item->OpenQuestNumber == 23) block = item;
  ASSERT_NE(block, nullptr);
  game_.RunFor(0.6);
  EXPECT_TRUE(block->gameObject()->activeSelf()) << "the unlock waits a second";
  game_.RunFor(0.6);
  EXPECT_EQ(Runner()->StepPosition, -1) << "the steps wait a second after the unlock starts";
  game_.RunFor(1.0);
  EXPECT_EQ(Runner()->StepPosition, 0) << "the 30 s camera step runs";
  game_.RunFor(5.0);
  EXPECT_EQ(Runner()->StepPosition, 0) << "the unlock's end did not end the camera step";
  EXPECT_FALSE(block->gameObject()->activeInHierarchy()) << "the area unlocked meanwhile";
}

// A chapter's last quest: cleared and saved before the 0.5 s camera move, the celebration and the
// photo screen, which waits for the player before the lobby comes back.
TEST_F(QuestRunner, TheChapterClearRunsAfterTheClearAndWaitsForThePhotoScreen) {
  Quest quest;
  quest.number = 22;
  quest.clearChapter = 1;
  quest.next = {23};
  SetQuest(quest);
  EnterWith();
  Runner()->Load(21, false, nullptr);
  EXPECT_TRUE(UserManager::IsClearQuest(22)) << "cleared before the sequence";
  EXPECT_TRUE(Runner()->DoingQuest);
  game_.RunFor(0.3);
  EXPECT_EQ(engine::FindObjectOfType<Effect_ChapterClear>(), nullptr) << "the camera moves for 0.5 s first";
  game_.RunFor(0.4);
  EXPECT_NE(engine::FindObjectOfType<Effect_ChapterClear>(), nullptr);
  ASSERT_TRUE(game_.RunUntil([] { return engine::FindObjectOfType<CaptureUI>() != nullptr; }, 10));
  game_.RunFor(3);
  EXPECT_TRUE(Runner()->DoingQuest) << "the photo screen waits for the player";
  EXPECT_TRUE(CameraManager::Instance()->IsBlockTouchProcess);
  ASSERT_TRUE(game_.Press(engine::FindObjectOfType<CaptureUI>(), "ExitChapterClearMode"));
  game_.RunFor(1.3);
  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_FALSE(CameraManager::Instance()->IsBlockTouchProcess);
}

// A step nothing can take ends at once with an error naming the quest, so the quest cannot stick,
// even with the skip hidden.
TEST_F(QuestRunner, AStepWithoutItsTakerEndsAtOnceWithAnError) {
  struct Case {
    const char* name;
    Json step;
  };
  const Case cases[] = {{"RevealWithoutFurniture", RevealStep()}, {"UnknownType", Json{{"type", 9}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quest quest;
    quest.number = 12;
    quest.steps = {c.step, TalkStep(1)};
    SetQuest(quest);
    SetQuestFurniture(Json::array());
    EnterWith({0, 1});
    game_.ClearLogs();
    Runner()->Load(11, false, nullptr);
    game_.RunFor(0.3);
    EXPECT_EQ(Runner()->StepPosition, 1) << "on to the line";
    EXPECT_TRUE(game_.Logged("quest 12")) << "the error names the quest";
    ReadLine();
    EXPECT_FALSE(Runner()->DoingQuest);
  }
}

// At scene start each piece shows its quest's state: "done" once cleared, "before" until then,
// unchanged for a piece that keeps its look; of pieces sharing one machine the one nearest the end of
// the list sets it.
TEST_F(QuestRunner, TheHouseStartsWithEachQuestPieceInItsQuestsState) {
  Json shared1 = Furniture(1, {23, 25});
  shared1["animator"] = "SharedMachine";
  shared1["animName"] = "done_first";
  Json shared2 = Furniture(2, {23, 27});
  shared2["animator"] = "SharedMachine";
  shared2["animName"] = "done_second";
  Json keeps = Furniture(9, {25, 31});
  keeps["IsContinutyQuest"] = true;
  SetQuestFurniture(Json::array({Furniture(3, {23, 43}), Furniture(8, {25, 29}), shared1, shared2, keeps}));
  EnterWith({0, 1, 2});
  const auto& pieces = Runner()->QuestFurnitures;
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].questAnim->animators[0].animator->triggerHistory(), (std::vector<std::string>{"done"}));
  EXPECT_EQ(pieces[1].questAnim->animators[0].animator->triggerHistory(), (std::vector<std::string>{"before"}));
  ASSERT_EQ(pieces[2].animator, pieces[3].animator);
  EXPECT_EQ(pieces[2].animator->triggerHistory(), (std::vector<std::string>{"done_second"}));
  EXPECT_TRUE(pieces[4].questAnim->animators[0].animator->triggerHistory().empty());
}

// A timed start moves the waiting quests to the doing ones even when the quest cannot start: no row,
// or a quest already running.
TEST_F(QuestRunner, ATimedStartMovesTheWaitingQuestsEvenWhenItDoesNotStart) {
  Quest running;
  running.number = 10;
  running.steps = {TalkStep(0)};
  SetQuest(running);
  EnterWith();
  User& user = *UserManager::user;
  user.NextQuestIndexes = {20};
  user.JustBeforeClearQuestIndex = 2;
  engine::Resources::HideText("TextAssets/QuestData/151");
  Runner()->Load(150, true, nullptr);
  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_EQ(std::count(user.DoingQuestIndexes.begin(), user.DoingQuestIndexes.end(), 20), 1);
  EXPECT_EQ(user.JustBeforeClearQuestIndex, -1);

  Runner()->Load(9, false, nullptr);
  ASSERT_TRUE(Runner()->DoingQuest);
  user.NextQuestIndexes = {21};
  Runner()->Load(9, true, nullptr);
  EXPECT_EQ(std::count(user.DoingQuestIndexes.begin(), user.DoingQuestIndexes.end(), 21), 1);
  EXPECT_EQ(Runner()->StepPosition, 0) << "the running quest goes on";
}

}  // namespace
