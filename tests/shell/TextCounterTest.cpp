/*
 * Drives the shell's text widgets (number counts, countdowns and fades) and judges them by the
 * string and alpha they leave on a TextMesh. The fixture puts a widget and a text on one object; a
 * test then calls the widget's start method, lets the harness run game time and reads the text
 * back. Checks made right after a start call, before the harness runs again, see what that call
 * itself wrote. One fixture serves five suites through aliases, so each suite keeps its own name
 * in the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "shell/FadeAndChangeText.h"
#include "shell/FadeUpText.h"
#include "shell/TextCounter.h"
#include "shell/TextMeshProEndTimer.h"
#include "shell/TextMeshProTimer.h"
#include "tests/support/GameHarness.h"

namespace {

class TextWidgetsTest : public ::testing::Test {
 protected:
  // The expected strings, such as "Ends in 3m", are those of language 1, so it is chosen before a
  // widget is made.
  void SetUp() override { engine::Prefs::SetInt("Language", 1); }

  // The text is added before the widget, so T already has a TextMesh beside it when it joins the
  // object. The "old" content lets a test tell an untouched text from a written one.
  template <typename T>
  T* Make() {
    auto* object = engine::GameObject::Create("Text");
    text_ = object->AddComponent<engine::TextMesh>("old");
    return object->AddComponent<T>();
  }
  std::string Shown() const { return text_->text(); }

  test::GameHarness game_;
  engine::TextMesh* text_ = nullptr;
};

using TextCounterTest = TextWidgetsTest;
using TextMeshProTimerTest = TextWidgetsTest;
using TextMeshProEndTimerTest = TextWidgetsTest;
using FadeUpTextTest = TextWidgetsTest;
using FadeAndChangeTextTest = TextWidgetsTest;

TEST_F(TextCounterTest, CountsUpGroupedAndEndsOnTheValue) {
  auto* counter = Make<TextCounter>();
  int callbacks = 0;
  counter->Counting(0.5f, 0, 1000, "", "", 0, [&] { ++callbacks; });
  EXPECT_EQ(Shown(), "0");
  std::vector<int> seen;
  // The loop stops at the callback because later frames would repeat 1000 and break the strict
  // rise checked below. The cap of 40 frames, 2 s for a 0.5 s count, ends the loop if no callback
  // comes.
  for (int frame = 0; frame < 40 && callbacks == 0; ++frame) {
    game_.Step(0.05f);
    std::string plain = Shown();
    // std::stoi stops at the first comma, so "1,000" would read as 1.
    std::erase(plain, ',');
    seen.push_back(std::stoi(plain));
  }
  EXPECT_EQ(Shown(), "1,000");
  EXPECT_EQ(callbacks, 1);
  ASSERT_GE(seen.size(), 5u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  // The middle sample must lie strictly between the ends, which a count that jumps straight to its
  // value would fail.
  EXPECT_GT(seen[seen.size() / 2], 0);
  EXPECT_LT(seen[seen.size() / 2], 1000);
}

TEST_F(TextCounterTest, UsesTheDeviceSeparatorAndUnits) {
  engine::Application::numberGroupSeparator = ".";
  auto* counter = Make<TextCounter>();
  // The first string goes behind the number and the second in front: "G" and "x" give
  // "x1.234.567G". SetText below shows the bare number, still grouped by the device's separator.
  counter->Counting(0.2f, 5, 1234567, "G", "x", 0, nullptr);
  game_.RunFor(0.5);
  EXPECT_EQ(Shown(), "x1.234.567G");
  counter->SetText(2500);
  EXPECT_EQ(Shown(), "2.500");
}

TEST_F(TextCounterTest, ShowsTheStartThroughTheDelay) {
  auto* counter = Make<TextCounter>();
  counter->Counting(0.5f, 100, 200, "", "", 1.0f, nullptr);
  // The delay comes on top of the duration: at 0.9 s the count still waits, and it is over at 1.0
  // + 0.5 = 1.5 s, before the second check at 1.7 s.
  game_.RunFor(0.9);
  EXPECT_EQ(Shown(), "100");
  game_.RunFor(0.8);
  EXPECT_EQ(Shown(), "200");
}

TEST_F(TextCounterTest, SetTextStopsACount) {
  auto* counter = Make<TextCounter>();
  int callbacks = 0;
  counter->Counting(1.0f, 0, 5000, "", "", 0, [&] { ++callbacks; });
  game_.RunFor(0.3);
  // Both SetText overloads, number and string, must cancel the running count. Otherwise its next
  // frame would overwrite the text, and its callback would come at 1 s.
  counter->SetText(42);
  game_.RunFor(2);
  EXPECT_EQ(Shown(), "42");
  EXPECT_EQ(callbacks, 0);
  counter->Counting(1.0f, 0, 5000, "", "", 0, nullptr);
  counter->SetText("MAX");
  game_.RunFor(2);
  EXPECT_EQ(Shown(), "MAX");
}

// Init writes the start value at once. "00:00" is reached after 3 s and stays up for a whole
// second, so the callback of Init(3) comes at 4 s.
TEST_F(TextMeshProTimerTest, ShowsEachSecondThenCallsBack) {
  auto* timer = Make<TextMeshProTimer>();
  int callbacks = 0;
  timer->Init(3, [&] { ++callbacks; });
  std::vector<std::string> shown = {Shown()};
  for (int second = 0; second < 3; ++second) {
    game_.RunFor(1.0);
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
  EXPECT_EQ(callbacks, 0);
  game_.RunFor(1.0);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TextMeshProTimerTest, ASecondInitReplacesTheFirst) {
  auto* timer = Make<TextMeshProTimer>();
  int first = 0, second = 0;
  timer->Init(2, [&] { ++first; });
  game_.RunFor(1.0);
  timer->Init(10, [&] { ++second; });
  EXPECT_EQ(Shown(), "00:10");
  // The first timer would have called back 3 s after its Init, which is 2 s into this run. The
  // second is due 10 + 1 = 11 s after its own Init, inside the 5 + 6.5 s run here.
  game_.RunFor(5.0);
  EXPECT_EQ(Shown(), "00:05");
  EXPECT_EQ(first, 0);
  game_.RunFor(6.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(TextMeshProTimerTest, NegativeStartCallsBackAtOnce) {
  auto* timer = Make<TextMeshProTimer>();
  int callbacks = 0;
  timer->Init(-5, [&] { ++callbacks; });
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TextMeshProEndTimerTest, CountsOnTheServerClock) {
  BackendManager* backend = BackendManager::FindOrCreate();
  // The gap is device time minus server time. The end lies 3800 s ahead of the device but 200 s
  // ahead of the server, and 200 / 60 = 3.3 shows as "3m".
  backend->TimeGap = -3600;  // the server is an hour ahead of the device
  auto* timer = Make<TextMeshProEndTimer>();
  int callbacks = 0;
  const engine::DateTime end = engine::DeviceClock::Now().AddSeconds(3600 + 200);
  timer->Init(end, [&] { ++callbacks; });
  EXPECT_EQ(Shown(), "Ends in 3m");
  // The device clock stands still in tests; move it with the game.
  for (int second = 0; second < 160; ++second) {
    engine::DeviceClock::Advance(1);
    game_.RunFor(1);
  }
  EXPECT_EQ(Shown(), "Ends in 40s");
  // 40 s are left; the two spare seconds leave room for the tick that notices the end.
  for (int second = 0; second < 42 && callbacks == 0; ++second) {
    engine::DeviceClock::Advance(1);
    game_.RunFor(1);
  }
  EXPECT_EQ(callbacks, 1);
  const std::string last = Shown();
  game_.RunFor(3);
  EXPECT_EQ(Shown(), last);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TextMeshProEndTimerTest, PastEndCallsBackAndLeavesTheText) {
  auto* timer = Make<TextMeshProEndTimer>();
  int first = 0, second = 0;
  // 100 / 60 = 1.7 minutes rounds to the "2m" expected below.
  timer->Init(engine::DeviceClock::Now().AddSeconds(100), [&] { ++first; });
  timer->Init(engine::DeviceClock::Now().AddSeconds(-1), [&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Shown(), "Ends in 2m");  // what the first countdown wrote
  game_.RunFor(120);
  EXPECT_EQ(first, 0);
}

TEST_F(FadeUpTextTest, FadesInHoldsFadesOutAndIsGone) {
  auto* effect = engine::Resources::Instantiate<FadeUpText>(FadeUpText::TemplatePath);
  ASSERT_NE(effect, nullptr);
  // The effect destroys itself, so its end is read through a Ref, which turns false; the raw
  // effect and text pointers must not be used after that.
  engine::Ref<FadeUpText> ref(effect);
  engine::TextMesh* text = effect->Text;
  effect->Initialize("Saved", 2.0f, {100, 50, 0}, 50, engine::Color::White(), 1.0f);
  EXPECT_EQ(effect->transform()->position().z, -990);
  EXPECT_EQ(text->alpha(), 0);
  // In a life of 2 s the fade in takes about 0.5 s, so alpha is near one half here. It holds at 1
  // through 1.25 s, is below one half at 1.75 s, and the effect is gone by 2.05 s.
  game_.RunFor(0.25);
  EXPECT_NEAR(text->alpha(), 0.5f, 0.1f);
  game_.RunFor(0.5);
  EXPECT_EQ(text->alpha(), 1);
  const float y = effect->transform()->position().y;
  EXPECT_GT(y, 50);
  game_.RunFor(0.5);
  EXPECT_EQ(text->alpha(), 1);
  EXPECT_LT(effect->transform()->position().y - y, y - 50);  // the rise slows
  game_.RunFor(0.5);
  EXPECT_LT(text->alpha(), 0.5f);
  game_.RunFor(0.3);
  EXPECT_FALSE(ref);
  EXPECT_NE(engine::Resources::Instantiate<FadeUpText>(FadeUpText::RavirTemplatePath), nullptr);
}

TEST_F(FadeAndChangeTextTest, OldFadesOutForFadeInThenNewFadesIn) {
  auto* fade = Make<FadeAndChangeText>();
  int callbacks = 0;
  // The old text fades for 0.4 s, hence alpha 0.5 at 0.2 s. The string changes while the text is
  // invisible: at 0.5 s it reads "new" with alpha 0. The callback waits beyond the full alpha seen
  // at 1.1 s and has come by 1.4 s.
  fade->Initialize("new", 0.4f, 0.5f, 0.2f, 0.3f, [&] { ++callbacks; });
  game_.RunFor(0.2);
  EXPECT_EQ(Shown(), "old");
  EXPECT_NEAR(text_->alpha(), 0.5f, 0.1f);
  game_.RunFor(0.3);
  EXPECT_EQ(Shown(), "new");
  EXPECT_EQ(text_->alpha(), 0);
  game_.RunFor(0.6);
  EXPECT_EQ(text_->alpha(), 1);
  EXPECT_EQ(callbacks, 0);
  game_.RunFor(0.3);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
