#pragma once
// A fresh engine with the tycoon data state cleared and an empty resource root for fixture stage
// files and tables; no profile is loaded until a test asks for one.
#include <gtest/gtest.h>

#include <string>

#include "engine/CheckedPrefs.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameInformation.h"

namespace tycoon_test {

class TycoonDataTest : public ::testing::Test {
 protected:
  TycoonDataTest() : harness_(test::GameHarness::Options{false, 12345}) {
    engine::CheckedPrefs::ReloadSettings();
    Reset();
    harness_.ClearLogs();
  }
  ~TycoonDataTest() override { Reset(); }

  static void Reset() {
    UserManager::user.reset();
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    TycoonCV::TycoonInfoForServer.clear();
    TycoonGameInformation::IsUseBrokenImmunityItem = false;
    TycoonGameInformation::IsUseDoubleMoneyItem = false;
    TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  }

  // A new player with the given played stages (index, medals) and station records (type, level).
  User& Player(const std::vector<std::pair<int, int>>& stages = {{0, 0}},
               const std::vector<std::pair<TycoonObjectType, int>>& records = {}) {
    UserManager::Load();
    User& user = *UserManager::user;
    user.PlayedStageInfo.clear();
    for (const auto& [index, medals] : stages) user.PlayedStageInfo.emplace_back(index, medals);
    user.TycoonUpgradeInfo.clear();
    for (const auto& [type, level] : records) user.TycoonUpgradeInfo.emplace_back(TycoonCV::GetGameType(type), type, level);
    return user;
  }

  // A stage file by its name ("12-2").
  void WriteStage(const std::string& name, const std::string& text) const {
    root_.Write("TextAssets/TycoonGameData/" + name + ".txt", text);
  }
  // A stage file of the given chapter with the given tool digits; the other columns are fixed.
  void WriteStage(int stageIndex, int subIndex, int chapter, const std::string& digits,
                  const std::string& sequence = "0~1_0_0_20_0-1~3") const {
    const std::string stage = std::to_string(stageIndex + 1), sub = std::to_string(subIndex + 1);
    WriteStage(stage + "-" + sub, stage + "|" + sub + "|" + std::to_string(chapter) + "|0|60|0|100|0|" + sequence +
                                      "|0|0|0+" + digits);
  }
  void WriteTable(const std::string& name, const std::string& text) const {
    root_.Write("TextAssets/TycoonCVData/" + name + ".txt", text);
  }
  int CountLogs(std::string_view text) const {
    int count = 0;
    for (const auto& line : harness_.Logs()) count += line.text.find(text) != std::string::npos;
    return count;
  }

  test::GameHarness harness_;
  testing_support::TemporaryResourceRoot root_;
};

}  // namespace tycoon_test
