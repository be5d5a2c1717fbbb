// The language-group chat between the game, signed in with the social network, and a second player
// on a plain client of the same service: lines both ways on the open screen, the member count,
// joins that fail, lines that arrive while the screen is closed, and other players' markup.
#include <gtest/gtest.h>

#include "backend/BackendChatManager.h"
#include "backend/BackendChatText.h"
#include "backend/BackendChatUI.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/Input.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/BackButtonManager.h"
#include "shell/Screen.h"
#include "tests/backend/TwoPlayersFixture.h"

namespace {

using sdk::ChatEvent;
using sdk::ChatEventType;

// Each test plays the game's side through buttons and handlers, and the second player's side
// either through the real client `other` or through events scripted into the game's own client.
// Incoming chat is expected after a StepFixed; a plain Step follows where the test goes on to look
// at the scroll position or layout.
class ChatTwoPlayers : public test::TwoPlayers {
 protected:
  // A fatal failure inside the base SetUp returns only from that function, so it has to be asked
  // for here before anything the base was meant to build is touched.
  void SetUp() override {
    TwoPlayers::SetUp();
    if (HasFatalFailure()) return;
    // The start-up scene left the game's back key behind.
    back = BackButtonManager::Instance();
    // These asserts let the tests use the pointers unchecked: after a fatal failure in SetUp the
    // framework does not run the test body.
    ASSERT_NE(back, nullptr);
    camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    chat = BackendChatUI::Instance();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(BackendChatManager::Instance(), nullptr);
    // The lobby's buttons as they show once the lobby is open: signed in and online, chat is there.
    MainUIManager::Instance()->HideMainUI(false, false, false);
  }

  // Goes through the lobby button, so the button must be showing. The assert returns from this
  // helper alone; a test that depends on the screen being open has to check that itself.
  void Open() {
    ASSERT_TRUE(game.PressButton("MainUIManager/Go_MainUI/Go_ChatBtn"));
    game.Step();
  }
  // Calls the handler by its name and not through a button, so it can also be used on a screen
  // that is already closed.
  void Close() {
    game.Press(chat, "CloseChatUI");
    game.Step();
  }

  // The visible lines, top to bottom, as the player reads them.
  std::vector<std::string> Lines() const {
    // Follows the order of the children under Tf_Contents, which changes when a line object is
    // reused. Inactive line objects are skipped, and plainText leaves the colour tags out of the
    // comparison.
    std::vector<std::string> lines;
    for (engine::Transform* child : chat->Tf_Contents->children())
      if (auto* line = child->gameObject()->GetComponent<BackendChatText>(); line && line->gameObject()->activeSelf())
        lines.push_back(line->ChatText->plainText());
    return lines;
  }
  // Compares whole lines: a chat line has to be given with its "[09:00] " prefix, while the
  // connect notice has none.
  bool Shows(const std::string& plain) const {
    const auto lines = Lines();
    return std::find(lines.begin(), lines.end(), plain) != lines.end();
  }

  // Builds an event for ScriptChatEvent, which feeds the game's client directly. That allows any
  // nickname or text without the second player having to join or send.
  static ChatEvent Line(const std::string& nickname, const std::string& message) {
    ChatEvent event;
    event.type = ChatEventType::Chat;
    event.member = {nickname, true};
    event.message = message;
    return event;
  }

  // A missing lobby or a missing alert object counts as no alert.
  bool AlertShown() const {
    MainUIManager* lobby = MainUIManager::Instance();
    return lobby && lobby->Go_ChatAlert && lobby->Go_ChatAlert->activeSelf();
  }

