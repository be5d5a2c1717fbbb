#include "app/SceneTable.h"

#include <functional>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "house/FriendLobbyManager.h"
#include "house/QuillbitGameManager.h"
#include "shell/CIManager.h"
#include "shell/LoadingManager.h"
#include "shop/LiveOpsManager.h"
#include "story/CartoonManager.h"
#include "tycoon/TycoonSceneBuilder.h"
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

// A tycoon chapter's scene, built from its description.
std::function<void()> Chapter(const char* name) {
  return [name] { TycoonSceneBuilder::Build(name); };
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
      {kFixGameScene, "FixGame", Chapter("FixGame")},
      {kCookGameScene, "CookGame", Chapter("CookGame")},
      {kPlantsGameScene, "PlantsGame", Chapter("PlantsGame")},
      {kCheatScene, "Cheat", BuildCheatScene},
      {kLiveOpsScene, "LiveOps", LiveOpsManager::BuildScene},
      {kDessertGameScene, "DessertGame", Chapter("DessertGame")},
      {kSeafoodGameScene, "SeafoodGame", Chapter("SeafoodGame")},
      {kGardenPartyGameScene, "GardenPartyGame", Chapter("GardenPartyGame")},
      {kFriendHouseScene, "FriendHouse", FriendLobbyManager::BuildScene},
  };
  // The scenes without a builder are still empty; each subsystem's issue gives its scene one.
  for (const Scene& scene : kScenes) engine::SceneManager::Register(scene.index, scene.name, scene.build);
}

}  // namespace app
