// The story page's cards, the timed quest's bubble and wait popup on a stepped server clock, the star
// flight before a paid quest and the note book button's badge, in the house with fixture quests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "profile/UserManager.h"
#include "shell/FadeUpText.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_Store.h"
#include "story/AutoStartedQuest.h"
#include "story/DictionaryManager.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Story.h"
#include "story/Popup_WaitQuest.h"
#include "story/QuestTimer.h"
#include "story/QuestUIItemContainer.h"
#include "story/StarEffect.h"
#include "tests/story/QuestSceneFixture.h"

namespace {

using namespace story_test;

class QuestCards : public QuestSceneTest {
 protected:
  // Quest 7 (cost 2) and quest 8 (free) are open; quest 7 may be the timed quest.
  void EnterWithTwoQuests(int stars = 5, int jewels = 100) {
    Quest seven;
    seven.number = 7;
    seven.cost = 2;
    seven.next = {9};
    seven.steps = {TalkStep(0)};
    SetQuest(seven);
    Quest eight;
    eight.number = 8;
    eight.steps = {TalkStep(1)};
    SetQuest(eight);
    Quest nine;
    nine.number = 9;
    SetQuest(nine);
    SetQuestFurniture(Json::array({Furniture(7, {23, 43})}));
    SetPlayer(5, 1, {0, 1, 2, 3, 4});
    User& user = *UserManager::user;
    user.storyCurrency = stars;
    user.cashCurrency = jewels;
    user.DoingQuestIndexes = {6, 7};
    DayAlreadyGreeted();
    ASSERT_TRUE(Enter());
  }
  // Quest 7 waits, `remain` seconds to go.
  void Waiting(int remain, int wait = 3600) {
    UserManager::user->autoStartQuest = AutoStartedQuest(6, BackendManager::DateTimeNow().AddSeconds(remain - wait), wait);
    Runner()->CheckWaitTimeQuest();
  }
  // Seconds on both clocks: the countdown runs on game time, the record on the server clock.
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      engine::DeviceClock::Advance(0.1);
      game_.RunFor(0.1);
    }
  }
  // The book as a quest's end opens it; its cards take touches once they have slid into place.
  void OpenStoryPage() {
    Runner()->OpenNote();
    game_.Step();
    ASSERT_TRUE(game_.RunUntil([] { return !MasterNote_Story::Instance()->IsCardRenewing; }, 2));
  }
  static QuestUIItemContainer* Card(int questIndex) { return MasterNote_Story::Instance()->GetContainer(questIndex); }
  static bool Shown(const engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* part) { return part && part->activeInHierarchy(); }
  static bool Shown(const engine::Transform* part) { return part && part->gameObject()->activeInHierarchy(); }
  QuestTimer* Bubble() const { return Runner()->timer; }
  // Says yes or no to the open purchase question.
  void Answer(bool yes) {
    auto* question = engine::FindObjectOfType<Popup_Message>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(game_.Press(question, yes ? "Yes" : "No"));
    game_.Step();
  }
};

TEST_F(QuestCards, CountdownTextsAndSkipPricesOnTheCardAndThePopup) {
  EnterWithTwoQuests();
  struct Case {
    int remain;
    const char* text;
    const char* price;
  };
  const Case cases[] = {{299, "04:59", "1"}, {300, "05:00", "5"}, {3599, "59:59", "55"}, {3600, "01:00:00", "60"},
                        {36000, "10:00:00", "600"}};
  OpenStoryPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remain);
    Waiting(c.remain, 36000);
    QuestUIItemContainer* card = Card(6);
    ASSERT_NE(card, nullptr);
    card->CheckTimerQuest();
    EXPECT_FALSE(Shown(card->Go_Btn));
    EXPECT_TRUE(Shown(card->Go_Timer));
    EXPECT_EQ(card->Text_Timer->text(), c.text);
    EXPECT_EQ(card->Text_TimePrice->text(), c.price);
    Runner()->RemainTimeQuestPopup();
    auto* popup = engine::FindObjectOfType<Popup_WaitQuest>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Text_Timer->text(), c.text);
    EXPECT_EQ(popup->Text_Price->text(), c.price);
    popup->Exit();
    game_.Step();
  }
}

