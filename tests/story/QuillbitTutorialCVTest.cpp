// The compiled tutorial table: step counts, the one-off steps and the waits read from the tycoon data.
#include <gtest/gtest.h>

#include "story/QuillbitTutorialCV.h"
#include "tests/profile/ProfileFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"

namespace {

using Step = QuillbitTutorialSceneInformation;

// The instant booster flag is static and outlives a test. The destructor puts it back even when an
// assertion ends the test early, so later tests read the real station waits.
class QuillbitTutorialCVTest : public profile_test::ProfileTest {
 protected:
  ~QuillbitTutorialCVTest() override { TycoonGameInformation::IsUseImmediatelyCreateItem = false; }
};

// The position in the list is the tutorial number, so an entry inserted in the middle shifts every
// later one. Tutorials 14, 31 and 49 have no steps.
TEST_F(QuillbitTutorialCVTest, EveryTutorialHasItsStepsNumberedFromZero) {
  // Steps per tutorial 0 to 74.
  const std::vector<int> counts = {1, 1, 2, 3, 1, 1, 2, 1, 5, 1, 2, 2, 1, 1, 0, 2, 2, 1, 1, 1, 3, 1, 1, 1, 1,
                                   1, 1, 1, 1, 1, 2, 0, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 9, 1, 2, 0,
                                   1, 4, 4, 1, 3, 3, 2, 1, 2, 1, 4, 2, 2, 1, 2, 1, 2, 3, 3, 3, 1, 5, 1, 1, 1};
  ASSERT_EQ(counts.size(), 75u);
  int doubleTouches = 0;
  for (int tutorial = 0; tutorial < 75; ++tutorial) {
    const auto steps = QuillbitTutorialCV::GetSceneInformation(tutorial);
    ASSERT_EQ(static_cast<int>(steps.size()), counts[static_cast<std::size_t>(tutorial)]) << tutorial;
    int number = 0;
    // The map yields its keys in ascending order, so comparing them with a running number finds a
    // gap as well as a wrong start: keys 0, 2 would fail at the second step.
    for (const auto& [key, step] : steps) {
      EXPECT_EQ(key, number++) << tutorial;
      EXPECT_GE(step.TalkboxPosition, 0);
      EXPECT_LE(step.TalkboxPosition, 9);
      if (step.IsUseBigButtonTrigger) {
        EXPECT_TRUE(step.IsUseBigButton) << tutorial;
      }
      doubleTouches += step.IsDoubleTouch ? 1 : 0;
    }
  }
  // The sum counts double-touch steps over the whole table; together with the next line it pins
  // the single one to tutorial 6, step 1.
  EXPECT_EQ(doubleTouches, 1);
  EXPECT_TRUE(QuillbitTutorialCV::GetSceneInformation(6).at(1).IsDoubleTouch);
  // Numbers on either side of the table give an empty map, so a caller can loop over the result
  // without checking the range first.
  EXPECT_TRUE(QuillbitTutorialCV::GetSceneInformation(-1).empty());
  EXPECT_TRUE(QuillbitTutorialCV::GetSceneInformation(75).empty());
}

TEST_F(QuillbitTutorialCVTest, StepsReadAsTheTableWritesThem) {
  const auto note = QuillbitTutorialCV::GetSceneInformation(46);
  EXPECT_EQ(note.at(0), (Step{3, true, false, false, 0, false}));
  EXPECT_EQ(note.at(1), (Step{2, true, true, false, 0, false}));
  EXPECT_EQ(note.at(6), (Step{0, true, true, false, 1, false}));
  EXPECT_EQ(note.at(7), (Step{1, false, false, false, 0, false}));
  EXPECT_EQ(note.at(8), (Step{3, true, true, false, 0, false}));
  EXPECT_EQ(QuillbitTutorialCV::GetSceneInformation(13).at(0), (Step{2, true, true, true, 0, false}));
  EXPECT_EQ(QuillbitTutorialCV::GetSceneInformation(8).at(1), (Step{3, false, false, true, 0, false}));
  for (int tutorial : {51, 60})
    for (int step : {1, 3}) EXPECT_EQ(QuillbitTutorialCV::GetSceneInformation(tutorial).at(step).ForceWaitTime, 2.0f);
  // Each call builds a map of its own.
  auto first = QuillbitTutorialCV::GetSceneInformation(0);
  // The change goes into the caller's copy. If the table handed out shared steps, the 9 would show
  // up in the next read in place of 3.
  first.at(0).TalkboxPosition = 9;
  EXPECT_EQ(QuillbitTutorialCV::GetSceneInformation(0).at(0).TalkboxPosition, 3);
}

// The two station waits are the creation time from the tycoon data plus 0.4 seconds. With the
// booster on, the creation time drops out and 0.4 remains, while step 2 of tutorial 71 loses its 4
// second wait entirely.
TEST_F(QuillbitTutorialCVTest, StationWaitsFollowTheTycoonDataAndTheInstantBooster) {
  NewPlayer();
  const float water = TycoonCV::ObjectCreateTime(TycoonObjectType::PLANT_water_creator, -1);
  const float drink = TycoonCV::ObjectCreateTime(TycoonObjectType::SEAFOOD_drinkCreator, -1);
  // With a creation time of zero, the waits with and without the booster would both be 0.4 and the
  // comparison would prove nothing.
  EXPECT_GT(water, 0.0f);
  EXPECT_FLOAT_EQ(QuillbitTutorialCV::GetSceneInformation(54).at(1).ForceWaitTime, water + 0.4f);
  EXPECT_FLOAT_EQ(QuillbitTutorialCV::GetSceneInformation(67).at(1).ForceWaitTime, drink + 0.4f);
  EXPECT_FLOAT_EQ(QuillbitTutorialCV::GetSceneInformation(71).at(2).ForceWaitTime, 4.0f);

  TycoonGameInformation::IsUseImmediatelyCreateItem = true;
  EXPECT_FLOAT_EQ(QuillbitTutorialCV::GetSceneInformation(54).at(1).ForceWaitTime, 0.4f);
  EXPECT_FLOAT_EQ(QuillbitTutorialCV::GetSceneInformation(67).at(1).ForceWaitTime, 0.4f);
  EXPECT_EQ(QuillbitTutorialCV::GetSceneInformation(71).at(2), (Step{0, true, false, false, 0, false}));
}

}  // namespace
