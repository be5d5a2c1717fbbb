// The game's main road on the shipped story: a new player touches the title, the first quest plays by
// itself and ends in the first tycoon stage; back in the house the note book opens, its tutorial
// starts the second quest from its card, and the quests go on from their cards through the fifth,
// whose minute of waiting ends with the bubble starting the seventh. After each quest the profile
// holds what the quest's file says. One line per quest is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenFrame.h"
#include "app/StartUpAnswers.h"
#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextMesh.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "platform/ExternalCV.h"
#include "profile/UserManager.h"
#include "shop/Popup_PreorderReward.h"
#include "story/DictionaryManager.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Story.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTimer.h"
#include "story/QuestUIItemContainer.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "story/TalkSequence.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PetRevealSteps.h"
#include "pets/Effect_CreatePet.h"
#include "profile/Effect_GetReward.h"
#include "tests/support/StartUpRoadState.h"
#include "tycoon/TycoonCV.h"

namespace {

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }
QuestLoadUIManager* Runner() { return QuestLoadUIManager::Instance(); }

class StoryRoad : public ::testing::Test {
 protected:
  StoryRoad() {
    test::BeginStartUpRoad();
    app::StartUpAnswers::Install();
  }
  ~StoryRoad() override { test::EndStartUpRoad(); }

  // What the quest's file says it leaves behind, read before it starts.
  struct Expected {
    int index = 0;
    std::vector<std::string> row;
    std::vector<int> opened;
    int starsBefore = 0;
  };
  Expected Before(int index) {
    Expected e;
    e.index = index;
    e.row = *QuestDataLoader::LoadData(index);
    e.opened = QuestDataLoader::NextQuestList(index);
    e.starsBefore = UserManager::user->storyCurrency;
    return e;
  }
  void CheckAfter(const Expected& e) {
    SCOPED_TRACE("quest " + std::to_string(e.index + 1));
    const User& user = *UserManager::user;
    const int cost = std::max(0, QuestDataLoader::FieldNumber(e.row, 2));
    const int spent = e.starsBefore - user.storyCurrency;
    EXPECT_EQ(spent, cost);
    EXPECT_TRUE(UserManager::IsClearQuest(e.index + 1));
    for (int opened : e.opened) {
      const bool listed = std::count(user.DoingQuestIndexes.begin(), user.DoingQuestIndexes.end(), opened) +
                              std::count(user.NextQuestIndexes.begin(), user.NextQuestIndexes.end(), opened) >
                          0;
      EXPECT_TRUE(listed) << "opened quest " << opened + 1;
    }
    std::vector<engine::Json> steps;
    QuestDataLoader::LoadQuestData(e.row[10], steps, e.index);
    for (const engine::Json& step : steps) {
      if (QuestDataLoader::StepInt(step, "type") != 0) continue;
      const int speaker = QuestDataLoader::StepInt(step, "character");
      if (speaker == 5) continue;
      EXPECT_TRUE(DictionaryManager::IsExist(DictionaryType::Character,
                                             DictionaryManager::IndexToDicIndex(DictionaryType::Character, speaker)))
          << "speaker " << speaker;
    }
    if (const int pet = QuestDataLoader::FieldNumber(e.row, 8); pet >= 0) {
      EXPECT_TRUE(PetManager::IsExist(pet)) << "the quest's pet " << pet;
    }
    const int hours = QuestDataLoader::FieldNumber(e.row, 9);
    if (hours > 0) {
      ASSERT_TRUE(user.autoStartQuest.has_value());
      EXPECT_EQ(user.autoStartQuest->TargetQuestIndex, e.opened.front());
      EXPECT_EQ(user.autoStartQuest->WaitTime, e.index == 4 ? 60 : hours * 3600);
    }
    std::string opened;
    for (int quest : e.opened) opened += (opened.empty() ? "" : " ") + std::to_string(quest + 1);
    std::printf("quest %d: steps %zu, stars spent %d, quests opened [%s]\n", e.index + 1, steps.size(), spent,
                opened.c_str());
  }

