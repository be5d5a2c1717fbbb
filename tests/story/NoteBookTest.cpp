// The note book in the house with fixture quests: its tabs before and after the pets' stage, the
// decoration-only opening, reuse and closing; and the story page's turn after a quest, with the
// story gift bar, the gifts and the cards sliding in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenFrame.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetAI.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetUIManager.h"
#include "pets/Grid.h"
#include "pets/QuillbitGenerator.h"
#include "shell/ResolutionController.h"
#include "engine/text/Format.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/Effect_OpenGiftBox.h"
#include "profile/UserManager.h"
#include "shell/FadeUpText.h"
#include "shell/PopupAdministrator.h"
#include "shell/Localization.h"
#include "story/DictionaryManager.h"
#include "story/MasterNote.h"
#include "story/MasterNote_BuyingPet.h"
#include "story/MasterNote_Dictionary.h"
#include "story/MasterNote_PetDecoration.h"
#include "story/MasterNote_Story.h"
#include "story/Popup_Mission.h"
#include "story/QuestUIItemContainer.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "engine/Camera.h"
#include "tests/story/QuestSceneFixture.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/PetRevealSteps.h"

namespace {

using namespace story_test;
using Kind = engine::AudioRecord::Kind;

class NoteBook : public QuestSceneTest {
 protected:
  NoteBook() {
    // The bar that the start-up scene leaves for every later scene.
    auto* analytics = engine::GameObject::Create("Analytics");
    engine::DontDestroyOnLoad(analytics);
    test::ReadyAnalytics(analytics->AddComponent<AnalyticsManager>());
    auto* bar = engine::GameObject::Create("TopInfoBar");
    engine::DontDestroyOnLoad(bar);
    bar->AddComponent<TopInfoBar>();
    // Quest 3 (index 2) costs 3 stars and opens quests 4 and 5; quest 6 costs 4.
    auto quest = [](int number, int cost, std::vector<int> next) {
      Quest q;
      q.number = number;
      q.cost = cost;
      q.next = std::move(next);
      q.steps = {TalkStep(0)};
      return q;
    };
    for (const Quest& quest : {quest(3, 3, {4, 5}), quest(4, 0, {}), quest(5, 0, {}), quest(6, 4, {7}), quest(7, 0, {})})
      SetQuest(quest);
  }

