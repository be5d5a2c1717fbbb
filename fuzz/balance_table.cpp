// The five station balance tables: any text reads as a table of known stations, each line giving
// the values the station's upgrade levels read.
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"

using DataType = TycoonCVDataLoader::DataType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  // The same text as each of the five tables, so a shipped table seeds them all.
  const std::string_view input = fuzz::Bytes(data, size);
  for (int type = 0; type < 5; ++type)
    folder.Write("TextAssets/TycoonCVData/" + std::string(TycoonCVDataLoader::DataTypeName(DataType(type))) + ".txt",
                 input);

  fuzz::ResetWorld();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  std::size_t lines = 1;
  for (char c : input) lines += c == '\n' || c == '\r';
  for (int type = 0; type < 5; ++type) {
    const auto& table = TycoonCVDataLoader::GetTycoonObjectList(DataType(type));
    fuzz::Check(table.size() <= lines, "a table has at most a station a line");
    fuzz::Check(&TycoonCVDataLoader::GetTycoonObjectList(DataType(type)) == &table, "a table is read once");
  }

  // The questions the game asks of the tables, at every level and past them.
  for (const auto& [station, row] : TycoonCVDataLoader::GetTycoonObjectList(DataType::Price)) {
    for (int level = -1; level <= 5; ++level) {
      (void)row.GetValue(level);
      (void)TycoonCV::TycoonUpgradePrice(station, level);
      (void)TycoonCV::GetTycoonObjectOpenStage(station, level);
    }
    (void)TycoonCV::ObjectCreateAmount(station, 0);
    (void)TycoonCV::ObjectCreateTime(station, 4);
    (void)TycoonCV::ObjectRelayUpgradeCurrencyValue(station, 2);
  }
  return 0;
}
