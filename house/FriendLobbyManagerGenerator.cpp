/*
 * Joins two lists of the house into the one the visit works with, matching quest furniture to skin
 * spots by quest number.
 */
#include "house/FriendLobbyManagerGenerator.h"

#include <string>

#include "engine/Log.h"
#include "house/FriendLobbyManager.h"
#include "profile/UserCV.h"

void FriendLobbyManagerGenerator::Generate() {
  // With a reference missing, the existing list stays untouched.
  if (!skinManager || !questManager || !manager) {
    const auto set = [](const void* reference) { return std::string(reference ? "True" : "False"); };
    engine::Log::Info("Generate fail. skinManager : " + set(skinManager) + ", questManager : " + set(questManager) +
                      ", manager : " + set(manager));
    return;
  }
  // Emptied first, so a second run replaces the entries instead of doubling them.
  manager->furnitures.clear();
  for (const QuestOpenAction& action : *questManager) {
    FriendLobbyManager::Furniture furniture;
    furniture.QuestNumber = action.QuestNumber;
    furniture.questAnim = action.questAnim;
    furniture.animator = action.animator;
    furniture.animName = action.animName;
    furniture.IsContinutyQuest = action.IsContinutyQuest;
    for (const FurnitureSkinUI& spot : *skinManager)
      if (UserCV::QuestNumberOfFurnitreSkinItemType(spot.type) == action.QuestNumber) {
        // The spot is copied into the entry, so the source list may go away afterwards; without a
        // match `skin` stays empty.
        furniture.skin = spot;
        break;
      }
    manager->furnitures.push_back(std::move(furniture));
  }
  engine::Log::Info("Generate success.");
}