  // A player at `stage` who has cleared quests 1 and 2 and may start `doing`.
  void EnterAt(int stage, std::vector<int> doing = {2}, int stars = 3) {
    SetPlayer(stage, 0, {0, 1});
    User& user = *UserManager::user;
    user.storyCurrency = stars;
    user.DoingQuestIndexes = std::move(doing);
    user.ClearedTutorialList = {13, 15, 46};
    DayAlreadyGreeted();
    ASSERT_TRUE(Enter());
  }
  static MasterNote* Note() { return MasterNote::MySingleton(); }
  static MasterNote_Story* Story() { return Note() ? Note()->StoryItems : nullptr; }
  void OpenFromLobby(const char* handler = "ShowMasternote") {
    ASSERT_TRUE(engine::CallHandler(lobby_, handler));
    game_.Step();
    ASSERT_NE(Note(), nullptr);
  }
  static float Grey(const engine::ui::PackedSprite* tab) { return tab->material().GetFloat("_EffectAmount"); }
  static bool PageShown(const engine::Component* page) { return page && page->gameObject()->activeInHierarchy(); }
  static std::vector<std::string> FloatingTexts() {
    std::vector<std::string> texts;
    for (FadeUpText* text : engine::FindObjectsOfType<FadeUpText>()) texts.push_back(text->Text->text());
    return texts;
  }
  static std::size_t Plays(const char* path) { return engine::AudioSystem::Recorder().Count(Kind::Play, path); }
  static std::vector<int> ShownQuests() {
    std::vector<int> quests;
    for (QuestUIItemContainer* card : Story()->currentContainer) quests.push_back(card->QuestIndex);
    return quests;
  }
  // Starts quest `index` from its card and reads its one line; the book reopens on its own.
  void PlayFromCard(int index) {
    QuestUIItemContainer* card = Story()->GetContainer(index);
    ASSERT_NE(card, nullptr) << "card of quest " << index + 1;
    ASSERT_TRUE(game_.Press(card, "ShowQuest"));
    ASSERT_TRUE(game_.RunUntil([this] { return Runner()->DoingQuest; }, 5));
    // Reads the lines with the back key and stops on the frame the quest ends.
    for (int tick = 0; tick < 200 && Runner()->DoingQuest; ++tick) {
      game_.Step();
      if (tick % 40 == 39 && Runner()->DoingQuest) game_.PressBack();
    }
    ASSERT_FALSE(Runner()->DoingQuest);
    ASSERT_TRUE(Note()->IsOpen) << "the book reopens after the quest";
  }
  // Writes what the screen shows when QUILLBIT_SHOTS_DIR names a folder.
  static void Shot(const std::string& name) {
    const char* folder = std::getenv("QUILLBIT_SHOTS_DIR");
    if (!folder || !*folder) return;
    engine::Texture2D image(engine::Screen::width, engine::Screen::height);
    app::ScreenFrame::Draw(image);
    EXPECT_TRUE(image.SavePNG(std::filesystem::path(folder) / (name + ".png"))) << name;
  }
};

// ---- The note book ----

class MasterNoteTest : public NoteBook {};

// From the lobby: the bar in front of the book with jewels, candy and stars; closing hides the book
// and gives input back; the next opening reuses the same object where it stands and runs again.
TEST_F(MasterNoteTest, OpensFromTheLobbyClosesAndIsReusedWhereItStands) {
  EnterAt(5);
  const int backEntries = back_->Count();
  OpenFromLobby();
  MasterNote* note = Note();
  EXPECT_TRUE(note->IsOpen);
  EXPECT_TRUE(note->Go_AllItems->activeSelf());
  EXPECT_EQ(note->transform()->position().z, -600);
  TopInfoBar* bar = TopInfoBar::Instance();
  EXPECT_EQ(bar->ShownTypes(), (std::vector<CurrencyType>{CurrencyType::Cash, CurrencyType::Decoration_Left,
                                                          CurrencyType::Story}));
  EXPECT_FLOAT_EQ(bar->GetLayer(), -620);
  EXPECT_TRUE(CameraManager::Instance()->IsBlockInput);
  EXPECT_TRUE(PageShown(note->StoryItems));
  EXPECT_EQ(note->menuState, MasterNote::ClickMenuState::Story);
  EXPECT_EQ(back_->Count(), backEntries + 1);
  game_.RunFor(1);

  // Closing refreshes the lobby's note badge: an entry not yet looked at shows it.
  lobby_->Go_MasternoteAlert->SetActive(false);
  DictionaryManager::Create(DictionaryType::Character, 1, false);
  test::ClearAnalytics();
  game_.PressBack();
  game_.Step();
  EXPECT_FALSE(note->IsOpen);
  EXPECT_FALSE(note->Go_AllItems->activeSelf());
  EXPECT_FALSE(CameraManager::Instance()->IsBlockInput);
  EXPECT_EQ(back_->Count(), backEntries);
  EXPECT_FALSE(note->isOpenCounterFlag);
  EXPECT_TRUE(lobby_->Go_MasternoteAlert->activeSelf());
  const auto lines = test::AnalyticsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LogEvent screenview_lobby"), lines.end()) << testing::PrintToString(lines);

  note->transform()->SetPosition({0, 0, -640});
  OpenFromLobby();
  EXPECT_EQ(Note(), note);
  EXPECT_EQ(engine::FindObjectsOfType<MasterNote>().size(), 1u);
  EXPECT_EQ(note->transform()->position().z, -640) << "reused where it stands";
  EXPECT_TRUE(note->IsOpen);
  EXPECT_TRUE(note->isOpenCounterFlag) << "counted as an opened popup again";
  EXPECT_FLOAT_EQ(bar->GetLayer(), -660);
}

// At stage index 3 the three pet tabs are grey; touching one shows the block message with stage 5 and
// moves the tab state, so a second touch shows nothing. At the pets' stage every tab opens its page.
TEST_F(MasterNoteTest, PetTabsWaitForThePetStage) {
  ASSERT_EQ(PetCV::PetAccessValidStage, 4);
  EnterAt(3);
  OpenFromLobby();
  MasterNote* note = Note();
  EXPECT_EQ(Grey(note->Ps_StoryBtnBack), 0);
  for (auto* tab : {note->Ps_DictionaryBtnBack, note->Ps_BuyBtnBack, note->Ps_DecoBtnBack}) EXPECT_EQ(Grey(tab), 1);
  EXPECT_EQ(note->Text_DicBtntxt->GetColor().r, note->Text_BuyBtntxt->GetColor().r);
  EXPECT_LT(note->Text_DicBtntxt->GetColor().r, 1) << "grey label";
  EXPECT_EQ(note->Text_StoryBtntxt->GetColor(), engine::Color::White());

  const std::string message = engine::Format(Localization::Get("UI_UpgradeOpenStage2"), 5);
  ASSERT_TRUE(game_.Press(note, "OpenDictionaryUI"));
  EXPECT_EQ(FloatingTexts(), std::vector<std::string>{message});
  EXPECT_EQ(note->menuState, MasterNote::ClickMenuState::Dictionary);
  EXPECT_TRUE(PageShown(note->StoryItems)) << "the story page stays";
  EXPECT_FALSE(PageShown(note->DicItems));
  game_.RunFor(1.5);
  ASSERT_TRUE(FloatingTexts().empty());
  game_.Press(note, "OpenDictionaryUI");
  EXPECT_TRUE(FloatingTexts().empty()) << "the same tab again does nothing";
  game_.Press(note, "OpenBuyUI");
  EXPECT_EQ(FloatingTexts().size(), 1u);
  EXPECT_FALSE(PageShown(note->BuyItems));
  game_.RunFor(1.5);
  note->Exit();
  game_.Step();

  UserManager::user->PlayedStageInfo.emplace_back(4, 3);
  ASSERT_EQ(UserManager::CurStageIndex(), 4);
  OpenFromLobby();
  for (auto* tab : {note->Ps_DictionaryBtnBack, note->Ps_BuyBtnBack, note->Ps_DecoBtnBack}) EXPECT_EQ(Grey(tab), 0);
  struct Case {
    const char* handler;
    const engine::Component* page;
    const engine::ui::PackedSprite* tab;
  };
  for (const Case& c : {Case{"OpenDictionaryUI", note->DicItems, note->Ps_DictionaryBtnBack},
                        Case{"OpenBuyUI", note->BuyItems, note->Ps_BuyBtnBack},
                        Case{"OpenDecoUI", note->DecoItems, note->Ps_DecoBtnBack},
                        Case{"OpenStoryUI", note->StoryItems, note->Ps_StoryBtnBack}}) {
    SCOPED_TRACE(c.handler);
    ASSERT_TRUE(game_.Press(note, c.handler));
    game_.Step();
    for (const engine::Component* page : {static_cast<const engine::Component*>(note->StoryItems),
                                          static_cast<const engine::Component*>(note->DicItems),
                                          static_cast<const engine::Component*>(note->BuyItems),
                                          static_cast<const engine::Component*>(note->DecoItems)})
      EXPECT_EQ(PageShown(page), page == c.page);
    for (const engine::ui::PackedSprite* tab :
         {note->Ps_StoryBtnBack, note->Ps_DictionaryBtnBack, note->Ps_BuyBtnBack, note->Ps_DecoBtnBack})
      EXPECT_EQ(tab->currentAnimation(), tab == c.tab ? 1 : 0);
    EXPECT_TRUE(FloatingTexts().empty());
  }
  ASSERT_TRUE(DictionaryManager::ConfirmCallback) << "the dictionary page listens while the book is open";
  ASSERT_TRUE(game_.RunUntil([&] { return !note->StoryItems->IsCardRenewing; }, 1));
  note->Exit();
  game_.Step();
  EXPECT_FALSE(DictionaryManager::ConfirmCallback) << "and stops when it closes";
}

// The lobby's decoration entry: the Decoration page with a dead grey Story tab; the Decoration tab
// opens its page again; closing leaves the bar's set and puts it at z -200.
TEST_F(MasterNoteTest, DecorationModeOpensTheDecorationPageAndClosesTheBarToTheLobbyLayer) {
  EnterAt(5);
  PetManager::Create(0, false);
  TopInfoBar* bar = TopInfoBar::Instance();
  const std::vector<CurrencyType> lobbySet = bar->ShownTypes();
  OpenFromLobby("ShowMasternote_ForDECOMode");
  MasterNote* note = Note();
  EXPECT_TRUE(note->IsDecoMode);
  EXPECT_TRUE(PageShown(note->DecoItems));
  EXPECT_FALSE(PageShown(note->StoryItems));
  EXPECT_EQ(Grey(note->Ps_StoryBtnBack), 1);
  EXPECT_LT(note->Text_StoryBtntxt->GetColor().r, 1);
  EXPECT_EQ(note->menuState, MasterNote::ClickMenuState::None);
  EXPECT_FLOAT_EQ(bar->GetLayer(), -620);
  EXPECT_EQ(bar->ShownTypes(), lobbySet);

  const std::size_t clicks = Plays("Sounds/click_common");
  game_.Press(note, "OpenStoryUI");
  EXPECT_FALSE(PageShown(note->StoryItems));
  EXPECT_EQ(Plays("Sounds/click_common"), clicks) << "the Story tab is dead";
  game_.Press(note, "OpenDecoUI");
  EXPECT_EQ(note->menuState, MasterNote::ClickMenuState::Decoration);
  EXPECT_TRUE(PageShown(note->DecoItems));

  note->Exit();
  game_.Step();
  EXPECT_FALSE(note->IsOpen);
  EXPECT_FLOAT_EQ(bar->GetLayer(), -200);
  EXPECT_EQ(bar->ShownTypes(), lobbySet);

  // The next plain opening is a normal book again.
  OpenFromLobby();
  EXPECT_FALSE(note->IsDecoMode);
  EXPECT_EQ(Grey(note->Ps_StoryBtnBack), 0);
  EXPECT_TRUE(PageShown(note->StoryItems));
}

// A dictionary pet cell closes the book; care mode turns to that pet one frame later.
TEST_F(MasterNoteTest, DieAndOpenPetClosesTheBookThenCareModeTurnsToThePet) {
  EnterAt(5);
  for (int kind : {0, 6}) {
    Pet* pet = PetManager::Create(kind, false);
    QuillbitGenerator::Instance()->CreatePetAI(*pet, Grid::Instance()->GetMoveValidVector());
  }
  game_.RunFor(0.5);
  OpenFromLobby();
  MasterNote* note = Note();
  game_.RunFor(1);
  note->DieAndOpenPet(6);
  EXPECT_FALSE(note->IsOpen);
  EXPECT_FALSE(note->Go_AllItems->activeSelf());
  EXPECT_EQ(Plays("Sounds/popup_closed"), 1u);
  PetUIManager* care = PetUIManager::Instance();
  ASSERT_NE(care, nullptr);
  EXPECT_FALSE(care->currentPetAI) << "not yet";
  game_.Step();
  game_.Step();
  ASSERT_TRUE(care->currentPetAI);
  EXPECT_EQ(care->currentPetAI->GetMyPet()->Index, 6);
}

// The book's tutorial from the pets' stage: its big button walks the Adopt tab, the adopt point, the
// Decoration tab, the accessory list and the close button, and each touch does what that part does.
TEST_F(MasterNoteTest, TheBookTutorialWalksItsTabsAndClosesTheBook) {
  EnterAt(5);
  UserManager::user->ClearedTutorialList = {13, 15};
  auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  ASSERT_NE(overlay, nullptr);
  game_.Step();
  OpenFromLobby();
  MasterNote* note = Note();
  ASSERT_TRUE(game_.RunUntil([&] { return overlay->DoingTutorial && overlay->CurrentPlayedIndex == 46; }, 2));
  auto flat = [](engine::Vec3 p) { return engine::Vec2{p.x, p.y}; };
  std::vector<engine::Vec2> visited;
  std::vector<MasterNote::ClickMenuState> states;
  for (int guard = 0; guard < 200 && note->IsOpen; ++guard) {
    game_.RunFor(0.3);
    if (states.empty() || states.back() != note->menuState) states.push_back(note->menuState);
    if (!overlay->Btn_Big || !overlay->Btn_Big->gameObject()->activeInHierarchy()) {
      game_.Touch(640, 360);  // a talk step goes on with any touch
      continue;
    }
    const engine::Vec3 at = overlay->Btn_Big->transform()->position();
    if (visited.empty() || visited.back() != flat(at)) visited.push_back(flat(at));
    const engine::Vec3 screen = engine::Camera::ui()->WorldToScreenPoint(at);
    game_.Touch(screen.x, screen.y);
  }
  EXPECT_FALSE(note->IsOpen) << "the last book step closes it";
  const std::vector<engine::Vec2> points = {
      flat(note->Tf_TutoTwoBtns->position()), flat(note->Ps_BuyBtnBack->transform()->position()),
      flat(note->Tf_AdoptPoint->position()), flat(note->Ps_DecoBtnBack->transform()->position()),
      flat(note->Tf_DecoItemPoint->position()), flat(note->Tf_ExitBtn->position())};
  ASSERT_GE(visited.size(), points.size());
  EXPECT_EQ(std::vector<engine::Vec2>(visited.begin(), visited.begin() + 6), points);
  EXPECT_EQ(states, (std::vector<MasterNote::ClickMenuState>{MasterNote::ClickMenuState::Story,
                                                            MasterNote::ClickMenuState::Adopt,
                                                            MasterNote::ClickMenuState::Decoration}));
}

// ---- The story page ----

class MasterNote_StoryTest : public NoteBook {
 protected:
  // The book as the quest runner opens it after quest `justCleared`, with the gift state given.
  void OpenAfterQuest(int justCleared, int tier, int counted, int shownBefore, std::vector<int> next) {
    User& user = *UserManager::user;
    user.ReceiveRewardCount = tier;
    user.ReceiveRewardDoingCount = counted;
    engine::CheckedPrefs::SetInt("PastReceiveRewardDoingCount", shownBefore);
    // As the quest's end leaves it: off the doing list, cleared, just before.
    std::erase(user.DoingQuestIndexes, justCleared);
    user.JustBeforeClearQuestIndex = justCleared;
    user.ClearedQuestList.push_back(justCleared);
    user.NextQuestIndexes = std::move(next);
    PopupAdministrator::CreateMasterNote({0, 0, -600}, false, false, false);
    turnEnded_ = false;
    Story()->AppearQuest([this] { turnEnded_ = true; });
  }
  bool turnEnded_ = false;
};

// The whole road of a new player (tier 0) paying a 3-star quest: the card leaves, the bar fills to
// 3/3, the first gift is a new pet of kind 4 in the reveal, the bar starts over at 0/5 with the gift
// box at its end, and the two new cards slide in from the right 0.15 s apart.
TEST_F(MasterNote_StoryTest, ANewPlayersFirstPaidQuestPaysThePetGiftAndBringsTheNextCards) {
  EnterAt(1);
  OpenFromLobby();
  game_.RunFor(1);
  MasterNote_Story* story = Story();
  EXPECT_EQ(story->Text_Progress->text(), "0/3");
  EXPECT_TRUE(story->Go_PetIcon->activeSelf());
  EXPECT_FALSE(story->Go_GiftBox->activeSelf());
  Shot("notebook_story_before");

  PlayFromCard(2);
  EXPECT_TRUE(story->IsCardRenewing);
  // The 3 stars paid reach the target; nothing carries over, and the gift is not paid yet.
  EXPECT_EQ(UserManager::user->ReceiveRewardDoingCount, 0);
  EXPECT_EQ(UserManager::user->ReceiveRewardCount, 0);
  EXPECT_EQ(PetManager::Count(4), 0);
  ASSERT_NE(story->GetContainer(2), nullptr) << "the finished quest's card is shown to leave";
  EXPECT_TRUE(ShownQuests().empty());
  EXPECT_EQ(UserManager::GetJustBeforeClearQuestIndex(), -1);
  EXPECT_EQ(story->Text_Progress->text(), "0/3");

  // The escape is refused all through the turn.
  game_.PressBack();
  EXPECT_TRUE(Note()->IsOpen);

  Effect_CreatePet* reveal = nullptr;
  ASSERT_TRUE(game_.RunUntil([&] { return (reveal = engine::FindObjectOfType<Effect_CreatePet>()) != nullptr; }, 3));
  EXPECT_EQ(story->Text_Progress->text(), "3/3");
  EXPECT_FLOAT_EQ(story->PgBar_Quest->value(), 1);
  EXPECT_EQ(reveal->kind, 4);
  EXPECT_TRUE(reveal->isNew);
  const float s = ResolutionController::Scale();
  EXPECT_EQ(reveal->transform()->localScale(), (engine::Vec3{s, s, 1}));
  EXPECT_EQ(PetManager::Count(4), 1);
  EXPECT_EQ(UserManager::user->ReceiveRewardCount, 1) << "paid before the reveal";
  EXPECT_EQ(UserManager::user->ReceiveRewardDoingCount, 0);
  EXPECT_EQ(engine::CheckedPrefs::GetInt("PastReceiveRewardDoingCount", -1), 0);
  Shot("notebook_story_reveal");
  ASSERT_TRUE(test::CloseRevealLikeAPlayer(game_, reveal));

  const std::size_t before = Plays("Sounds/ui_in");
  ASSERT_TRUE(game_.RunUntil([&] { return Plays("Sounds/ui_in") == before + 2; }, 2)) << "two cards come in";
  EXPECT_EQ(story->Text_Progress->text(), "0/5");
  EXPECT_FLOAT_EQ(story->PgBar_Quest->value(), 0);
  EXPECT_TRUE(story->Go_GiftBox->activeSelf());
  EXPECT_FALSE(story->Go_PetIcon->activeSelf());
  std::vector<double> at;
  for (const engine::AudioRecord& record : engine::AudioSystem::Recorder().records())
    if (record.kind == Kind::Play && record.path == "Sounds/ui_in") at.push_back(record.time);
  ASSERT_GE(at.size(), 2u);
  EXPECT_NEAR(at[at.size() - 1] - at[at.size() - 2], 0.15, 0.02);
  EXPECT_EQ(ShownQuests(), (std::vector<int>{3, 4}));
  EXPECT_EQ(UserManager::user->DoingQuestIndexes, (std::vector<int>{3, 4}));
  EXPECT_TRUE(UserManager::user->NextQuestIndexes.empty());

  ASSERT_TRUE(game_.RunUntil([&] { return !story->IsCardRenewing; }, 1));
  EXPECT_FLOAT_EQ(story->GetContainer(3)->transform()->localPosition().x, -120);
  EXPECT_FLOAT_EQ(story->GetContainer(4)->transform()->localPosition().x, 120);
  EXPECT_EQ(story->GetContainer(2), nullptr) << "the old card is gone";
  Shot("notebook_story_after");
  game_.PressBack();
  game_.Step();
  EXPECT_FALSE(Note()->IsOpen) << "closes once the turn is over";
}

// Switching tabs during the turn neither strands the turn nor loses its cards: the gift is paid,
// the cards come, the Story tab shows them and the book closes again.
TEST_F(MasterNote_StoryTest, ATabSwitchDuringTheTurnLetsItFinish) {
  EnterAt(5, {5}, 0);
  OpenAfterQuest(5, 1, 6, 2, {6});
  game_.RunFor(0.3);
  ASSERT_TRUE(game_.Press(Note(), "OpenDictionaryUI"));
  ASSERT_FALSE(PageShown(Story()));
  Effect_GetReward* overlay = nullptr;
  ASSERT_TRUE(game_.RunUntil([&] { return (overlay = engine::FindObjectOfType<Effect_GetReward>()) != nullptr; }, 3));
  overlay->Die();
  ASSERT_TRUE(game_.RunUntil([&] { return turnEnded_; }, 3));
  EXPECT_EQ(UserManager::user->ReceiveRewardCount, 2);
  EXPECT_EQ(UserManager::user->ReceiveRewardDoingCount, 1);
  ASSERT_TRUE(game_.Press(Note(), "OpenStoryUI"));
  ASSERT_TRUE(game_.RunUntil([&] { return !Story()->IsCardRenewing; }, 1));
  EXPECT_EQ(ShownQuests(), std::vector<int>{6});
  EXPECT_TRUE(Story()->GetContainer(6)->gameObject()->activeInHierarchy());
  EXPECT_EQ(Story()->Text_Progress->text(), "1/7");
  Note()->Exit();
  game_.Step();
  EXPECT_FALSE(Note()->IsOpen);
}

// Jewel gifts: the bar fills, the box opens with the reward overlay, the extra stars carry over and
// the bar moves on against the next target. Only one gift per turn.
TEST_F(MasterNote_StoryTest, JewelGiftsCarryTheExtraStarsToTheNextTarget) {
  struct Case {
    int tier, counted, shownBefore;
    int jewels;            // the gift
    const char* full;      // the text once the bar is full
    const char* after;     // the text after the gift
    float afterValue;
  };
  const Case cases[] = {
      {6, 21, 17, 50, "18/18", "3/20", 3.0f / 20},
      {7, 20, 16, 100, "20/20", "0/20", 0},
      {11, 45, 10, 100, "20/20", "25/20", 1},  // the carried stars reach the next target: next turn
  };
  EnterAt(5, {5}, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    const int jewels = UserManager::user->cashCurrency;
    OpenAfterQuest(5, c.tier, c.counted, c.shownBefore, {});
    Effect_OpenGiftBox* box = nullptr;
    ASSERT_TRUE(game_.RunUntil([&] { return (box = engine::FindObjectOfType<Effect_OpenGiftBox>()) != nullptr; }, 3));
    EXPECT_EQ(Story()->Text_Progress->text(), c.full);
    EXPECT_EQ(UserManager::user->cashCurrency, jewels + c.jewels) << "paid before the box";
    const auto lines = test::AnalyticsLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Resource source jewel " + std::to_string(c.jewels) + " reward storyProgression"),
              1);
    test::ClearAnalytics();
    EXPECT_EQ(UserManager::user->ReceiveRewardCount, c.tier + 1);
    EXPECT_EQ(Story()->Tf_QuestBarParent->position().z, -950);
    Effect_GetReward* overlay = nullptr;
    ASSERT_TRUE(game_.RunUntil([&] { return (overlay = engine::FindObjectOfType<Effect_GetReward>()) != nullptr; }, 2));
    EXPECT_EQ(overlay->items, (std::vector<EffectListItem>{{RewardType::Currency_Cash, c.jewels}}));
    EXPECT_EQ(overlay->transform()->position().z, -1400);
    if (c.tier == 6) Shot("notebook_story_gift");
    overlay->Die();
    ASSERT_TRUE(game_.RunUntil([&] { return turnEnded_; }, 3));
    EXPECT_EQ(Story()->Text_Progress->text(), c.after);
    EXPECT_NEAR(Story()->PgBar_Quest->value(), c.afterValue, 1e-4);
    EXPECT_EQ(Story()->Tf_QuestBarParent->localPosition().z, -2) << "back in its place";
    EXPECT_EQ(UserManager::user->ReceiveRewardCount, c.tier + 1) << "one gift per turn";
    UserManager::user->DoingQuestIndexes = {5};
  }
}

