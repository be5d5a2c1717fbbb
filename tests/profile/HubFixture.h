#pragma once
// The profile fixture plus the hub's own process state cleared, and a fixture stage source: every
// stage has sub-stages A, B and C, and sub-stage C of every fifth stage is a key stage.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "shell/StaticSetting.h"
#include "tests/profile/ProfileFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace profile_test {

inline std::optional<TycoonStageDataLoader::Row> FixtureStageRow(int index, int subIndex) {
  if (index >= TycoonCV::GetStageFullCount() || subIndex > 2) return std::nullopt;
  TycoonStageDataLoader::Row row(12, "0");
  row[11] = (subIndex == 2 && index % 5 == 0) ? "1" : "0";
  return row;
}

class HubTest : public ProfileTest {
 protected:
  HubTest() { Reset(); }
  ~HubTest() override { Reset(); }

  static void Reset() {
    UserManager::sectionInformations.clear();
    UserManager::bannerQueue.clear();
    TycoonStageDataLoader::RowSource = FixtureStageRow;
    TycoonStageDataLoader::ToolLevelSource = nullptr;
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    TycoonCV::TycoonInfoForServer.clear();
    StaticSetting::IsEnterBonusMode = false;
    StaticSetting::IsEnterLiveOpsToGame = false;
    StaticSetting::EnteredStageIndex = 0;
    StaticSetting::EnteredStageSubIndex = 0;
  }

  // A component on a new object of its own.
  template <typename T>
  static T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  // Played stages (index, medals) in list order.
  static void SetStages(const std::vector<std::pair<int, int>>& stages) {
    auto& list = UserManager::user->PlayedStageInfo;
    list.clear();
    for (const auto& [index, medals] : stages) list.emplace_back(index, medals);
  }

  static std::string Stored() { return engine::Prefs::GetString("User1"); }
};

}  // namespace profile_test
