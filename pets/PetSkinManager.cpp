/*
 * Turns an accessory's type and index into an attachment on a pet's skeleton. LoadAssets reads two
 * tables: the art of the accessories, and hooks that name the slot and template attachment for a
 * type. The Equip overloads narrow step by step from a pet to its walking model, then to the
 * model's visuals component, where the attachment is cloned from the template and put in.
 * SetTarget must have chosen the skeleton before slots can be looked up. Only the model's look
 * changes here; the pet's own list of worn accessories is not touched.
 */
#include "pets/PetSkinManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/MetadataFile.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetSkinEquipsVisualsComponent.h"

engine::Ref<PetSkinManager> PetSkinManager::cache_;

PetSkinManager* PetSkinManager::Instance() { return engine::CachedInstance(cache_); }

// The skeleton alone is compared, so a call with the same skeleton keeps the material already
// held.
void PetSkinManager::SetTarget(const engine::SkeletonData* skeletonData, std::shared_ptr<engine::Material> mat) {
  if (skeletonData == skeletonDataAsset) return;
  skeletonDataAsset = skeletonData;
  material = std::move(mat);
}

// A model without a skeleton leaves the earlier target in place.
void PetSkinManager::SetTarget(PetAnimation* anim) {
  if (!anim || !anim->MySkel) return;
  SetTarget(&anim->MySkel->data(), anim->meshRenderer ? anim->meshRenderer->sharedMaterial() : nullptr);
}

// Returns a pointer into skinAssets, valid until LoadAssets fills that table again. The first
// match in file order wins.
const PetSkinAsset* PetSkinManager::GetSkinAsset(PetSkinType type, int index) const {
  for (const PetSkinAsset& asset : skinAssets)
    if (asset.skinType == type && asset.index == index) return &asset;
  return nullptr;
}

std::vector<const PetSkinAsset*> PetSkinManager::GetSkinAssetList(PetSkinType type) const {
  std::vector<const PetSkinAsset*> list;
  for (const PetSkinAsset& asset : skinAssets)
    if (asset.skinType == type) list.push_back(&asset);
  return list;
}

// One hook serves a whole type; should the data list a type twice, the first entry is used.
const EquipHook* PetSkinManager::FindHook(PetSkinType type) const {
  for (const EquipHook& hook : equippables)
    if (hook.type == type) return &hook;
  return nullptr;
}

// Matches by the Pet's address, not its kind, so two pets of one kind are told apart. An owned pet
// with no PetAI object in the scene gives null, and the callers then do nothing.
PetAnimation* PetSkinManager::WalkingPetModel(const Pet* target) {
  if (!target) return nullptr;
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (pet->GetMyPet() == target) return pet->GetMyAnim();
  return nullptr;
}

void PetSkinManager::Equip(Pet* target, PetSkinType type, int index, bool optimize) {
  if (PetAnimation* anim = WalkingPetModel(target)) Equip(anim, type, index, optimize);
}

void PetSkinManager::Equip(PetAnimation* anim, PetSkinType type, int index, bool optimize) {
  const PetSkinAsset* asset = GetSkinAsset(type, index);
  if (!asset || !anim) return;
  // The next overload finds slots in skeletonDataAsset, so the target must be this model's
  // skeleton before it is called.
  SetTarget(anim);
  Equip(anim->visualTarget, asset, optimize);
}

// Each failed lookup, whether of hook or slot, leaves the model as it was.
void PetSkinManager::Equip(PetSkinEquipsVisualsComponent* visualTarget, const PetSkinAsset* skinAsset, bool optimize) {
  if (!visualTarget || !skinAsset || !skeletonDataAsset) return;
  const EquipHook* hook = FindHook(skinAsset->skinType);
  if (!hook) return;
  const int slotIndex = skeletonDataAsset->FindSlot(hook->slot);
  if (slotIndex < 0) return;
  const engine::Attachment* attachment =
      GenerateAttachmentFromEquipAsset(skinAsset, slotIndex, hook->templateSkin, hook->templateAttachment);
  // Stored under the template attachment's name rather than the accessory's, so accessories of one
  // type share the same slot and name. The visuals component ignores a null attachment, so a
  // failed clone leaves the current one on.
  visualTarget->Equip(slotIndex, hook->templateAttachment, attachment);
  if (optimize) visualTarget->OptimizeSkin();
}

