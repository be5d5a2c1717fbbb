#pragma once
// The accessory service of a scene that shows dressed pets: it turns an accessory into an attachment
// of a pet model, made once per accessory from the hook's template attachment, and puts it on (or
// takes it off) the model's worn set. Its art and hooks are "Meta/Skeletons/PetSkinAssets".
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/skeleton/Attachment.h"
#include "pets/EquipHook.h"
#include "pets/PetCV.h"
#include "pets/PetSkinAsset.h"

namespace engine {
class GameObject;
class SkeletonData;
}  // namespace engine
class Pet;
class PetAnimation;
class PetSkinEquipsVisualsComponent;

class PetSkinManager : public engine::Component {
 public:
  static constexpr const char* DataPath = "Meta/Skeletons/PetSkinAssets";
  static constexpr const char* TemplatePath = "Prefabs/Pets/PetSkinManager";

  static PetSkinManager* Instance();

  // Skeleton data live as long as the engine that read them.
  const engine::SkeletonData* skeletonDataAsset = nullptr;
  std::shared_ptr<engine::Material> material;
  std::vector<EquipHook> equippables;
  std::vector<PetSkinAsset> skinAssets;
  // One attachment per accessory asset (by its place in skinAssets), for the scene's life.
  std::map<const PetSkinAsset*, engine::Attachment> cachedAttachments;

  // The skeleton data being dressed.
  const engine::SkeletonData* GetSkeletonDataAsset() const { return skeletonDataAsset; }
  void SetTarget(const engine::SkeletonData* skeletonData, std::shared_ptr<engine::Material> mat);
  // SetTarget from a model's skeleton and renderer.
  void SetTarget(PetAnimation* anim);

  const PetSkinAsset* GetSkinAsset(PetSkinType type, int index) const;
  std::vector<const PetSkinAsset*> GetSkinAssetList(PetSkinType type) const;

  void Equip(Pet* target, PetSkinType type, int index, bool optimize);
  void Equip(PetAnimation* anim, PetSkinType type, int index, bool optimize);
  void Equip(PetSkinEquipsVisualsComponent* visualTarget, const PetSkinAsset* skinAsset, bool optimize);
  void UnEquip(Pet* target, PetSkinType type, bool optimize);
  void UnEquip(PetSkinEquipsVisualsComponent* visualTarget, PetSkinType type, bool optimize);
  const engine::Attachment* GenerateAttachmentFromEquipAsset(const PetSkinAsset* skinAsset, int slotIndex,
                                                             const std::string& templateSkinName,
                                                             const std::string& templateAttachmentName);

  // Reads the accessory art and hooks from their data file (missing or broken: none, logged).
  void LoadAssets();
  // The service object of a scene, with its data read.
  static engine::GameObject* Build();

 private:
  const EquipHook* FindHook(PetSkinType type) const;
  static PetAnimation* WalkingPetModel(const Pet* target);

  static engine::Ref<PetSkinManager> cache_;
};