  // Plays the running quest as a player: reads each line with the back key, taps the screen for a
  // care activity, confirms a skin choice; everything else plays by itself.
  void PlayQuest(const std::function<void()>& duringFirstLine = nullptr) {
    bool firstLine = true;
    for (int guard = 0; guard < 2000 && Runner()->DoingQuest; ++guard) {
      const int position = Runner()->StepPosition;
      if (position < 0 || position >= static_cast<int>(Runner()->QuestData.size())) {
        game.RunFor(0.1);
        continue;
      }
      const int type = QuestDataLoader::StepInt(Runner()->QuestData[static_cast<std::size_t>(position)], "type");
      if (type == 0) {
        game.RunFor(0.7);
        if (firstLine && duringFirstLine) {
          duringFirstLine();
          firstLine = false;
        }
        // A press after the quest's end would go to the note book.
        if (Runner()->DoingQuest) game.PressBack();
      } else if (type == 2) {
        game.RunFor(0.5);
        game.Touch(640, 360);
      } else if (type == 5) {
        game.RunFor(0.3);
        if (FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance(); skins && skins->IsOpenSkinUI)
          game.Press(skins, "ConfirmBuyOrEquip");
      } else {
        game.RunFor(0.2);
      }
    }
    ASSERT_FALSE(Runner()->DoingQuest) << "stuck at step " << Runner()->StepPosition;
  }
  // The reopened book's turn played out as a player would: a pet gift's reveal closed, a jewel
  // gift's overlay tapped away.
  void WatchTheTurn() {
    for (int guard = 0; guard < 200 && MasterNote_Story::Instance()->IsCardRenewing; ++guard) {
      if (auto* reveal = engine::FindObjectOfType<Effect_CreatePet>()) {
        ASSERT_TRUE(test::CloseRevealLikeAPlayer(game, reveal));
      } else if (auto* overlay = engine::FindObjectOfType<Effect_GetReward>()) {
        overlay->Die();
      }
      game.RunFor(0.1);
    }
    ASSERT_FALSE(MasterNote_Story::Instance()->IsCardRenewing) << "the turn ends";
  }
  // Starts the quest from its card on the reopened note book.
  void PlayFromCard(int index) {
    ASSERT_TRUE(game.RunUntil([] { return MasterNote::MySingleton() && MasterNote::MySingleton()->IsOpen; }, 3));
    WatchTheTurn();
    QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
    if (overlay && overlay->DoingTutorial) overlay->ForceQuit();
    QuestUIItemContainer* card = MasterNote_Story::Instance()->GetContainer(index);
    ASSERT_NE(card, nullptr) << "card of quest " << index + 1;
    ASSERT_TRUE(game.Press(card, "ShowQuest"));
    ASSERT_TRUE(game.RunUntil([] { return Runner()->DoingQuest; }, 5)) << "quest " << index + 1 << " starts";
  }
  // Touches the tutorial's big button where the screen shows it.
  void TouchTutorialButton() {
    QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
    ASSERT_NE(overlay, nullptr);
    for (int guard = 0; guard < 100 && overlay->DoingTutorial && !Runner()->DoingQuest; ++guard) {
      game.RunFor(0.3);
      if (!overlay->Btn_Big || !overlay->Btn_Big->gameObject()->activeInHierarchy()) {
        game.Touch(640, 360);  // a talk step goes on with any touch
        continue;
      }
      const engine::Camera* ui = engine::Camera::ui();
      ASSERT_NE(ui, nullptr);
      const engine::Vec3 at = ui->WorldToScreenPoint(overlay->Btn_Big->transform()->position());
      game.Touch(at.x, at.y);
    }
  }

  test::GameHarness game;
};

