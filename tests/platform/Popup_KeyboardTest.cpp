// The text-entry popup over the soft-keyboard stand-in: mirroring, hand-over, refusals, re-touch
// and the two back keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Popup_Keyboard.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/Localization.h"
#include "tests/shell/PopupFixture.h"

namespace {

// Collects every text the popup's callback hands over, so a test can check how often it was called
// as well as what it got.
class KeyboardPopup : public PopupFixture {
 protected:
  // The flag goes in twice, as the third and as the last argument. The step afterwards gives the
  // popup a frame before the test looks at it or its keyboard.
  Popup_Keyboard* Open(bool resetMode, const std::string& start = "abc") {
    auto* popup = PopupAdministrator::CreateKeyboardPopup(
        "Title", "Type it", resetMode, [this](const std::string& text) { answers.push_back(text); }, {0, 180, -950},
        start, resetMode);
    game_.StepFixed();
    return popup;
  }
  static std::shared_ptr<sdk::SoftKeyboard> Keys() { return sdk::SoftKeyboardPlugin::Current(); }
  // A missing text object reads as "?", which fails the comparison instead of reading an empty
  // optional.
  std::string Description() { return game_.Text("Popup_Keyboard/Text_Description").value_or("?"); }
  std::string Typed() { return game_.Text("Popup_Keyboard/Btn_Name/Text_Name").value_or("?"); }

  std::vector<std::string> answers;
};

TEST_F(KeyboardPopup, TypedTextIsMirroredAndHandedOverWhenTheKeyboardCloses) {
  Popup_Keyboard* popup = Open(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(game_.Text("Popup_Keyboard/Text_Title"), "Title");
  ASSERT_TRUE(Keys() && Keys()->active());
  EXPECT_EQ(Keys()->text(), "abc");
  Keys()->Type("d");
  game_.StepFixed();
  EXPECT_EQ(Typed(), "abcd");
  // Typed and confirmed within one step: the last character still reaches the caller.
  Keys()->Type("e");
  // No step lies between the last letter and Done(), so the popup has to take the text from the
  // closing keyboard and not from its mirrored copy, which still reads "abcd".
  Keys()->Done();
  game_.StepFixed();
  EXPECT_EQ(answers, std::vector<std::string>{"abcde"});
  // Letting go of the keyboard goes with handing over once: the three further steps add no second
  // answer.
  EXPECT_EQ(popup->keyboard, nullptr);
  game_.Steps(3);
  EXPECT_TRUE(game_.Find("Popup_Keyboard")) << "the caller closes it, not the keyboard";
  EXPECT_EQ(answers.size(), 1u) << "handed over once";
}

TEST_F(KeyboardPopup, RefusalsShowTheirTextAndNoneShowsNothing) {
  Popup_Keyboard* popup = Open(false);
  const std::vector<std::pair<KeyboardConfirmFailType, const char*>> table = {
      {KeyboardConfirmFailType::EmptyName, "KeyboardError0"},   {KeyboardConfirmFailType::NameTooLong, "KeyboardError1"},
      {KeyboardConfirmFailType::InvalidName, "KeyboardError2"}, {KeyboardConfirmFailType::InvalidCoupon, "KeyboardError3"},
      {KeyboardConfirmFailType::UsedCoupon, "KeyboardError4"},  {KeyboardConfirmFailType::Duplicate, "KeyboardError5"},
  };
  // One popup serves all the rows, so each refusal must also replace the text of the row before.
  for (const auto& [type, key] : table) {
    popup->ConfirmFail(type);
    EXPECT_EQ(Description(), Localization::Get(key)) << key;
    EXPECT_NE(Description(), key) << "a real text, not the key";
    popup->ConfirmFail(KeyboardConfirmFailType::None);
    EXPECT_EQ(Description(), Localization::Get(key)) << "None leaves what is shown";
  }
}

TEST_F(KeyboardPopup, ReTouchAfterARefusalShowsTheDescriptionAgainAndReopens) {
  // Both modes type "CODE1" and are refused; they differ in what the reopened keyboard starts
  // with.
  for (const bool resetMode : {true, false}) {
    SCOPED_TRACE(resetMode ? "reset mode" : "plain");
    Popup_Keyboard* popup = Open(resetMode, "CODE");
    Keys()->Type("1");
    Keys()->Done();
    game_.StepFixed();
    popup->ConfirmFail(KeyboardConfirmFailType::InvalidCoupon);
    ASSERT_NE(Description(), "Type it");

    ASSERT_TRUE(game_.PressButton("Popup_Keyboard/Btn_Name"));
    EXPECT_EQ(Description(), "Type it");
    ASSERT_TRUE(Keys() && Keys()->active());
    // Reset mode starts again from nothing, while plain mode keeps the typed "CODE1" and not the
    // original "CODE".
    EXPECT_EQ(Keys()->text(), resetMode ? "" : "CODE1");
    const int opens = sdk::SoftKeyboardPlugin::OpenCount();
    popup->OpenKeyboard();
    EXPECT_EQ(sdk::SoftKeyboardPlugin::OpenCount(), opens) << "one keyboard at a time";
    // The popup must be gone before the next mode opens its own, because the helpers find it by
    // name.
    popup->Exit();
    Settle();
  }
}

TEST_F(KeyboardPopup, SystemBackClosesTheKeyboardGameBackClosesThePopup) {
  Open(false);
  game_.RunFor(1.0);  // past the back key's pause after the entry was pushed
  Keys()->Type("x");
  // The first back press goes to the keyboard alone: the popup stays, and so does its one entry on
  // the back stack.
  game_.PressBack();
  game_.StepFixed();
  EXPECT_EQ(answers, std::vector<std::string>{"abcx"}) << "the dismissed keyboard hands its text over";
  EXPECT_TRUE(game_.Find("Popup_Keyboard"));
  EXPECT_EQ(back_->Count(), 1);

  // The second press needs the same pause. With the keyboard gone it closes the popup and removes
  // the entry, without another answer.
  game_.RunFor(1.0);
  game_.PressBack();
  Settle();
  EXPECT_FALSE(game_.Find("Popup_Keyboard"));
  EXPECT_EQ(answers.size(), 1u) << "closing calls nobody back";
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_EQ(Count(), 0);

  // Closed while the keyboard shows: it is hidden and nothing is handed over.
  Open(false);
  // Holds on to the keyboard so that its state can still be read after the popup has gone.
  auto keys = Keys();
  game_.RunFor(1.0);
  engine::FindObjectOfType<Popup_Keyboard>()->Exit();
  Settle();
  EXPECT_FALSE(keys->active());
  // Still the single "abcx" from the first popup.
  EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
