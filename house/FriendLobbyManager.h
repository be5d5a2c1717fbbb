#pragma once
// Another player's house (scene 12), built from that player's public profile: the cleared quests,
// the pets with what they wear and the equipped furniture skins, read through `PublicUserRow`. The
// house opens the areas and quest furniture of those quests, dresses the furniture in those skins,
// lets those pets walk and titles the screen with the player's name. From here the player visits a
// further random player or goes home. Nothing of the visited player is saved.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/PublicUserRow.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "house/FadeEffectType.h"
#include "house/FurnitureSkinUI.h"

namespace engine {
class Animator;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
struct BackendUserInformation;
class MapBlockItem;
class QuestFurnitureAnimator;

class FriendLobbyManager : public engine::Component {
 public:
  using PetData = PublicUserRow::PetEntry;
  using FurnitureSkinData = PublicUserRow::SkinEntry;
  // How one furniture type shows a skin: the same parts as a house spot.
  using FurnitureSkin = FurnitureSkinUI;
  // One quest furniture of the house.
  struct Furniture {
    int QuestNumber = 0;
    QuestFurnitureAnimator* questAnim = nullptr;
    engine::Animator* animator = nullptr;
    std::string animName = "done";
    bool IsContinutyQuest = false;
    std::optional<FurnitureSkin> skin;
  };
  static constexpr int SceneIndex = 12;
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float CurtainHoldSeconds = 0.2f;

  static FriendLobbyManager* Instance();

  engine::TextMesh* Text_Name = nullptr;
  // The black curtain over the screen.
  engine::ui::PackedSprite* Block = nullptr;
  std::vector<MapBlockItem*> MapBlocks;
  std::vector<Furniture> furnitures;
  std::vector<int> ClearedQuestList;
  std::vector<PetData> PetList;
  std::vector<FurnitureSkinData> EquipedFurnitureSkins;

  // Builds the visited house from the profile; a profile without a readable cleared quest sends the
  // player home at once. Nothing without a backend manager.
  void Initialize(const BackendUserInformation& info);
  // Whether the visited player cleared the quest of that number (counted from 1).
  bool IsClearQuest(int number) const;
  // The blocks of the visited player's cleared quests are removed and the walk grid rebuilt.
  void GridUpdate();
  // The next random player's house; nobody found keeps this one.
  void VisitRandomUser();
  void Exit();
  void Exit(bool exception);
  void OpenFriendList() {}
  // The curtain: to black (In), from black (Out) or both, `speed` seconds each way.
  engine::Routine CurtainRoutine(FadeEffectType type, std::function<void()> black_callback,
                                 std::function<void()> end_callback, float speed);

  // Loads scene 12 and builds it from the profile once loaded.
  static void LoadVisit(const BackendUserInformation& info);
  // Scene 12: the house of the layout with the camera watching, the title, the curtain, the buttons,
  // the pet factory and the furniture list.
  static void BuildScene();

  const engine::HandlerTable& Handlers() const override;

 private:
  void Build(const BackendUserInformation& info);
  void ShowQuestFurniture();
  static engine::Ref<FriendLobbyManager> cache_;
};