// Below the target the bar only moves; no gift, and the cards come at once after it.
TEST_F(MasterNote_StoryTest, BelowTheTargetTheBarMovesAndNoGiftIsPaid) {
  EnterAt(5, {5}, 0);
  OpenAfterQuest(5, 2, 5, 1, {6});
  ASSERT_TRUE(game_.RunUntil([&] { return turnEnded_; }, 4));
  EXPECT_EQ(Story()->Text_Progress->text(), "5/7");
  EXPECT_NEAR(Story()->PgBar_Quest->value(), 5.0f / 7, 1e-4);
  EXPECT_EQ(UserManager::user->ReceiveRewardCount, 2);
  EXPECT_EQ(engine::FindObjectOfType<Effect_OpenGiftBox>(), nullptr);
  EXPECT_EQ(ShownQuests(), std::vector<int>{6});
  EXPECT_EQ(engine::CheckedPrefs::GetInt("PastReceiveRewardDoingCount", -1), 5);
}

// A gift whose effect cannot be made is still paid and saved, and the turn goes on at once.
TEST_F(MasterNote_StoryTest, AGiftWhoseEffectCannotBeMadeIsKeptAndTheTurnGoesOn) {
  EnterAt(5, {5}, 0);
  for (const char* path : {Effect_CreatePet::TemplatePath, Effect_OpenGiftBox::TemplatePath})
    engine::Resources::RegisterTemplate(path, [] { return static_cast<engine::GameObject*>(nullptr); });
  struct Case {
    int tier, counted;
  };
  for (const Case& c : {Case{0, 3}, Case{3, 10}}) {
    SCOPED_TRACE(c.tier);
    const int jewels = UserManager::user->cashCurrency;
    OpenAfterQuest(5, c.tier, c.counted, 0, {});
    EXPECT_TRUE(game_.RunUntil([&] { return turnEnded_; }, 3));
    EXPECT_EQ(UserManager::user->ReceiveRewardCount, c.tier + 1);
    if (c.tier == 0) EXPECT_EQ(PetManager::Count(4), 1);
    else EXPECT_EQ(UserManager::user->cashCurrency, jewels + 50);
    UserManager::user->DoingQuestIndexes = {5};
  }
  engine::Resources::RegisterTemplate(Effect_CreatePet::TemplatePath, Effect_CreatePet::Build);
  engine::Resources::RegisterTemplate(Effect_OpenGiftBox::TemplatePath, Effect_OpenGiftBox::Build);
}

