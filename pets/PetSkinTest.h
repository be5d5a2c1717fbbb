#pragma once
// Developer panel for dressing pet models: a button per kind spawns its model, a button per
// accessory puts it on without repacking, and buttons repack, undress, delete the pet and play clips.
// Built only in developer builds.
#ifdef QUILLBIT_DEV_TOOLS
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PetAnimation;
struct PetSkinAsset;

class PetSkinTest : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Dev/PetSkinTest";

  engine::Transform* Tf_PetParent = nullptr;
  PetAnimation* currentPet = nullptr;

  void SpawnPet(int kind);
  void EquipAsset(const PetSkinAsset* asset);
  void OptimizeAtlas();
  void RemoveSkins();
  void DeletePet();
  void PlayLoop(const std::string& clip);
  void PlayCute();

  // The panel, its pet parent and the accessory service it points at each spawned model.
  static engine::GameObject* Build();

 private:
  void AddButton(const std::string& objectName, const std::string& label, engine::Vec3 position, float size,
                 std::function<void(PetSkinTest&)> action);
};
#endif
