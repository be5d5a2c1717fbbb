#pragma once
// Fills the visited house's furniture list from the house's quest furniture and furniture spots:
// one entry per quest furniture, in order, with the spot of the first furniture type that quest
// opens, if any.
#include <vector>

#include "engine/Component.h"
#include "house/FurnitureSkinUI.h"
#include "story/QuestOpenAction.h"

class FriendLobbyManager;

class FriendLobbyManagerGenerator : public engine::Component {
 public:
  const std::vector<FurnitureSkinUI>* skinManager = nullptr;
  const std::vector<QuestOpenAction>* questManager = nullptr;
  FriendLobbyManager* manager = nullptr;

  // Logs "Generate success.", or which reference is missing.
  void Generate();
};
