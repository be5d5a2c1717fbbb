#include "app/SceneTable.h"

#include <functional>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "house/QuillbitGameManager.h"
#include "shell/CIManager.h"
#include "shell/LoadingManager.h"
#include "story/CartoonManager.h"
#ifdef QUILLBIT_DEV_TOOLS
#include "shell/QuillbitCheatManager.h"
#endif

namespace app {
namespace {

// The cheat scene keeps its index in every build; a player's program has no cheats and goes home.
void BuildCheatScene() {
#ifdef QUILLBIT_DEV_TOOLS
  QuillbitCheatManager::BuildScene();
#else
  engine::Log::Info("The cheat scene is in developer builds only; going to the house");
  engine::SceneManager::LoadScene(kHouseScene);
#endif
}

}  // namespace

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
      {kCheatScene, "Cheat", BuildCheatScene},
      {kLiveOpsScene, "LiveOps"},
      {kDessertGameScene, "DessertGame"},
      {kSeafoodGameScene, "SeafoodGame"},
      {kGardenPartyGameScene, "GardenPartyGame"},
      {kFriendHouseScene, "FriendHouse"},
  };
  // The scenes without a builder are still empty; each subsystem's issue gives its scene one.
  for (const Scene& scene : kScenes) engine::SceneManager::Register(scene.index, scene.name, scene.build);
}

}  // namespace app
