#pragma once
// The profile fixture plus the hub's own process state cleared, and fixture stage files on demand.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "shell/StaticSetting.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace profile_test {

// Stage files under a temporary resource root: each written stage has sub-stages A, B and C, and
// sub-stage C of every fifth stage is a key stage.
class FixtureStages {
 public:
  static std::string FileOf(int index, int subIndex) {
    return "TextAssets/TycoonGameData/" + std::to_string(index + 1) + "-" + std::to_string(subIndex + 1) + ".txt";
  }
  // A stage file of the cooking chapter with the given tool digits.
  void WriteStage(int index, int subIndex, const std::string& digits = "000000000000000") const {
    const bool key = subIndex == 2 && index % 5 == 0;
    root_.Write(FileOf(index, subIndex), std::to_string(index + 1) + "|" + std::to_string(subIndex + 1) +
                                              "|1|0|60|0|100|0|0~1_0_0_20_0|0|0|" + (key ? "1" : "0") + "+" +
                                              digits);
  }
  // Every sub-stage of stages first to last for which keep(index) holds.
  template <typename Keep>
  void WriteStages(int first, int last, Keep keep) const {
    for (int index = first; index <= last; ++index)
      if (keep(index))
        for (int sub = 0; sub < 3; ++sub) WriteStage(index, sub);
  }
  void WriteStages(int first, int last) const {
    WriteStages(first, last, [](int) { return true; });
  }

 private:
  testing_support::TemporaryResourceRoot root_;
};

class HubTest : public ProfileTest {
 protected:
  HubTest() { Reset(); }
  ~HubTest() override { Reset(); }

  static void Reset() {
    UserManager::sectionInformations.clear();
    UserManager::bannerQueue.clear();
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