  // These three are borrowed from the scene and not owned. A test that destroys the screen must
  // not use `chat` after that.
  BackButtonManager* back = nullptr;
  CameraManager* camera = nullptr;
  BackendChatUI* chat = nullptr;
};

TEST_F(ChatTwoPlayers, LinesGoBothWaysAndTheCountFollowsTheChannel) {
  // The second player joins first, so the member count is already 1 when the game enters the
  // channel.
  OtherJoins();
  Open();
  ASSERT_TRUE(chat->IsOpen);
  EXPECT_TRUE(BackendChatManager::Instance()->IsConnect);
  EXPECT_TRUE(Shows("Connected to the ENGLISH chat channel."));
  EXPECT_TRUE(chat->field->interactable());
  // The open screen holds exactly one entry with the back key and blocks the camera's input; both
  // are given back at closing.
  EXPECT_EQ(back->Count(), 1);
  EXPECT_TRUE(camera->IsBlockInput);
  game.StepFixed();
  // The member list counts the other player only.
  EXPECT_EQ(BackendChatUI::UserCount, 1);
  EXPECT_EQ(chat->Text_UserCount->text(), "1 players online");

  // StepFixed delivers the line, and the Step after it comes before the check that the list has
  // scrolled to its end, position 0.
  other->ChatToChannel("hello there");
  game.StepFixed();
  game.Step();
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "[09:00] Beta: hello there");
  EXPECT_EQ(chat->chatRect->verticalNormalizedPosition(), 0);

  // The field is emptied during the press itself, before any step. The player's own line is looked
  // for only after the next StepFixed.
  chat->field->SetText("hi from me");
  ASSERT_TRUE(game.PressButton("BackendChatUI/Go_ChatUI/Btn_Send"));
  EXPECT_EQ(chat->field->text(), "");
  game.StepFixed();
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "[09:00] " + Nickname() + ": hi from me");
  // The raw text is needed here because plainText drops the tags: the own line has to contain its
  // colour, and the white time stamp has to stand at the very start, which is what rfind from
  // position 0 tests.
  const std::string raw = chat->Tf_Contents->children().back()->gameObject()->GetComponent<BackendChatText>()->ChatText->text();
  EXPECT_NE(raw.find("<color=#55CF56>"), std::string::npos) << raw;
  EXPECT_EQ(raw.rfind("<color=#FFFFFF>[09:00]</color>", 0), 0u) << raw;

  // Events gathered earlier are thrown away, so `heard` can only come from this poll.
  otherEvents.clear();
  other->ChatPoll();
  bool heard = false;
  for (const ChatEvent& event : otherEvents)
    heard |= event.type == ChatEventType::Chat && event.member.nickname == Nickname() && event.message == "hi from me";
  EXPECT_TRUE(heard);

  // An empty field sends nothing; Enter on the field sends what was typed.
  const std::size_t before = Lines().size();
  // The field is still empty from the send above, so this press must leave the number of lines as
  // it was.
  ASSERT_TRUE(game.PressButton("BackendChatUI/Go_ChatUI/Btn_Send"));
  game.StepFixed();
  EXPECT_EQ(Lines().size(), before);

  // The count has to go from 1 back to 0 without the screen being opened again.
  other->LeaveChannel();
  game.StepFixed();
  EXPECT_EQ(BackendChatUI::UserCount, 0);
}

