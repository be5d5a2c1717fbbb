#pragma once
// Another player's house (scene 12), built from that player's public profile: the cleared quests,
// the pets with what they wear and the equipped furniture skins, read through `PublicUserRow`, and
// the title with the player's name. From here the player visits a further random player or goes
// home.
//
// First version: the lists and the title; the house's map blocks, furniture, walking pets and the
// fading curtain arrive with the visit scene.
#include <vector>

#include "backend/PublicUserRow.h"
#include "engine/Component.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
struct BackendUserInformation;

class FriendLobbyManager : public engine::Component {
 public:
  using PetData = PublicUserRow::PetEntry;
  using FurnitureSkinData = PublicUserRow::SkinEntry;
  static constexpr int SceneIndex = 12;

  static FriendLobbyManager* Instance();

  engine::TextMesh* Text_Name = nullptr;
  // The black curtain over the screen.
  engine::ui::PackedSprite* Block = nullptr;
  std::vector<int> ClearedQuestList;
  std::vector<PetData> PetList;
  std::vector<FurnitureSkinData> EquipedFurnitureSkins;

  // Builds the visited house from the profile; a profile without a readable cleared quest sends the
  // player home at once. Nothing without a backend manager.
  void Initialize(const BackendUserInformation& info);
  // Whether the visited player cleared the quest of that number (counted from 1).
  bool IsClearQuest(int number) const;
  // The next random player's house; nobody found keeps this one.
  void VisitRandomUser();
  void Exit();
  void Exit(bool exception);
  void OpenFriendList() {}

  // Loads scene 12 and builds it from the profile once loaded.
  static void LoadVisit(const BackendUserInformation& info);
  // Scene 12: the camera, the title, the curtain, the buttons and the pet factory.
  static void BuildScene();

  const engine::HandlerTable& Handlers() const override;

 private:
  static engine::Ref<FriendLobbyManager> cache_;
};
