/*
 * Checks how an input field stores, cuts and delivers text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(InputField, EndOfEditingDeliversTheTypedTextCutToTheLimit) {
  test::GameHarness game({.registerScenes = false});
  auto* field = engine::GameObject::Create("Input")->AddComponent<engine::ui::InputField>();
  std::vector<std::string> delivered;
  field->onEndEdit.Add([&](const std::string& text) { delivered.push_back(text); });

  field->SetText("draft");
  EXPECT_TRUE(delivered.empty()) << "setting the text is not an edit";
  // A new limit also cuts the text already in the field.
  field->SetCharacterLimit(4);
  EXPECT_EQ(field->text(), "draf");

  // A character outside the basic plane counts two and is never split.
  field->EndEdit("ab\xF0\x9F\x98\x80z");
  EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80");
  // 3 + 2 = 5 is over the limit, and half a character may not stay, so the text ends at three.
  field->EndEdit("abc\xF0\x9F\x98\x80");
  EXPECT_EQ(field->text(), "abc");
  // A syllable takes three bytes but counts as one.
  field->EndEdit("\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94");  // five Hangul syllables
  EXPECT_EQ(field->text(), "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8");
  EXPECT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[0], "ab\xF0\x9F\x98\x80");

  field->SetInteractable(false);
  // A field that is not interactable delivers nothing.
  field->EndEdit("ignored");
  EXPECT_EQ(delivered.size(), 3u);
}

}  // namespace