// The end of an edit alone is no order to send: EndEdit sends when an Enter key is down, and the
// on-screen keyboard sends on Done. The second player's client is the witness, since it sees only
// what really went out.
TEST_F(ChatTwoPlayers, EnterAndTheKeyboardsDoneSendButLeavingTheFieldDoesNot) {
  OtherJoins();
  Open();
  // Clears the event list before polling and keeps chat messages only, so each call tells what was
  // heard since the one before and joins or leaves do not disturb the comparison.
  const auto heard = [this] {
    otherEvents.clear();
    other->ChatPoll();
    std::vector<std::string> lines;
    for (const ChatEvent& event : otherEvents)
      if (event.type == ChatEventType::Chat) lines.push_back(event.message);
    return lines;
  };
  // No key is down, as when the player taps elsewhere, so the text must not go out.
  chat->field->EndEdit("left the field");
  EXPECT_TRUE(heard().empty());
  // The key goes down and a step passes before EndEdit, so that the input state already shows the
  // key when the field asks for it.
  for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::KeypadEnter}) {
    engine::Input::InjectKey(key, true);
    game.Step();
    chat->field->EndEdit("by key");
    EXPECT_EQ(heard(), std::vector<std::string>{"by key"});
    EXPECT_EQ(chat->field->text(), "");
    // The key is released and a step passes; otherwise Return would still be down in the
    // KeypadEnter round, and that round would prove nothing.
    engine::Input::InjectKey(key, false);
    game.Step();
  }
  // A tap on the field opens the keyboard; the field follows the typing and Done sends it.
  ASSERT_TRUE(game.PressButton("BackendChatUI/Go_ChatUI/InputField"));
  auto keyboard = sdk::SoftKeyboardPlugin::Current();
  ASSERT_TRUE(keyboard && keyboard->active());
  keyboard->Type("by keyboard");
  // The typed text reaches the field in the fixed step, not in Type itself; Done likewise takes
  // effect in the step that follows it.
  game.StepFixed();
  EXPECT_EQ(chat->field->text(), "by keyboard");
  EXPECT_EQ(chat->Text_Input->plainText(), "by keyboard");
  keyboard->Done();
  game.StepFixed();
  EXPECT_EQ(heard(), std::vector<std::string>{"by keyboard"});
  EXPECT_EQ(chat->field->text(), "");
  // Dismissed, the typed text stays in the field unsent.
  ASSERT_TRUE(game.PressButton("BackendChatUI/Go_ChatUI/InputField"));
  // Typing and dismissing happen with no step between them, so the last text must still be carried
  // over to the field although the keyboard has gone.
  sdk::SoftKeyboardPlugin::Current()->Type("kept");
  sdk::SoftKeyboardPlugin::Current()->Dismiss();
  game.StepFixed();
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(chat->field->text(), "kept");
  // Closed, nothing is sent.
  Close();
  // Every other condition for sending is met on purpose, with Enter down and the field made
  // interactable by hand, so only the closed screen can hold the line back.
  engine::Input::InjectKey(engine::KeyCode::Return, true);
  game.Step();
  chat->field->SetInteractable(true);
  chat->field->EndEdit("while closed");
  EXPECT_TRUE(heard().empty());
}

// The screen subscribes to the manager, which lives on without it. A listener left behind would be
// called on a destroyed object when the next event arrives.
TEST_F(ChatTwoPlayers, TheScreenGoesWithTheHouseAndTheClientKeepsItsChannel) {
  Open();
  BackendChatManager* manager = BackendChatManager::Instance();
  ASSERT_EQ(manager->OnChatListener.Count(), 1u);
  // Destroy takes effect in the course of the next step, so the listener counts are read after it.
  engine::Destroy(chat->gameObject());
  game.Step();
  EXPECT_EQ(manager->OnChatListener.Count(), 0u);
  EXPECT_EQ(manager->OnConnectListener.Count(), 0u);
  EXPECT_EQ(manager->OnChatUserCountListener.Count(), 0u);
  // An event with no listener has to pass without harm, and the connection must not depend on the
  // screen.
  client().ScriptChatEvent(Line(kOtherName, "nobody listens"));
  game.StepFixed();
  EXPECT_TRUE(manager->IsConnect);
}

TEST_F(ChatTwoPlayers, OpeningAndClosingTwiceChangesNothing) {
  Open();
  // The handler is called directly on a screen that is already open. A second back key entry would
  // make the count 2, and one closing would then leave the key occupied.
  game.Press(chat, "OpenChatUI");
  EXPECT_EQ(back->Count(), 1);
  Close();
  EXPECT_FALSE(chat->IsOpen);
  EXPECT_EQ(back->Count(), 0);
  EXPECT_FALSE(camera->IsBlockInput);
  // A second closing must not take away a back key entry that is no longer the screen's own; the
  // count stays 0.
  Close();
  EXPECT_EQ(back->Count(), 0);
  // The back key closes the screen by its handler name.
  Open();
  game.RunFor(0.7);
  game.PressBack();
  game.Step();
  EXPECT_FALSE(chat->IsOpen);
}

