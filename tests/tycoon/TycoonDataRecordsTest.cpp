/*
 * Checks two small records of the tycoon game: a sequence entry read from six texts, and a
 * finished item that is thrown away by touching it twice. The first test is a table of text rows
 * and the entry each should give. The second builds items directly and lets simulated time pass
 * between two touches to test the time limit from both sides.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/tycoon/TycoonDataFixture.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonData.h"

namespace tycoon_test {
namespace {

TEST(TycoonDataRecordsTest, SequenceEntryFromItsTexts) {
  struct Case {
    std::vector<std::string_view> texts;
    TycoonData expected;
  };
  // Takes its arguments in the order of the six texts: type, three items, wait, flag.
  auto data = [](int type, int i0, int i1, int i2, int wait, bool infinite) {
    TycoonData d;
    d.type = type, d.item0 = i0, d.item1 = i1, d.item2 = i2, d.waitTime = wait, d.isInfinityWait = infinite;
    return d;
  };
  const Case cases[] = {
      {{"1", "", "", "", "5", ""}, data(1, -1, -1, -1, 5, false)},   // a pause of 5 s
      {{"0", "3", "", "", "20", "1"}, data(0, 3, -1, -1, 20, true)},  // never leaves
      {{"0", "2", "", "0", "15", ""}, data(0, 2, -1, 0, 15, false)},  // "0" stays 0, "" is -1
      {{"0", "1", "2", "3", "9", "2"}, data(0, 1, 2, 3, 9, true)},    // any non-zero flag
      {{"0", "1", "2", "3", "9", "0"}, data(0, 1, 2, 3, 9, false)},
      {{"1"}, data(1, -1, -1, -1, -1, false)},                        // absent texts
      {{"0", "x", "4", "", "", "y"}, data(0, -1, 4, -1, -1, false)},  // texts that are no number
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> t = c.texts;
    // A short row is padded with empty views, so {"1"} reaches the constructor as "1" and five
    // empty texts and takes the same path as a row written out with "".
    t.resize(6);
    EXPECT_EQ(TycoonData(t[0], t[1], t[2], t[3], t[4], t[5]), c.expected) << c.texts[0] << " " << c.texts.size();
  }
}

class CompleteItemInfoTest : public TycoonDataTest {};

TEST_F(CompleteItemInfoTest, SecondTouchWithinHalfASecondThrowsAway) {
  auto* object = engine::GameObject::Create("Item");
  TycoonCompleteItemInfo info(TycoonCompleteItemType::Paint, "2|0|0|0|0", object);
  EXPECT_FALSE(info.IsDropReady);
  EXPECT_FALSE(info.ValidDrop());  // arms
  // 0.125 is exact in binary, so four steps add up to exactly 0.5 and the test sits right on the
  // limit.
  harness_.RunFor(0.5, 0.125f);
  EXPECT_TRUE(info.ValidDrop());  // 0.5 s counts
  EXPECT_TRUE(info.ValidDrop());  // and leaves the gesture armed
  EXPECT_EQ(info.Go_Target.get(), object);

  TycoonCompleteItemInfo late(TycoonCompleteItemType::Rope_chapter1, "-1|0|0|0|1", object);
  EXPECT_FALSE(late.ValidDrop());
  harness_.RunFor(0.625, 0.125f);
  EXPECT_FALSE(late.ValidDrop());  // too late: armed anew
  // Counted from the first touch this would be 0.875 s, so success here shows that the late touch
  // restarted the time.
  harness_.RunFor(0.25, 0.125f);
  EXPECT_TRUE(late.ValidDrop());
}

}  // namespace
}  // namespace tycoon_test
