#include "tycoon/TycoonStationState.h"

#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameTutorialManager.h"

namespace tycoon_station {

bool GameRunning() {
  const TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->IsGame;
}

bool TutorialRunning() {
  const TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance();
  return tutorial && tutorial->IsTutorial;
}

}  // namespace tycoon_station
