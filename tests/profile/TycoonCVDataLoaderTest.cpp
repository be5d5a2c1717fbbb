/*
 * Writes small text tables into a temporary resource root and checks how they come back through
 * the TycoonCV lookups. A table has to be written before its first lookup, because the parsed rows
 * are cached.
 */
#include <gtest/gtest.h>

#include "tests/profile/HubFixture.h"
#include "tests/support/TemporaryResourceRoot.h"

namespace profile_test {
namespace {

class TycoonCVDataLoaderTest : public HubTest {
 protected:
  void WriteTable(const std::string& name, const std::string& text) {
    root_.Write("TextAssets/TycoonCVData/" + name + ".txt", text);
  }

  testing_support::TemporaryResourceRoot root_;
};

TEST_F(TycoonCVDataLoaderTest, ReadsTablesOnceAndSkipsLinesItCannotRead) {
  // A row needs a known name and five values; both line endings are accepted. The lookup returns
  // the value minus one, so index 1 of REPAIR_wood reads 3 and answers 2. An index past the row
  // gives -1, the same answer as a value of 0.
  WriteTable("OpenLevel", "REPAIR_wood,1,3,x,7,9\r\nnot_a_station,1,2,3,4,5\nCOOK_oven,8,9\n\nCOOK_water,5,6,7,8,9");
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 1), 2);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 2), -1);  // "x" reads 0
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 4), 8);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 5), -1);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::COOK_oven, 0), -1);  // too few fields
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::COOK_water, 4), 8);
  EXPECT_EQ(TycoonCVDataLoader::GetTycoonObjectList(TycoonCVDataLoader::DataType::OpenLevel).size(), 2u);

  // The cache answers from then on.
  WriteTable("OpenLevel", "REPAIR_wood,9,9,9,9,9");
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 1), 2);
  // A missing table is an empty one.
  EXPECT_EQ(TycoonCV::TycoonUpgradePrice(TycoonObjectType::REPAIR_wood, 0), 0);
}

TEST_F(TycoonCVDataLoaderTest, OpenLevelsBelowZeroOpenAtTheStart) {
  // Subtracting one from the smallest int would overflow, so values of zero or less must give -1
  // without that subtraction. The largest int still loses one as usual.
  WriteTable("OpenLevel", "REPAIR_wood,-2147483648,-5,0,1,2147483647");
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 0), -1);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 1), -1);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 2), -1);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 3), 0);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType::REPAIR_wood, 4), 2147483646);
}

}  // namespace
}  // namespace profile_test