// From the lobby the cards stand centred in quest order with no leaving card and no gift; with no
// quest doing or next there is no card; once every quest is cleared only the end-of-story card shows.
TEST_F(MasterNote_StoryTest, FromTheLobbyTheCardsStandCentredWithoutATurn) {
  EnterAt(5, {5, 2}, 0);
  UserManager::user->ReceiveRewardDoingCount = 2;
  OpenFromLobby();
  MasterNote_Story* story = Story();
  EXPECT_EQ(ShownQuests(), (std::vector<int>{2, 5}));
  EXPECT_FLOAT_EQ(story->GetContainer(2)->transform()->localPosition().x, -120);
  EXPECT_FLOAT_EQ(story->GetContainer(5)->transform()->localPosition().x, 120);
  EXPECT_EQ(story->Text_Progress->text(), "2/3");
  game_.RunFor(2);
  EXPECT_FALSE(story->IsCardRenewing);
  EXPECT_EQ(engine::FindObjectOfType<Effect_CreatePet>(), nullptr);
  EXPECT_EQ(UserManager::user->ReceiveRewardCount, 0);
  Note()->Exit();
  game_.Step();

  UserManager::user->DoingQuestIndexes.clear();
  OpenFromLobby();
  EXPECT_TRUE(ShownQuests().empty());
  EXPECT_FALSE(story->IsCardRenewing);
  for (QuestUIItemContainer* slot : story->containers) EXPECT_FALSE(slot->gameObject()->activeSelf());
  Note()->Exit();
  game_.Step();

  User& user = *UserManager::user;
  user.ClearedQuestList.clear();
  for (int index = 0; index < 168; ++index) user.ClearedQuestList.push_back(index);
  user.JustBeforeClearQuestIndex = 167;
  user.NextQuestIndexes = {7};
  OpenFromLobby();
  EXPECT_FALSE(story->IsCardRenewing);
  ASSERT_EQ(story->currentContainer.size(), 1u);
  EXPECT_TRUE(story->currentContainer.front()->isEndMission);
  EXPECT_EQ(user.ReceiveRewardCount, 0);
  EXPECT_EQ(user.NextQuestIndexes, std::vector<int>{7}) << "no turn at the end of the story";
}

