/*
 * Checks the shared Random source and the separately seeded SeededRandom: the bounds of their
 * ranges, repeatability from a seed, and scripted draws that stand in for generated ones. Random
 * is one source used through static calls, so its seed and scripted queues carry over from one
 * caller to the next until they are reset. Each generated draw moves the source on, which is why a
 * test that compares sequences must reseed and then draw in the same order. A SeededRandom object
 * runs apart from that source.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "engine/SeededRandom.h"

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  // Resets afterwards too, so scripted draws left unread by a failed ASSERT do not reach a later
  // test outside this fixture.
  void TearDown() override { Random::ResetForTests(); }
};

TEST_F(RandomTest, IntRangeExcludesMaxAndReachesEveryOtherValue) {
  struct Case {
    int min, max;
  };
  // The size of the set proves the coverage: {-3, 3} must yield the six values -3 to 2, and {5, 6}
  // only 5. With 2000 draws, missing one of six values by chance is out of the question.
  for (const Case c : std::vector<Case>{{0, 2}, {0, 6}, {-3, 3}, {5, 6}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
  // An empty or reversed range gives min.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(7, 3), 7);
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) {
    // The distance between these ends is 2^32 - 1, which a signed 32-bit int cannot hold.
    const int value = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(value, INT32_MAX);
  }
}

TEST_F(RandomTest, FloatRangeStaysInsideBothEnds) {
  // Each starts at the opposite end of the unit range, so the first draws replace them.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(0.97f, 0.99f);
    ASSERT_GE(v, 0.97f);
    ASSERT_LE(v, 0.99f);
    const float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    lowest = std::min(lowest, unit);
    highest = std::max(highest, unit);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  // Reversed float ends still give a value between the two, unlike the int overload, which gives
  // its first argument.
  const float reversed = Random::Range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST_F(RandomTest, SameSeedSameSequence) {
  // Mixes all three kinds of draw, so equal results mean that ints, floats and letters all follow
  // the seed.
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(-1.0f, 1.0f));
      values.push_back(Random::RandomLetter());
    }
    return values;
  };
  Random::Seed(99);
  const auto first = draw();
  Random::Seed(99);
  EXPECT_EQ(draw(), first);
  Random::Seed(100);
  EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstAndLeaveTheGeneratorAlone) {
  Random::ResetForTests(7);
  // The first value generated from seed 7. If scripted draws used up generator steps, the later
  // comparison with it would meet a different value.
  const int unscripted = Random::Range(0, 1000);
  Random::ResetForTests(7);
  Random::ScriptInts({3, 99, -5});
  Random::ScriptFloats({0.25f, 7.0f});
  EXPECT_EQ(Random::Range(0, 10), 3);
  EXPECT_EQ(Random::Range(0, 10), 9);   // clamped below max
  EXPECT_EQ(Random::Range(0, 10), 0);   // clamped to min
  EXPECT_EQ(Random::Value(), 0.25f);
  EXPECT_EQ(Random::Range(1.0f, 2.0f), 2.0f);  // clamped, max included
  EXPECT_EQ(Random::Range(0, 1000), unscripted);

  // A letter takes two ints, first the case and then the index: 1, 4 is upper case and the fifth
  // letter, 0, 25 is lower case and the last.
  Random::ScriptInts({1, 4, 0, 25});
  EXPECT_EQ(Random::RandomLetter(), 'E');
  EXPECT_EQ(Random::RandomLetter(), 'z');

  // A reset drops what a test left scripted.
  Random::ScriptInts({999});
  // 999 lies inside the range drawn next, so a queue that outlived the reset would return it
  // unclamped.
  Random::ResetForTests(7);
  EXPECT_EQ(Random::Range(0, 1000), unscripted);
}

TEST_F(RandomTest, LettersCoverBothCasesEvenly) {
  int upper = 0, lower = 0;
  std::set<char> seen;
  for (int i = 0; i < 4000; ++i) {
    const char c = Random::RandomLetter();
    ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << int(c);
    (c >= 'a' ? lower : upper)++;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 52u);
  // An even split of 4000 has a standard deviation of about 32, so 200 leaves room for more than
  // six of them.
  EXPECT_NEAR(upper, 2000, 200);
  EXPECT_NEAR(lower, 2000, 200);
}

TEST(SeededRandomTest, ShuffleIsAPermutationFixedBySeedAndIndependentOfTheSharedSource) {
  std::vector<int> base(20);
  std::iota(base.begin(), base.end(), 0);
  auto shuffled = [&](std::uint32_t seed) {
    // Works on a copy, so base keeps its order 0 to 19 for the comparisons below.
    std::vector<int> items = base;
    SeededRandom(seed).Shuffle(items);
    return items;
  };
  Random::ResetForTests(1);
  const auto first = shuffled(42);
  Random::Range(0, 10);  // the shared source does not take part
  EXPECT_EQ(shuffled(42), first);
  EXPECT_NE(shuffled(43), first);
  EXPECT_NE(first, base);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), base.begin()));

  SeededRandom a(5), b(5);
  for (int i = 0; i < 100; ++i) {
    const int value = a.Range(2, 5);
    ASSERT_EQ(value, b.Range(2, 5));
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 5);
  }
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace engine
