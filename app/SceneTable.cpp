#include "app/SceneTable.h"

#include "engine/SceneManager.h"

namespace app {

void RegisterScenes() {
  struct Scene {
    int index;
    const char* name;
  };
  static const Scene kScenes[] = {
      {kLogoScene, "Logo"},
      {kCartoonScene, "Cartoon"},
      {kLoadingScene, "Loading"},
      {kHouseScene, "House"},
      {kFixGameScene, "FixGame"},
      {kCookGameScene, "CookGame"},
      {kPlantsGameScene, "PlantsGame"},
      {kCheatScene, "Cheat"},
      {kLiveOpsScene, "LiveOps"},
      {kDessertGameScene, "DessertGame"},
      {kSeafoodGameScene, "SeafoodGame"},
      {kGardenPartyGameScene, "GardenPartyGame"},
      {kFriendHouseScene, "FriendHouse"},
  };
  // The scenes are still empty; each subsystem's issue gives its scene a builder.
  for (const Scene& scene : kScenes) engine::SceneManager::Register(scene.index, scene.name, [] {});
}

}  // namespace app