TEST_F(QuestCards, FacesOfTheTimedQuestAndTheOthersAndTheBubbleAtItsPivot) {
  EnterWithTwoQuests();
  OpenStoryPage();
  // No timed quest: the cost where there is one, the free label where there is none.
  EXPECT_TRUE(Shown(Card(6)->Tf_Star));
  EXPECT_EQ(Card(6)->Text_RequireStarCount->text(), "2");
  EXPECT_TRUE(Shown(Card(7)->Text_FreeMsg));
  EXPECT_FALSE(Shown(Card(7)->Tf_Star));

  Waiting(60, 60);
  Card(6)->CheckTimerQuest();
  Card(7)->CheckTimerQuest();
  EXPECT_TRUE(Shown(Card(6)->Go_Timer));
  EXPECT_EQ(Card(6)->Text_Timer->text(), "01:00");
  EXPECT_TRUE(Shown(Card(7)->Tf_Star)) << "while a quest waits, the others show their cost, even 0";
  EXPECT_EQ(Card(7)->Text_RequireStarCount->text(), "0");
  // The bubble counts over the waiting quest's furniture.
  const QuestOpenAction& piece = Runner()->QuestFurnitures.front();
  ASSERT_NE(piece.Tf_Pivot, nullptr);
  EXPECT_EQ(Bubble()->transform()->position(), piece.Tf_Pivot->position());
  EXPECT_TRUE(Bubble()->Go_Timer->activeSelf());
  Pass(1);
  EXPECT_EQ(Card(6)->Text_Timer->text(), "00:59");
  EXPECT_EQ(Bubble()->Text_Timer->text(), "00:59");

  // The wait's end turns the card to its play face with its cost; made again, the card shows the free
  // label, though the runner will still take the cost.
  Pass(60);
  EXPECT_FALSE(Shown(Card(6)->Go_Timer));
  EXPECT_TRUE(Shown(Card(6)->Go_Btn));
  EXPECT_TRUE(Shown(Card(6)->Tf_Star));
  Card(6)->CheckTimerQuest();
  EXPECT_TRUE(Shown(Card(6)->Go_Btn));
  EXPECT_TRUE(Shown(Card(6)->Text_FreeMsg)) << "after its wait the timed quest's card shows the free label";
  EXPECT_FALSE(Shown(Card(6)->Tf_Star));
  EXPECT_FALSE(Bubble()->Go_Timer->activeSelf());
  EXPECT_TRUE(Bubble()->Go_Complete->activeSelf());

  // The finished bubble starts the quest as the timed one; the runner still takes its cost.
  ASSERT_TRUE(game_.Press(Bubble()->Go_Complete->GetComponent<engine::ui::Button>(), "TimeEndQuestStart") ||
              engine::CallHandler(Runner(), "TimeEndQuestStart"));
  EXPECT_TRUE(Runner()->DoingQuest);
  EXPECT_EQ(Bubble()->transform()->position(), QuestTimer::ParkingPoint);
  ReadLine();
  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_EQ(UserManager::user->storyCurrency, 3);
  EXPECT_FALSE(UserManager::user->autoStartQuest.has_value());

  // No furniture for the timed quest: the bubble stands at the origin.
  Runner()->QuestFurnitures.clear();
  Waiting(100);
  EXPECT_EQ(Bubble()->transform()->position(), (engine::Vec3{}));
}

