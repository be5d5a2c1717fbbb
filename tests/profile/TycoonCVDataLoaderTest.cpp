#include <gtest/gtest.h>

#include <fstream>

#include "engine/Resources.h"
#include "tests/profile/HubFixture.h"
#include "tests/support/TempFolder.h"

namespace profile_test {
namespace {

class TycoonCVDataLoaderTest : public HubTest {
 protected:
  TycoonCVDataLoaderTest() : savedRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(folder_.Path()); }
  ~TycoonCVDataLoaderTest() override { engine::Resources::SetRoot(savedRoot_); }

  void WriteTable(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder_.Path() / "TextAssets/TycoonCVData");
    std::ofstream(folder_.Path() / "TextAssets/TycoonCVData" / (name + ".txt"), std::ios::binary) << text;
  }

  testing_support::TempFolder folder_;
  std::filesystem::path savedRoot_;
};

TEST_F(TycoonCVDataLoaderTest, ReadsTablesOnceAndSkipsLinesItCannotRead) {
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

}  // namespace
}  // namespace profile_test
