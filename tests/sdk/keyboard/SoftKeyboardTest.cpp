// The soft-keyboard stand-in: installed by the start-up with its options, typing, done, and the
// system's back key closing only the keyboard.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/ResolutionController.h"
#include "tests/support/GameHarness.h"

namespace {

using sdk::SoftKeyboard;
using sdk::SoftKeyboardPlugin;

// Adding the ResolutionController component is all it takes to install the plugin. No keyboard is
// opened here, so the options read back are the ones passed at installation.
TEST(SoftKeyboard, TheStartUpInstallsItHiddenLineNoSuggestionsNotFullScreenPanned) {
  test::GameHarness game;
  // Checked before the component exists: if the harness installed the plugin itself, the later
  // check would prove nothing about ResolutionController.
  EXPECT_FALSE(SoftKeyboardPlugin::IsInstalled());
  engine::GameObject::Create("ResolutionController")->AddComponent<ResolutionController>();
  ASSERT_TRUE(SoftKeyboardPlugin::IsInstalled());
  const auto& options = SoftKeyboardPlugin::InstalledOptions();
  EXPECT_TRUE(options.hideInput);
  EXPECT_FALSE(options.suggestions);
  EXPECT_FALSE(options.fullScreen);
  EXPECT_TRUE(options.pan);
}

TEST(SoftKeyboard, TypingDoneDismissAndHiding) {
  test::GameHarness game;
  auto first = SoftKeyboardPlugin::Open("a", {});
  EXPECT_EQ(SoftKeyboardPlugin::Current(), first);
  first->Type("b\nc");  // single line: no line breaks
  EXPECT_EQ(first->text(), "abc");
  // This character takes three bytes in UTF-8, so an erase of one byte would leave two stray ones
  // after "abc" and fail the comparison below.
  first->Type("한");
  first->Erase();  // a whole character, not one byte of it
  EXPECT_EQ(first->text(), "abc");
  first->Done();
  EXPECT_FALSE(first->active());
  EXPECT_EQ(first->status(), SoftKeyboard::Status::Done);
  first->Type("x");
  EXPECT_EQ(first->text(), "abc") << "a closed keyboard takes no more text";

  auto second = SoftKeyboardPlugin::Open("q", {});
  auto third = SoftKeyboardPlugin::Open("r", {});
  EXPECT_FALSE(second->active()) << "a newer keyboard hides the older one";
  // Back reaches the third keyboard, the only one still showing. It ends as Canceled, not Done,
  // and keeps its text.
  EXPECT_TRUE(SoftKeyboardPlugin::PressSystemBack());
  EXPECT_EQ(third->status(), SoftKeyboard::Status::Canceled);
  EXPECT_EQ(third->text(), "r");
  EXPECT_FALSE(SoftKeyboardPlugin::PressSystemBack()) << "with none showing the key goes on to the game";

  auto fourth = SoftKeyboardPlugin::Open("", {});
  fourth->SetActive(true);
  fourth->SetActive(false);
  EXPECT_FALSE(fourth->active());

  // The next Open uses up this outcome. It still returns an object, which is dereferenced at once,
  // but the keyboard never becomes active.
  SoftKeyboardPlugin::Script().Push("open", sdk::ScriptedOutcome::Never());
  EXPECT_FALSE(SoftKeyboardPlugin::Open("", {})->active());
}

}  // namespace
