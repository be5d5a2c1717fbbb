#pragma once
// The worn accessories of one pet model: a runtime skin "normal" built from the model's template skin
// with the accessories put in at their slots, and its repack into "Repacked skin" (one texture).
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/skeleton/Attachment.h"

namespace engine {
class SkeletonAnimation;
class Skin;
}  // namespace engine

class PetSkinEquipsVisualsComponent : public engine::Component {
 public:
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
  std::string templateSkinName;
  std::shared_ptr<engine::Skin> equipsSkin;
  std::shared_ptr<engine::Skin> collectedSkin;
  std::shared_ptr<engine::Material> runtimeMaterial;
  // The stand-in repack keeps no pixels: the atlas is the repacked skin itself.
  std::shared_ptr<const engine::Skin> runtimeAtlas;
  bool IsInit = false;

  void Initialize();
  void Equip(int slotIndex, const std::string& attachmentName, const engine::Attachment* attachment);
  void UnEquip(int slotIndex, const std::string& attachmentName);
  void OptimizeSkin();
  void RefreshSkeletonAttachments();

 private:
  void ShowEquipsSkin();
};
