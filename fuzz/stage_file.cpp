// Stage files: the level design and tool part of a shipped stage, its compact game sequence and the
// JSON form the server keeps it in. Any text reads as a stage or as none, a station's expected level
// is one digit, every sequence entry reads as a customer or a pause, and a sequence reads as the same
// entries after the trip through JSON.
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"

using Loader = TycoonStageDataLoader;

namespace {

// What the game reads of a sequence: its entries, each a customer or a pause.
std::vector<TycoonData> Entries(std::string_view sequence) {
  std::vector<std::string> texts;
  Loader::LoadTycoonData(sequence, texts);
  std::vector<TycoonData> entries;
  for (const std::string& text : texts) entries.push_back(Loader::ConvertToTycoonData(text));
  return entries;
}

void ReadSequence(std::string_view sequence) {
  const std::vector<TycoonData> entries = Entries(sequence);
  for (int chapter = 0; chapter <= 6; ++chapter)
    (void)Loader::IsValidClearScore(static_cast<TycoonGameType>(chapter), sequence, 100);

  const std::string json = Loader::ConvertToJsonData(sequence);
  const std::string simple = Loader::ConvertToSimpleData(json);
  // An entry that does not read is the same 0 s pause both ways.
  if (Entries(simple) != entries) fuzz::CheckSame(sequence, simple, "a sequence reads the same after its JSON form");
  // The server's copy may be anything.
  (void)Loader::ConvertToSimpleData(sequence);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The orders' values come from the shipped balance tables, read before the private folder stands in.
  static const bool tables = [] {
    for (int type = 0; type < 5; ++type) (void)TycoonCVDataLoader::GetTycoonObjectList(TycoonCVDataLoader::DataType(type));
    return true;
  }();
  (void)tables;
  static const testing_support::TemporaryResourceRoot folder;
  const std::string_view input = fuzz::Bytes(data, size);
  folder.Write("TextAssets/TycoonGameData/1-1.txt", input);

  fuzz::ResetWorld();
  UserManager::Load();
  const auto design = Loader::LoadData(0, 0);
  const auto tool = Loader::LoadToolData(0, 0);
  const auto full = Loader::LoadFullData(0, 0);
  if (design || tool) fuzz::Check(full.has_value(), "a stage with either part has full data");
  for (int station = 0; station < 100; ++station) {
    const int level = Loader::GetToolUpgradeLevel(static_cast<TycoonObjectType>(station), 0, 0);
    fuzz::Check(level >= 0 && level <= 9, "a station's expected level is one digit");
  }
  (void)Loader::CheckUpgradeAlertType(0);
  Loader::CheckUpgradeObjectType(0, [](TycoonObjectType, UpgradeRecommandMode) {});
  (void)tool;
  if (design && design->size() > 8) ReadSequence((*design)[8]);
  ReadSequence(input);
  UserManager::user.reset();
  return 0;
}