TEST_F(QuestCards, SkippingTheWaitPaidDeclinedAndShortOfJewels) {
  struct Case {
    const char* name;
    int jewels;
    bool yes;
    bool started;
    bool store;
  };
  const Case cases[] = {{"Paid", 100, true, true, false}, {"Declined", 100, false, false, false},
                        {"ShortOfJewels", 3, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterWithTwoQuests(5, c.jewels);
    Waiting(1200);  // 20 minutes: 20 jewels
    OpenStoryPage();
    ASSERT_TRUE(game_.Press(Card(6), "BuyQuest"));
    Answer(c.yes);
    EXPECT_EQ(Runner()->DoingQuest, c.started);
    EXPECT_EQ(engine::FindObjectOfType<Popup_Store>() != nullptr, c.store);
    EXPECT_EQ(UserManager::user->cashCurrency, c.started ? c.jewels - 20 : c.jewels);
    if (c.started) {
      EXPECT_EQ(UserManager::user->autoStartQuest->WaitTime, 0);
      EXPECT_EQ(engine::FindObjectsOfType<StarEffect>(true).size(), 5u);
      EXPECT_EQ(engine::FindObjectOfType<FadeUpText>(), nullptr) << "a skip starts the quest without the star flight";
      EXPECT_FALSE(back_->IsBlockButton);
    } else {
      Pass(2);
      EXPECT_EQ(UserManager::user->autoStartQuest->RemainSeconds(), 1198) << "the wait goes on";
      EXPECT_TRUE(Shown(Card(6)->Go_Timer));
    }
  }
}

// A skip paid while the stars no longer cover the cost starts nothing, and gives the back key back.
TEST_F(QuestCards, ASkipThatCannotStartTheQuestReleasesTheBackKey) {
  EnterWithTwoQuests(0, 100);
  Waiting(1200);
  OpenStoryPage();
  ASSERT_TRUE(game_.Press(Card(6), "BuyQuest"));
  Answer(true);
  game_.Step();
  EXPECT_FALSE(Runner()->DoingQuest);
  EXPECT_FALSE(back_->IsBlockButton);
  EXPECT_FALSE(Card(6) && Card(6)->IsShowQuestEffectWait);
}

TEST_F(QuestCards, AWaitSurvivesARestartFromItsStoredStart) {
  EnterWithTwoQuests();
  Waiting(600);
  UserManager::Save(false);
  engine::DeviceClock::Advance(100);
  UserManager::Load();
  ASSERT_TRUE(Enter());
  ASSERT_TRUE(UserManager::user->autoStartQuest.has_value());
  Runner()->OpenNote();  // read at once, before the countdown's next tick
  game_.Step();
  EXPECT_EQ(Card(6)->Text_Timer->text(), "08:20");
  EXPECT_TRUE(Bubble()->Go_Timer->activeSelf());
  EXPECT_EQ(wait_->timeChecker, 500);
}

// A quest played during a wait gives the counting bubble back; a timed quest that arms the next one
// shows the new wait counting, not the old finished face.
TEST_F(QuestCards, TheBubbleAfterAQuestPlayedDuringAWaitAndAfterATimedQuestThatArmsTheNext) {
  EnterWithTwoQuests();
  Waiting(600);
  const engine::Vec3 pivot = Bubble()->transform()->position();
  OpenStoryPage();
  ASSERT_TRUE(game_.Press(Card(7), "ShowQuest"));
  ASSERT_TRUE(Runner()->DoingQuest);
  EXPECT_EQ(Bubble()->transform()->position(), QuestTimer::ParkingPoint);
  ReadLine();
  ASSERT_FALSE(Runner()->DoingQuest);
  EXPECT_EQ(Bubble()->transform()->position(), pivot);
  EXPECT_TRUE(Bubble()->Go_Timer->activeSelf());

  // Quest 7, the timed one, arms quest 9 with its own wait of an hour.
  Quest seven;
  seven.number = 7;
  seven.cost = 2;
  seven.next = {9};
  seven.waitHours = 1;
  seven.steps = {TalkStep(0)};
  SetQuest(seven);
  Runner()->QuestFurnitures.push_back(Runner()->QuestFurnitures.front());
  Runner()->QuestFurnitures.back().QuestNumber = 9;
  Pass(601);
  ASSERT_TRUE(Bubble()->Go_Complete->activeSelf());
  Runner()->TimeEndQuestStart();
  ReadLine();
  ASSERT_FALSE(Runner()->DoingQuest);
  ASSERT_TRUE(UserManager::user->autoStartQuest.has_value());
  EXPECT_EQ(UserManager::user->autoStartQuest->TargetQuestIndex, 8);
  EXPECT_TRUE(Bubble()->Go_Timer->activeSelf());
  EXPECT_FALSE(Bubble()->Go_Complete->activeSelf());
  EXPECT_NE(Bubble()->transform()->position(), QuestTimer::ParkingPoint);
  EXPECT_NEAR(wait_->timeChecker, 3600, 1) << "the new wait counts from its start";
}

// The stars fly one by one, 0.2 s apart, from the pool; the cost floats up once the last has landed
// and the quest starts a second later.
TEST_F(QuestCards, TheStarFlightLaunchesFromThePoolAndCallsBackASecondAfterTheLastArrival) {
  EnterWithTwoQuests();
  const std::size_t stars = engine::FindObjectsOfType<StarEffect>(true).size();
  EXPECT_EQ(stars, 5u);
  auto flying = [] {
    int count = 0;
    for (StarEffect* star : engine::FindObjectsOfType<StarEffect>(true)) count += star->IsMove ? 1 : 0;
    return count;
  };
  struct Case {
    int cost;
  };
  for (const int cost : {3, 7}) {
    SCOPED_TRACE(cost);
    double calledAt = -1;
    const double start = engine::Time::time();
    Runner()->PlayQuestEffect(cost, {300, -100, -610}, [&] { calledAt = engine::Time::time() - start; }, true);
    if (cost == 3) {
      EXPECT_EQ(flying(), 1);
      game_.RunFor(0.21);
      EXPECT_EQ(flying(), 2);
      game_.RunFor(0.2);
      EXPECT_EQ(flying(), 3);
    }
    ASSERT_TRUE(game_.RunUntil([] { return engine::FindObjectOfType<FadeUpText>() != nullptr; }, 5));
    const double landed = engine::Time::time() - start;
    EXPECT_EQ(engine::FindObjectOfType<FadeUpText>()->Text->text(), "-" + std::to_string(cost));
    ASSERT_TRUE(game_.RunUntil([&] { return calledAt >= 0; }, 3)) << "every star is flown, even past the pool";
    EXPECT_NEAR(calledAt - landed, 1.0, 0.05);
    EXPECT_EQ(engine::FindObjectsOfType<StarEffect>(true).size(), stars) << "a flight makes no objects";
    game_.RunFor(1.5);
  }
}

// The note book button's badge: waiting quests with an affordable doing quest, or from the pets'
// stage on an unconfirmed dictionary entry.
TEST_F(QuestCards, TheNoteBookBadge) {
  EnterWithTwoQuests();
  struct Case {
    bool waiting;
    int stars;
    int stage;
    bool unconfirmed;
    bool badge;
  };
  const Case cases[] = {{false, 5, 1, false, false}, {true, 5, 1, false, true},  {true, 1, 1, false, false},
                        {true, 0, 1, false, true},  {false, 0, 4, true, true}, {false, 0, 3, true, false},
                        {true, 1, 4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.waiting << " " << c.stars << " " << c.stage << " " << c.unconfirmed);
    User& user = *UserManager::user;
    user.NextQuestIndexes = c.waiting ? std::vector<int>{8} : std::vector<int>{};
    // Quest 8 is free; without it, quest 7 at 2 stars is the only doing quest.
    user.DoingQuestIndexes = c.stars == 0 && c.waiting ? std::vector<int>{7} : std::vector<int>{6};
    user.storyCurrency = c.stars;
    user.PlayedStageInfo.clear();
    for (int stage = 0; stage <= c.stage; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
    DictionaryManager::DeleteAll();
    if (c.unconfirmed) DictionaryManager::Create(DictionaryType::Character, 1, false);
    Runner()->CheckNoteAlert();
    EXPECT_EQ(MainUIManager::Instance()->Go_MasternoteAlert->activeSelf(), c.badge);
  }
}

// Icon number k (from 1) is frame (k - 1) mod 40 of sheet (k - 1) div 40; 0 shows none. The end of the
// story leaves one card that says more is coming.
TEST_F(QuestCards, IconSheetsAndTheEndOfStoryCard) {
  EnterWithTwoQuests();
  auto* card = engine::Resources::Instantiate<QuestUIItemContainer>(QuestUIItemContainer::TemplatePath);
  ASSERT_NE(card, nullptr);
  struct Case {
    int icon;
    int sheet;  // -1: none
    int frame;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{40, 0, 39}, Case{41, 1, 0}, Case{123, 3, 2}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.icon);
    card->SetQuestIcon(c.icon - 1);
    for (int sheet = 0; sheet < static_cast<int>(card->Ps_QuestIcon.size()); ++sheet)
      EXPECT_EQ(card->Ps_QuestIcon[static_cast<std::size_t>(sheet)]->gameObject()->activeSelf(), sheet == c.sheet) << sheet;
    if (c.sheet >= 0) {
      ASSERT_EQ(card->Ps_QuestIconTarget, card->Ps_QuestIcon[static_cast<std::size_t>(c.sheet)]);
      EXPECT_EQ(card->Ps_QuestIconTarget->frameIndex(), c.frame);
    } else {
      EXPECT_EQ(card->Ps_QuestIconTarget, nullptr);
    }
  }

  User& user = *UserManager::user;
  user.ClearedQuestList.clear();
  for (int index = 0; index < 168; ++index) user.ClearedQuestList.push_back(index);
  user.DoingQuestIndexes.clear();
  OpenStoryPage();
  int shown = 0;
  QuestUIItemContainer* last = nullptr;
  for (QuestUIItemContainer* slot : MasterNote_Story::Instance()->containers)
    if (slot->gameObject()->activeSelf()) {
      ++shown;
      last = slot;
    }
  ASSERT_EQ(shown, 1);
  EXPECT_TRUE(last->isEndMission);
  EXPECT_TRUE(last->Go_MissionEnd->activeSelf());
  EXPECT_FALSE(last->Go_Btn->activeSelf());
  EXPECT_EQ(last->Text_Title->text(), Localization::Get("UI_WaitNextUpdateTitle"));
}

}  // namespace