TEST_F(StoryRoad, ANewPlayerPlaysTheFirstQuestsFromTheTitleToTheTimedSeventh) {
  ASSERT_TRUE(QuestDataLoader::LoadData(6).has_value()) << "the shipped story";
  game.LoadScene(0);
  ASSERT_TRUE(game.RunUntil([] { return Scene() == 3; }, 40));
  ASSERT_TRUE(game.RunUntil([] {
    if (auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>(); thanks && thanks->isOpenCounterFlag)
      engine::CallHandler(thanks, "Yes");
    return !MainUIManager::Instance()->MainTitleSceneBlock;
  }, 5));
  ExternalCV::SetRecommandFacebookLogin();
  game.Touch(640, 360);
  ASSERT_TRUE(game.RunUntil([] { return Runner()->DoingQuest; }, 3)) << "the first quest starts by itself";

  // Quest 1, free; the skip is not offered.
  Expected e = Before(0);
  PlayQuest([&] {
    ASSERT_TRUE(Runner()->currentOpenSequence);
    EXPECT_FALSE(Runner()->currentOpenSequence->Go_Skip->activeSelf());
  });
  CheckAfter(e);
  EXPECT_TRUE(MainUIManager::Instance()->IsStartFirstTycoonGame);
  ASSERT_TRUE(game.RunUntil([] { return Scene() == TycoonCV::GameSceneIndex(); }, 10)) << "the first stage's curtain";

  // The first stage played: back in the house at stage index 1 with the stars it paid.
  User& user = *UserManager::user;
  user.PlayedStageInfo.clear();
  user.PlayedStageInfo.emplace_back(0, 3);
  user.PlayedStageInfo.emplace_back(1, 0);
  UserManager::AddStoryCurrency(6, false);
  UserManager::Save(false);
  ASSERT_EQ(UserManager::CurStageIndex(), 1);
  ASSERT_TRUE(game.LoadScene(3));
  ASSERT_TRUE(game.RunUntil([] { return MasterNote::MySingleton() && MasterNote::MySingleton()->IsOpen; }, 3))
      << "the note book opens";
  ASSERT_TRUE(game.RunUntil([] { return QuillbitTutorialManager::Instance()->CurrentPlayedIndex == 13; }, 3))
      << "tutorial 13 points at the first card";

  // Tutorial 13 starts quest 2 from its card.
  e = Before(1);
  TouchTutorialButton();
  ASSERT_TRUE(game.RunUntil([] { return Runner()->DoingQuest; }, 5)) << "quest 2 starts from its card";
  EXPECT_TRUE(UserManager::IsClearedTutorial(13));
  PlayQuest([&] {
    // The dialogue as the player sees it in the second quest.
    engine::Texture2D image(engine::Screen::width, engine::Screen::height);
    app::ScreenFrame::Draw(image);
    // Kept only where a picture folder is named, not in whatever folder the test runs from.
    if (const char* folder = std::getenv("QUILLBIT_SHOTS_DIR")) {
      EXPECT_TRUE(image.SavePNG(std::filesystem::path(folder) / "story_quest2.png"));
    }
    const TalkSequence* dialogue = Runner()->currentOpenSequence.get();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(dialogue->Text_Description->text().empty()) << "a typed line";
  });
  CheckAfter(e);

  for (int index : {2, 3, 4}) {
    e = Before(index);
    PlayFromCard(index);
    PlayQuest();
    CheckAfter(e);
  }

  // Quest 5's minute: the reopened note book points at the waiting card, the bubble counts, then
  // starts quest 7 as the timed quest.
  ASSERT_TRUE(user.autoStartQuest.has_value());
  EXPECT_TRUE(game.RunUntil([] { return QuillbitTutorialManager::Instance()->CurrentPlayedIndex == 15; }, 3))
      << "tutorial 15 on the timed quest's card";
  const int timed = user.autoStartQuest->TargetQuestIndex;
  QuestTimer* bubble = Runner()->timer;
  EXPECT_TRUE(bubble->Go_Timer->activeSelf());
  for (int second = 0; second < 61; ++second) {
    engine::DeviceClock::Advance(1);
    game.RunFor(1);
  }
  ASSERT_TRUE(bubble->Go_Complete->activeSelf()) << "the wait is over";
  e = Before(timed);
  ASSERT_TRUE(game.Press(Runner(), "TimeEndQuestStart"));
  ASSERT_TRUE(Runner()->DoingQuest);
  PlayQuest();
  CheckAfter(e);
  EXPECT_EQ(timed, 6);
}

}  // namespace