// Pictures of the four tabs and the mission popup at the pets' stage (written when
// QUILLBIT_SHOTS_DIR is set); each tab shows its page.
TEST_F(MasterNoteTest, TheFourTabsAndTheMissionPopupOnScreen) {
  EnterAt(5, {2, 5}, 5);
  for (int kind : {0, 6}) PetManager::Create(kind, false);
  OpenFromLobby();
  game_.RunFor(1);
  MasterNote* note = Note();
  Shot("notebook_tab_story");
  struct Case {
    const char* handler;
    const engine::Component* page;
    const char* name;
  };
  for (const Case& c : {Case{"OpenDictionaryUI", note->DicItems, "notebook_tab_dictionary"},
                        Case{"OpenBuyUI", note->BuyItems, "notebook_tab_adopt"},
                        Case{"OpenDecoUI", note->DecoItems, "notebook_tab_decoration"}}) {
    ASSERT_TRUE(game_.Press(note, c.handler));
    game_.RunFor(1);
    EXPECT_TRUE(PageShown(c.page)) << c.name;
    Shot(c.name);
  }
  note->Exit();
  game_.RunFor(0.5);
  ASSERT_TRUE(engine::CallHandler(lobby_, "ShowMission"));
  game_.RunFor(1);
  EXPECT_NE(engine::FindObjectOfType<Popup_Mission>(), nullptr);
  Shot("mission_popup");
}

}  // namespace
