/*
 * Presses the Android back key in different scenes and checks who receives it. Popups push entries
 * on the back button manager's stack, and an accepted press goes to the newest entry; with an
 * empty stack the scene decides, for example by asking to leave. Tutorials, quest dialogue, a
 * block flag and the reward reveal come before the stack. The manager ignores presses that follow
 * too soon after an accepted press or a new entry, so tests let 0.7 s pass before a press that
 * should count.
 */
#include <gtest/gtest.h>

#include "app/SceneTable.h"
#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "profile/Effect_GetReward.h"
#include "shell/Popup_Message.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuillbitTutorialManager.h"
#include "story/TalkSequence.h"
#include "tests/shell/PopupFixture.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGamePause.h"

namespace {

// Scene 3 (the house) is loaded, with the house objects kept across the load.
class BackKey : public PopupFixture {
 protected:
  // Loading a scene destroys its objects, so the fixture's camera, back button manager and bar are
  // marked to survive before the house is loaded. The casts give the list one common pointer type.
  BackKey() {
    for (engine::Component* c : {static_cast<engine::Component*>(camera_), static_cast<engine::Component*>(back_),
                                 static_cast<engine::Component*>(bar_)})
      engine::DontDestroyOnLoad(c->gameObject());
    game_.LoadScene(app::kHouseScene);
    game_.RunFor(1.0);  // well past any debounce
  }
  // Opens a yes/no question that also takes a place on the back key's stack. Answers go into the
  // given vector, which must outlive the popup; with null they are dropped.
  Popup_Message* Message(std::vector<bool>* answers = nullptr) {
    return PopupAdministrator::CreateYesNoPopup("", "Sure?", "Yes", "No", {0, 0, -900},
                                                [answers](bool yes) {
                                                  if (answers) answers->push_back(yes);
                                                },
                                                false, false);
  }
  int Messages() const { return static_cast<int>(engine::CountObjectsOfType<Popup_Message>()); }
};

TEST_F(BackKey, PressesWithinTheDelayCollapseToOne) {
  Message();
  Message();
  game_.RunFor(0.7);
  game_.PressBack();
  game_.RunFor(0.5);
  game_.PressBack();  // 0.5 s after the accepted one: ignored
  Settle();
  EXPECT_EQ(Messages(), 1);
  // Together with the 0.5 s above, this makes at least 0.7 s since the accepted press, so the next
  // one closes the remaining message.
  game_.RunFor(0.2);
  game_.PressBack();
  Settle();
  EXPECT_EQ(Messages(), 0);
}

TEST_F(BackKey, APressRightAfterAnEntryWasPushedIsIgnored) {
  std::vector<bool> answers;
  Message(&answers);
  game_.RunFor(0.3);
  game_.PressBack();
  EXPECT_TRUE(answers.empty());
  // 0.3 + 0.4 = 0.7 s since the popup was pushed. The press is now accepted and answers No,
  // recorded as false.
  game_.RunFor(0.4);
  game_.PressBack();
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(BackKey, OnePressIsSeenOnceWhateverTheFrameRate) {
  std::vector<bool> first, second;
  Message(&first);
  Message(&second);
  game_.RunFor(0.7);
  // A frame too short for a fixed step, then one holding two: the press is handled exactly once.
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  game_.Step(0.005f);
  EXPECT_TRUE(second.empty());
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  // The second frame spans more than two 0.02 s fixed steps. Handling the press in both would
  // answer twice or reach the first popup, and the two checks below rule that out.
  game_.Step(0.045f);
  EXPECT_EQ(second, (std::vector<bool>{false}));
  EXPECT_TRUE(first.empty());
}

TEST_F(BackKey, EmptyStackInTheHouseAsksToLeave) {
  game_.PressBack();
  auto* question = engine::FindObjectOfType<Popup_Message>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->transform()->position(), engine::Vec3(0, 0, -1450));
  EXPECT_EQ(game_.Text("Popup_Message/Go_Title/Text_Title"), "Leave the game");
  EXPECT_TRUE(back_->IsQuitMessage);
  game_.RunFor(0.7);
  // The question has its own stack entry, so this press closes it instead of asking again, and the
  // flag clears so that a later press can ask anew.
  game_.PressBack();  // answers No
  Settle();
  EXPECT_EQ(Messages(), 0);
  EXPECT_FALSE(back_->IsQuitMessage);
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  game_.RunFor(0.7);
  game_.PressBack();
  ASSERT_TRUE(game_.PressButton("Popup_Message/Go_Yes"));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(BackKey, ADestroyedPopupsEntryClearsTheStack) {
  Message();
  Popup_Message* top = Message();
  engine::Destroy(top->gameObject());  // gone without popping its entry
  game_.RunFor(0.7);
  // The top entry points to a destroyed popup. The press is spent on emptying the whole stack,
  // including the entry of the message still on screen, so that message stays open.
  game_.PressBack();
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_EQ(Messages(), 1);  // that press did nothing else
}

TEST_F(BackKey, AnEntryWithoutSuchAHandlerIsStaleToo) {
  Message();
  // The component is alive here but has no handler of that name; the entry is treated like one
  // whose target is gone.
  back_->Add(camera_, "NoSuchHandler");
  game_.RunFor(0.7);
  game_.PressBack();
  EXPECT_EQ(back_->Count(), 0);
  game_.RunFor(0.7);
  game_.PressBack();  // empty stack now: the exit question, not a swallowed press
  EXPECT_TRUE(back_->IsQuitMessage);
}

TEST_F(BackKey, EverySceneLoadEmptiesTheStack) {
  back_->Add(camera_, "Anything");
  back_->Add(camera_, "Anything");
  // Set by hand so that the check after the load can tell a cleared flag from one that was never
  // set.
  back_->IsQuitMessage = true;
  game_.LoadScene(app::kFixGameScene);
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_FALSE(back_->IsQuitMessage);
}

TEST_F(BackKey, TutorialLockAndRevealTakeThePressFirst) {
  // The message opened here is the probe: it lies on the stack throughout, and any press that gets
  // past the current blocker would answer it.
  std::vector<bool> answers;
  Message(&answers);
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<QuillbitTutorialManager>();
  tutorial->DoingTutorial = true;
  game_.RunFor(0.7);
  game_.PressBack();
  tutorial->DoingTutorial = false;

  auto* quest = QuestLoadUIManager::Instance();  // the house scene's runner
  ASSERT_NE(quest, nullptr);
  quest->DoingQuest = true;
  auto* dialogue = engine::Resources::Instantiate<TalkSequence>(TalkSequence::TemplatePath, engine::Vec3{0, 0, -800});
  ASSERT_NE(dialogue, nullptr);
  // The press finds the dialogue through this reference, so it is emptied again below before the
  // dialogue is destroyed.
  quest->currentOpenSequence = engine::Ref<TalkSequence>(dialogue);
  dialogue->IsPlayText = true;
  dialogue->IsWait = true;
  game_.RunFor(0.7);
  game_.PressBack();
  EXPECT_FALSE(dialogue->IsWait) << "the press went to the line being typed";
  quest->currentOpenSequence = {};
  engine::Destroy(dialogue->gameObject());
  quest->DoingQuest = false;

  back_->IsBlockButton = true;
  game_.RunFor(0.7);
  game_.PressBack();
  back_->IsBlockButton = false;

  // The reveal takes the press by being present in the scene; no flag is set for it. The press
  // marks its items as all opened.
  auto* reveal = engine::GameObject::Create("Effect_GetReward")->AddComponent<Effect_GetReward>();
  game_.RunFor(0.7);
  game_.PressBack();
  EXPECT_TRUE(reveal->IsAllOpenedItem);
  engine::Destroy(reveal->gameObject());

  EXPECT_TRUE(answers.empty());
  // With the blockers gone, the same kind of press reaches the message at last and gives its
  // single No.
  game_.RunFor(0.7);
  game_.PressBack();
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(BackKey, TycoonScenesPauseThenAskToLeaveOnce) {
  game_.LoadScene(app::kCookGameScene);
  TycoonGameManager* session = TycoonGameManager::Instance();  // the chapter scene's own
  ASSERT_TRUE(session);
  // Puts the stage in a state where it is running and may be paused, which the first press relies
  // on.
  session->IsGame = true;
  session->IsUsablePause = true;
  game_.RunFor(0.7);
  game_.PressBack();
  TycoonGamePause* pause = game_.FindComponent<TycoonGamePause>();
  ASSERT_TRUE(pause) << "the back key pauses the stage";
  EXPECT_TRUE(session->IsPause);

  game_.RunFor(0.7);
  // The second press goes to the pause screen and turns it into the leave question. While that is
  // up IsQuitMessage stays true and a third press adds no second pause screen.
  game_.PressBack();
  EXPECT_TRUE(pause->IsOutMode);
  EXPECT_TRUE(back_->IsQuitMessage);
  game_.RunFor(0.7);
  game_.PressBack();  // the question is still up: nothing
  EXPECT_EQ(engine::FindObjectsOfType<TycoonGamePause>().size(), 1u);
  pause->ReturnMyGame();
  // Returning to the game takes a moment: the flags and the pause screen are checked after half a
  // second, not right after the call.
  game_.RunFor(0.5);
  EXPECT_FALSE(back_->IsQuitMessage);
  EXPECT_FALSE(session->IsPause);
  EXPECT_FALSE(game_.FindComponent<TycoonGamePause>());
}

TEST_F(BackKey, NothingInTheLogoSceneOrScenesWithoutAnAction) {
  // The live-ops board stays only while its event runs.
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The window runs from an hour ago to four days ahead, so the current time lies inside it and
  // the board does not leave its scene during the check.
  BackendManager::FindOrCreate()->liveOpsData.emplace(now.AddHours(-1), now.AddDays(4));
  for (int scene : {app::kLogoScene, app::kLoadingScene, app::kLiveOpsScene, app::kFriendHouseScene}) {
    game_.LoadScene(scene);
    game_.RunFor(0.7);
    game_.PressBack();
    EXPECT_EQ(Messages(), 0) << scene;
    EXPECT_FALSE(back_->IsQuitMessage) << scene;
  }
}

TEST_F(BackKey, TheManagerRemovesItselfOffAndroid) {
  engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
  auto* other = engine::GameObject::Create("BackButtonManager2")->AddComponent<BackButtonManager>();
  // A reference that turns false when its component is destroyed; the raw pointer could not be
  // tested after that.
  engine::Ref<BackButtonManager> ref(other);
  game_.Step();
  Settle();
  EXPECT_FALSE(ref);
}

}  // namespace