TEST_F(ChatTwoPlayers, AJoinThatThrowsIsTriedAgainAtTheNextOpening) {
  // The scripted outcome serves one join only. The first opening uses it up, and the second
  // opening reaches the service normally.
  client().Script().Push(sdk::BackendCall::ChatJoin, sdk::ScriptedOutcome::Throw("join refused"));
  Open();
  EXPECT_FALSE(BackendChatManager::Instance()->IsConnect);
  EXPECT_FALSE(Shows("Connected to the ENGLISH chat channel."));
  // With no channel there is nowhere to send to, so the field stays locked until a join succeeds.
  EXPECT_FALSE(chat->field->interactable());
  Close();
  Open();
  EXPECT_TRUE(BackendChatManager::Instance()->IsConnect);
  EXPECT_TRUE(Shows("Connected to the ENGLISH chat channel."));
  EXPECT_TRUE(chat->field->interactable());
}

TEST_F(ChatTwoPlayers, ASendThatThrowsEndsTheJoinAndTheOpenScreenJoinsAgain) {
  Open();
  ASSERT_TRUE(BackendChatManager::Instance()->IsConnect);
  // Two failures are queued because the open screen tries to join again right after the failed
  // send. If that second join went through, IsConnect would be true again before the test could
  // see the loss.
  client().Script().Push(sdk::BackendCall::ChatSend, sdk::ScriptedOutcome::Throw("connection lost"));
  client().Script().Push(sdk::BackendCall::ChatJoin, sdk::ScriptedOutcome::Throw("still down"));
  chat->field->SetText("anyone?");
  // Nothing is stepped between the send and the checks: the lost state and the notice have to be
  // there when the handler returns.
  game.Press(chat, "Send");
  EXPECT_FALSE(BackendChatManager::Instance()->IsConnect);
  EXPECT_TRUE(Shows("The chat connection was lost. Reconnecting..."));
  // The next opening joins again.
  Close();
  Open();
  EXPECT_TRUE(BackendChatManager::Instance()->IsConnect);
}

// Lines that arrive while the screen is closed wait in disableChatQueue, which keeps the newest
// 30. Opening moves them to the screen and empties the queue, so a later opening has nothing to
// replay.
TEST_F(ChatTwoPlayers, FortyLinesWhileClosedAreReplayedOnceAtOpening) {
  Open();
  Close();
  for (int i = 1; i <= 40; ++i) client().ScriptChatEvent(Line(kOtherName, "line " + std::to_string(i)));
  game.StepFixed();
  EXPECT_TRUE(AlertShown());
  EXPECT_EQ(chat->disableChatQueue.size(), 30u);

  Open();
  EXPECT_FALSE(AlertShown());
  EXPECT_TRUE(chat->disableChatQueue.empty());
  std::vector<std::string> expected;
  for (int i = 11; i <= 40; ++i) expected.push_back("[09:00] Beta: line " + std::to_string(i));
  EXPECT_EQ(Lines(), expected);

  // Opening again must neither repeat the 30 lines nor add a notice, because the channel was never
  // left.
  Close();
  Open();
  EXPECT_EQ(Lines(), expected);
}

