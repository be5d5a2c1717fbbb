#include "app/SceneTable.h"

#include <functional>

#include "engine/SceneManager.h"
#include "house/FriendLobbyManager.h"
#include "house/QuillbitGameManager.h"
#include "shell/CIManager.h"
#include "shell/LoadingManager.h"
#include "story/CartoonManager.h"

namespace app {

void RegisterScenes() {
  struct Scene {
    int index;
    const char* name;
    std::function<void()> build = [] {};
  };
  const Scene kScenes[] = {
      {kLogoScene, "Logo", CIManager::BuildScene},
      {kCartoonScene, "Cartoon", CartoonManager::BuildScene},
      {kLoadingScene, "Loading", LoadingManager::BuildScene},
      {kHouseScene, "House", QuillbitGameManager::BuildScene},
      {kFixGameScene, "FixGame"},
      {kCookGameScene, "CookGame"},
      {kPlantsGameScene, "PlantsGame"},
      {kCheatScene, "Cheat"},
      {kLiveOpsScene, "LiveOps"},
      {kDessertGameScene, "DessertGame"},
      {kSeafoodGameScene, "SeafoodGame"},
      {kGardenPartyGameScene, "GardenPartyGame"},
      {kFriendHouseScene, "FriendHouse", FriendLobbyManager::BuildScene},
  };
  // The scenes without a builder are still empty; each subsystem's issue gives its scene one.
  for (const Scene& scene : kScenes) engine::SceneManager::Register(scene.index, scene.name, scene.build);
}

}  // namespace app
