#pragma once
// Pets on top of the profile fixture: a new player loaded, quest rows on a private resource root when
// a test writes some, and a small floor (10 by 10 nodes, one world unit each, centred on the origin)
// with one obstacle, one place that is never a destination and one rug.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "house/HouseLayout.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TempFolder.h"

namespace pets_test {

using engine::Json;

class PetTest : public profile_test::ProfileTest {
 protected:
  ~PetTest() override {
    PetManager::Pets.clear();
    engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
  }
  static void SetOnline(bool online) {
    engine::Application::internetReachability = online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : engine::NetworkReachability::NotReachable;
  }
  // Quest `index` (0-based) whose clearing promises pet `kind` (-1 none), on a private resource root
  // that keeps the shipped language files.
  void QuestPromisingPet(int index, int kind) {
    const auto root = quests_.Path();
    if (engine::Resources::Root() != root) {
      std::filesystem::create_directories(root / "TextAssets/QuestData");
      std::filesystem::copy(std::filesystem::path(QUILLBIT_RESOURCES_DIR) / "TextAssets/Languages",
                            root / "TextAssets/Languages", std::filesystem::copy_options::recursive);
      engine::Resources::SetRoot(root);
    }
    std::ofstream out(root / "TextAssets/QuestData" / std::to_string(index + 1));
    out << "Title|" << index + 1 << "|1|icon|-1|-1|-1|-1|" << kind << "|0|script\n";
  }

  testing_support::TempFolder quests_;
};

// The small floor: the obstacle covers nodes (4..5, 4..5), (8, 1) is never a destination, the rug
// (penalty 5) covers (0..2, 7..9).
inline Json SmallFloorLayout() {
  return Json::parse(R"({"floor": {
    "gridWorldSize": [10, 10], "nodeRadius": 0.5, "obstacleProximityPenalty": 10,
    "ground": {"layer": "Ground", "penalty": 0},
    "obstacles": {"layer": "Obstacle", "nodes": [[4, 4, 5, 5]]},
    "notDestinations": {"layer": "NotDestination", "nodes": [[8, 1, 8, 1]]},
    "penaltyRegions": [{"layer": "Rug", "penalty": 5, "nodes": [[0, 7, 2, 9]]}]}})");
}

inline Grid* BuildSmallFloor() { return HouseLayout::BuildFloor(SmallFloorLayout())->GetComponent<Grid>(); }

// The world centre of node (x, y) of a grid of that size centred on the origin.
inline engine::Vec3 Centre(int x, int y, int size = 10) {
  return {static_cast<float>(x) - size / 2.0f + 0.5f, 0, static_cast<float>(y) - size / 2.0f + 0.5f};
}

}  // namespace pets_test
