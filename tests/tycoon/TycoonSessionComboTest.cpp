// The combo over simulated time, fed through the score manager as deliveries come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/GameObject.h"
#include "shell/CircleProgressBar.h"
#include "engine/text/TextMesh.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/ComboEffect.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonTest.h"

namespace {

using Kit = test::TycoonSessionKit;

class TycoonSessionCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The goal of 1000 and the limit of 120 seconds are far beyond what the tests deliver and run,
    // so the stage cannot end in the middle of a combo.
    kit_.StageFile(12, 0, Kit::Stage().Chapter(1).EndType(0).Limit(120).GoalType(0).Goal(1000));
    kit_.Player(12);
    // A fatal failure in SetUp makes gtest skip the test body, so the accessors below are not used
    // on a session that never started.
    ASSERT_TRUE(kit_.Enter(12, 0));
    ASSERT_TRUE(kit_.Start());
  }
  TycoonCombo& combo() { return *kit_.combo(); }
  int MarksShown() {
    return static_cast<int>(std::count_if(combo().Go_ComboBarItems.begin(), combo().Go_ComboBarItems.end(),
                                          [](engine::GameObject* mark) { return mark->activeSelf(); }));
  }
  // The counts the combo pop-ups show now.
  std::vector<std::string> PopUpsShown() {
    std::vector<std::string> shown;
    for (const ComboEffect* popUp : kit_.session()->effectManager->comboEffectList)
      if (popUp->gameObject()->activeSelf()) shown.push_back(popUp->Text_Combo->text());
    return shown;
  }
  // Adds up the plays of the five sounds combo_0 to combo_4, whichever was heard.
  int ComboSounds() {
    std::size_t count = 0;
    for (int i = 0; i < 5; ++i)
      count += engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play,
                                                     "Sounds/comboSounds/combo_" + std::to_string(i));
    return static_cast<int>(count);
  }

  Kit kit_;
};

TEST_F(TycoonSessionCombo, FiveInARowPayComboGoldCompleteTheComboAndSetTheSkipFlag) {
  std::vector<int> golds;
  for (int i = 0; i < 5; ++i) {
    // Gold is taken as a difference per delivery: 20, 20, 25, 30 and 35 are the price of 20 plus
    // 0, 0, 5, 10 and 15, which add up to the 30 in gold_combo.
    const int before = kit_.score()->gold;
    kit_.Deliver(20);
    golds.push_back(kit_.score()->gold - before);
    // Each pop-up lasts about 1.2 s, so the one before is still rising.
    std::vector<std::string> popUps = PopUpsShown();
    EXPECT_NE(std::find(popUps.begin(), popUps.end(), std::to_string(i + 1)), popUps.end());
    EXPECT_EQ(popUps.size(), i == 0 ? 1u : 2u);
    // The fifth delivery completes the combo and clears the marks, so they are counted only for
    // the first four.
    if (i < 4) {
      EXPECT_EQ(MarksShown(), i + 1);
    }
    // One second keeps the combo within its 4 second countdown and leaves just the previous pop-up
    // on screen, hence two at each later delivery.
    kit_.Run(1);
  }
  EXPECT_EQ(golds, (std::vector<int>{20, 20, 25, 30, 35}));
  EXPECT_EQ(kit_.score()->gold_combo, 30);
  EXPECT_EQ(kit_.score()->five_combo_count, 1);
  EXPECT_EQ(ComboSounds(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play,
                                                    "Sounds/comboSounds/combo_" + std::to_string(i)),
              1u);
  EXPECT_EQ(combo().combo, 0);
  EXPECT_EQ(combo().spawnSkipCounter, 0);
  EXPECT_EQ(MarksShown(), 0);
  EXPECT_FLOAT_EQ(combo().PgBar->Value(), 0);
  EXPECT_TRUE(combo().IsNextAppearPetWasNoWait);

  const int before = kit_.score()->gold;
  kit_.Deliver(20);
  EXPECT_EQ(kit_.score()->gold - before, 20) << "a sixth item starts over";
}

TEST_F(TycoonSessionCombo, TheCountdownDropsTheComboButKeepsTheSkipCount) {
  for (int i = 0; i < 3; ++i) kit_.Deliver(20);
  // The bar runs from 1 to 0 in 4 seconds: after 3.9 it stands near 0.025 with the combo still at
  // 3, and the next 0.2 seconds take it past the end.
  kit_.Run(3.9);
  EXPECT_EQ(combo().combo, 3);
  EXPECT_NEAR(combo().PgBar->Value(), 1 - 3.9f / 4, 0.03f);
  kit_.Run(0.2);
  EXPECT_EQ(combo().combo, 0);
  EXPECT_EQ(combo().spawnSkipCounter, 3);
  EXPECT_EQ(MarksShown(), 0);
  EXPECT_FALSE(combo().IsNextAppearPetWasNoWait);
  // The skip count survived the countdown at 3, so these two bring it to 5 and set the flag while
  // the combo itself is only at 2.
  kit_.Deliver(20);
  kit_.Deliver(20);
  EXPECT_EQ(combo().combo, 2);
  EXPECT_TRUE(combo().IsNextAppearPetWasNoWait) << "the fifth accepted item since the last full combo";
  combo().IsNextAppearPetWasNoWait = false;
  // The third of these four takes the combo from 2 to a full 5, yet the flag stays down:
  // completing a combo does not set it by itself.
  for (int i = 0; i < 4; ++i) kit_.Deliver(20);
  EXPECT_FALSE(combo().IsNextAppearPetWasNoWait) << "only multiples of five set it";
}

TEST_F(TycoonSessionCombo, APauseHoldsTheCountdownWhereItStood) {
  kit_.Deliver(20);
  kit_.Deliver(20);
  kit_.Run(2);
  kit_.session()->Pause();
  // Ten seconds would use up the countdown twice over. Held at half, it has 2 seconds left after
  // resuming, so 1.9 keeps the combo and 0.2 more ends it.
  kit_.Run(10);
  EXPECT_EQ(combo().combo, 2);
  const float held = combo().PgBar->Value();
  EXPECT_NEAR(held, 0.5f, 0.03f);
  kit_.session()->Resume();
  kit_.Run(1.9);
  EXPECT_EQ(combo().combo, 2);
  kit_.Run(0.2);
  EXPECT_EQ(combo().combo, 0);
}

TEST_F(TycoonSessionCombo, ARefusedOrUnscoredDeliveryStillCounts) {
  // The third argument says whether the item was accepted. Without that the combo does not move,
  // while an accepted item worth 0 raises it and leaves the score alone.
  kit_.Deliver(20, true, false);
  EXPECT_EQ(combo().combo, 0) << "an item nobody took is no delivery";
  kit_.Deliver(0);
  EXPECT_EQ(combo().combo, 1);
  EXPECT_EQ(kit_.score()->score, 0);
}

TEST_F(TycoonSessionCombo, TheHarnessWithCombosOffKeepsItAtZero) {
  auto* object = engine::GameObject::Create("TycoonTest");
  auto* harness = object->AddComponent<TycoonTest>();
  harness->EnableCombo = false;
  for (int i = 0; i < 3; ++i) kit_.Deliver(20);
  EXPECT_EQ(combo().combo, 0);
  // The skip count runs apart from the combo: it reaches 3 although the combo stays at 0 and
  // brings neither gold nor sound.
  EXPECT_EQ(combo().spawnSkipCounter, 3);
  EXPECT_EQ(kit_.score()->gold_combo, 0);
  EXPECT_EQ(ComboSounds(), 0);
  object->SetActive(false);  // before its start would load a stage
}

}  // namespace
