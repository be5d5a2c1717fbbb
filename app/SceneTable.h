#pragma once
// The game's scenes by build index. The subsystems that own a scene fill in its builder here.
namespace app {

enum SceneIndex {
  kLogoScene = 0,
  kCartoonScene = 1,
  kLoadingScene = 2,
  kHouseScene = 3,
  kFixGameScene = 4,
  kCookGameScene = 5,
  kPlantsGameScene = 6,
  kCheatScene = 7,
  kLiveOpsScene = 8,
  kDessertGameScene = 9,
  kSeafoodGameScene = 10,
  kGardenPartyGameScene = 11,
  kFriendHouseScene = 12,
};

// Registers all thirteen scenes with the running engine.
void RegisterScenes();

}  // namespace app
