/*
 * Dresses a skeleton by editing a private runtime skin and showing it again after each change.
 * Public calls start with Initialize, which does nothing until skeletonAnimation is set and builds
 * the skin once after that. OptimizeSkin shows a repacked copy instead, while equipsSkin stays the
 * one that is edited.
 */
#include "pets/PetSkinEquipsVisualsComponent.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skin.h"

void PetSkinEquipsVisualsComponent::Initialize() {
  if (IsInit || !skeletonAnimation) return;
  // Set before ShowEquipsSkin, which reaches RefreshSkeletonAttachments and through it Initialize
  // again; set afterwards, the calls would recurse without end.
  IsInit = true;
  equipsSkin = std::make_shared<engine::Skin>("normal");
  // Without a template skin of that name the runtime skin simply starts empty.
  if (const engine::Skin* templateSkin = skeletonAnimation->data().FindSkin(templateSkinName))
    equipsSkin->AddSkin(*templateSkin);
  ShowEquipsSkin();
}

void PetSkinEquipsVisualsComponent::ShowEquipsSkin() {
  skeletonAnimation->skeleton().SetSkin(std::shared_ptr<const engine::Skin>(equipsSkin));
  RefreshSkeletonAttachments();
}

void PetSkinEquipsVisualsComponent::Equip(int slotIndex, const std::string& attachmentName,
                                          const engine::Attachment* attachment) {
  Initialize();
  if (!IsInit || !attachment) return;
  equipsSkin->SetAttachment(slotIndex, attachmentName, *attachment);
  // Puts equipsSkin back on the skeleton, replacing an earlier repack, so a caller who wants the
  // repacked form must call OptimizeSkin after the change.
  ShowEquipsSkin();
}

void PetSkinEquipsVisualsComponent::UnEquip(int slotIndex, const std::string& attachmentName) {
  Initialize();
  if (!IsInit) return;
  equipsSkin->RemoveAttachment(slotIndex, attachmentName);
  ShowEquipsSkin();
}

void PetSkinEquipsVisualsComponent::OptimizeSkin() {
  Initialize();
  if (!IsInit) return;
  // The collecting skin is reused between calls and emptied before and after use, so accessories
  // taken off since the last repack do not linger in it.
  if (!collectedSkin) collectedSkin = std::make_shared<engine::Skin>("Collected skin");
  *collectedSkin = engine::Skin("Collected skin");
  collectedSkin->AddSkin(*skeletonAnimation->data().defaultSkin());
  collectedSkin->AddSkin(*equipsSkin);
  std::shared_ptr<const engine::Skin> repacked = collectedSkin->GetRepackedSkin("Repacked skin");
  runtimeMaterial = std::make_shared<engine::Material>(skeletonAnimation->material());
  runtimeAtlas = repacked;
  *collectedSkin = engine::Skin("Collected skin");
  skeletonAnimation->skeleton().SetSkin(repacked);
  RefreshSkeletonAttachments();
}

void PetSkinEquipsVisualsComponent::RefreshSkeletonAttachments() {
  Initialize();
  if (skeletonAnimation) skeletonAnimation->RefreshSkeletonAttachments();
}