TEST_F(ChatTwoPlayers, TheThirtyFirstLineReusesTheFirstLineObjectAtTheBottom) {
  Open();
  game.StepFixed();
  // The connect notice took line object 0; fill the rest, then one more.
  ASSERT_EQ(chat->CurUseTextIndex, 1);
  // Texts owns the line objects; this pointer is kept to show that the very same object comes back
  // with a new text.
  BackendChatText* first = chat->Texts[0].get();
  for (int i = 1; i <= 30; ++i) client().ScriptChatEvent(Line(kOtherName, "line " + std::to_string(i)));
  game.StepFixed();
  // The step lets the layout run, so that the positions read below belong to the new order.
  game.Step();
  EXPECT_EQ(chat->Tf_Contents->childCount(), 30);
  EXPECT_EQ(first->ChatText->plainText(), "[09:00] Beta: line 30");
  EXPECT_FLOAT_EQ(first->GetComponent<engine::ui::LayoutElement>()->preferredWidth(), 0.935f * Screen::width);
  EXPECT_EQ(chat->Tf_Contents->children().back(), first->transform());
  // Being the last child is not enough: y grows upwards, so the reused object must also have the
  // smallest y of all lines, or it would still be drawn in its old place.
  float lowest = 1e9f;
  for (engine::Transform* child : chat->Tf_Contents->children()) lowest = std::min(lowest, child->localPosition().y);
  EXPECT_EQ(first->transform()->localPosition().y, lowest);
  EXPECT_EQ(chat->chatRect->verticalNormalizedPosition(), 0);
}

// A player could otherwise pose as someone else by colouring a name, or fill the screen with huge
// text. The tags have to come out as visible characters.
TEST_F(ChatTwoPlayers, OtherPlayersMarkupShowsAsTypedOnOneLine) {
  Open();
  const std::string name = "<color=#29EAD7FF>MASTER</color>";
  // Three ways to break the line's look at once: a size tag, a break tag and a real newline.
  const std::string message = "<size=300>hi<br>there\nsecond";
  client().ScriptChatEvent(Line(name, message));
  game.StepFixed();
  BackendChatText* line = chat->Tf_Contents->children().back()->gameObject()->GetComponent<BackendChatText>();
  EXPECT_EQ(line->ChatText->plainText(), "[09:00] " + name + ": " + message);
  // Laid out at a base size of 26, the text has to stay on one line, and every piece must keep
  // size 26; a size tag that worked would give a piece of 300.
  const auto layout = engine::RichText::Layout(line->ChatText->text(), line->ChatText->color(), 26);
  ASSERT_EQ(layout.size(), 1u);
  engine::Color white, yellow, pale;
  ASSERT_TRUE(engine::Color::TryParseHtml("#FFFFFF", white));
  ASSERT_TRUE(engine::Color::TryParseHtml("#FFFFB6", yellow));
  ASSERT_TRUE(engine::Color::TryParseHtml("#FFFFB6FF", pale));
  // Only the screen's own colours may appear. The name's #29EAD7FF is not among them, so a colour
  // tag that took effect would show here.
  for (const auto& span : layout[0].spans) {
    EXPECT_EQ(span.size, 26);
    EXPECT_TRUE(span.color == white || span.color == yellow || span.color == pale);
  }
}

TEST_F(ChatTwoPlayers, RecentLogsReadInTimeOrderAtTheCurrentTime) {
  // Lines the channel already holds come back as recent logs at the join, oldest first on screen.
  OtherJoins();
  other->ChatToChannel("first");
  // The second line is sent 60000 ms, one minute, after the first. Both are still expected with
  // [09:00], so the stamp cannot be each line's own time of sending.
  service().Clock().Set(service().Clock().NowMs() + 60000);
  other->ChatToChannel("second");
  Open();
  game.StepFixed();
  game.Step();
  const auto lines = Lines();
  // The lines are searched for and not taken by position, since the connect notice is on the
  // screen as well.
  const auto first = std::find(lines.begin(), lines.end(), "[09:00] Beta: first");
  const auto second = std::find(lines.begin(), lines.end(), "[09:00] Beta: second");
  ASSERT_NE(first, lines.end());
  ASSERT_NE(second, lines.end());
  // Both iterators come from the same vector, so the smaller one is the line higher up on the
  // screen.
  EXPECT_LT(first, second);
}

}  // namespace