void PetSkinManager::UnEquip(Pet* target, PetSkinType type, bool optimize) {
  PetAnimation* anim = WalkingPetModel(target);
  if (!anim) return;
  SetTarget(anim);
  UnEquip(anim->visualTarget, type, optimize);
}

// Needs no index: Equip files whatever is worn of a type under the hook's slot and attachment
// name, and that pair is enough to remove it.
void PetSkinManager::UnEquip(PetSkinEquipsVisualsComponent* visualTarget, PetSkinType type, bool optimize) {
  const EquipHook* hook = FindHook(type);
  if (!visualTarget || !hook || hook->slot.empty() || !skeletonDataAsset) return;
  visualTarget->UnEquip(skeletonDataAsset->FindSlot(hook->slot), hook->templateAttachment);
  if (optimize) visualTarget->OptimizeSkin();
}

// Clones the hook's template attachment with the accessory's picture and keeps the clone per
// asset, so later calls for that asset return it without looking at the slot or names again. A
// failure is not remembered and will be tried again. The pointer returned leads into the cache,
// which LoadAssets empties.
const engine::Attachment* PetSkinManager::GenerateAttachmentFromEquipAsset(const PetSkinAsset* skinAsset, int slotIndex,
                                                                           const std::string& templateSkinName,
                                                                           const std::string& templateAttachmentName) {
  if (auto cached = cachedAttachments.find(skinAsset); cached != cachedAttachments.end()) return &cached->second;
  if (!skeletonDataAsset) return nullptr;
  const engine::Skin* templateSkin = skeletonDataAsset->FindSkin(templateSkinName);
  const engine::Attachment* templateAttachment =
      templateSkin ? templateSkin->GetAttachment(slotIndex, templateAttachmentName) : nullptr;
  // Reached both when the template skin is absent and when it has no such attachment in the slot;
  // the warning names both parts.
  if (!templateAttachment) {
    engine::Log::Warning("PetSkinManager: model " + skeletonDataAsset->model() + " has no template attachment \"" +
                         templateAttachmentName + "\" in skin \"" + templateSkinName + "\"");
    return nullptr;
  }
  // The accessory's own size, not the template's.
  auto [entry, added] = cachedAttachments.emplace(
      skinAsset, templateAttachment->CloneWithSprite(skinAsset->sprite, skinAsset->width, skinAsset->height));
  return &entry->second;
}

void PetSkinManager::LoadAssets() {
  skinAssets.clear();
  equippables.clear();
  // The cache is keyed by addresses of skinAssets elements, so it has to go whenever that table is
  // refilled; an old key could otherwise match a different accessory at the same address.
  cachedAttachments.clear();
  const std::optional<engine::Json> data = engine::MetadataFile::Load(DataPath);
  // Without data both tables stay empty, so GetSkinAsset and FindHook return null and equipping
  // does nothing.
  if (!data) return;
  using namespace engine::json;
  const engine::Json& assets = Get(*data, "assets");
  if (assets.is_array())
    for (const engine::Json& asset : assets)
      skinAssets.push_back({GetInt(asset, "index"), static_cast<PetSkinType>(GetInt(asset, "skinType")),
                            GetString(asset, "sprite"), static_cast<float>(GetDouble(asset, "width")),
                            static_cast<float>(GetDouble(asset, "height"))});
  const engine::Json& hooks = Get(*data, "hooks");
  if (hooks.is_array())
    for (const engine::Json& hook : hooks)
      equippables.push_back({static_cast<PetSkinType>(GetInt(hook, "type")), GetString(hook, "slot"),
                             GetString(hook, "templateSkin"), GetString(hook, "templateAttachment")});
}

engine::GameObject* PetSkinManager::Build() {
  auto* root = engine::GameObject::Create("PetSkinManager");
  // The tables are loaded as soon as the component exists, so whoever receives the built object
  // can equip at once.
  root->AddComponent<PetSkinManager>()->LoadAssets();
  return root;
}
ENGINE_TEMPLATE(PetSkinManager::TemplatePath, PetSkinManager::Build);
