/*
 * Shows a live-ops reward and grants it, swapping a pet or furniture skin the player already owns
 * for a fixed amount of decoration currency. Receive changes the player's data, while SetReward
 * only changes what is drawn. Both ask IsExist, but an item counts as owned once it has been
 * granted, so SetReward takes a flag that keeps the real item on display instead of its
 * replacement.
 */
#include "shop/LiveOpsRewardItem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/RewardType.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

namespace {

constexpr const char* kUniqueFlag = "isReceiveThisEventForUniqueItem";
constexpr int kPetReward = static_cast<int>(RewardType::pet);
// Multiplied by the pivot's scale of size / 160 from the scene build, this gives the reward's
// size, such as 70 for a day item.
constexpr float kPetScale = 160;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The meaning of the values depends on the type: furniture holds its type and skin, while other
// rewards hold a RewardType and an amount or, for a pet, its id. Plain currency is never owned.
bool LiveOpsRewardItem::IsExist(const LiveOpsRewardData& data) {
  if (data.type == LiveOpsRewardType::Furniture)
    return UserManager::IsExistFurnitureSkin(static_cast<FurnitureSkinItemType>(data.val1), data.val2);
  if (data.val1 == kPetReward) return PetManager::IsExist(data.val2);
  return false;
}

LiveOpsRewardData LiveOpsRewardItem::GetReplacement() {
  return {LiveOpsRewardType::NormalReward, static_cast<int>(RewardType::Currency_Decoration),
          UserCV::GetReplacementCandyCount};
}

void LiveOpsRewardItem::Receive(LiveOpsRewardData data) {
  // Must run before anything is added, or the new item would count as owned. A replacement goes on
  // to the last line and leaves the flag alone.
  if (IsExist(data)) data = GetReplacement();
  if (data.type == LiveOpsRewardType::Furniture) {
    const auto type = static_cast<FurnitureSkinItemType>(data.val1);
    UserManager::AddFurnitureSkin(type, data.val2);
    UserCV::SetAlertNewSkin(type, data.val2);
    engine::Prefs::SetInt(kUniqueFlag, 1);
    return;
  }
  if (data.val1 == kPetReward) engine::Prefs::SetInt(kUniqueFlag, 1);
  UserManager::AddItemForRewardType(static_cast<RewardType>(data.val1), data.val2, "", "", true, true);
}

void LiveOpsRewardItem::RemovePet() {
  // A pet model left from an earlier reward would stand over the new one.
  if (pet) engine::Destroy(pet->gameObject());
  // SetReward and SetColor test this pointer, so it must not outlive the model.
  pet = nullptr;
}

void LiveOpsRewardItem::SetReward(LiveOpsRewardData data, bool isReceiveThisEventForUniqueItem) {
  if (!isReceiveThisEventForUniqueItem && IsExist(data)) data = GetReplacement();
  // Runs before the branches so that a furniture or currency reward clears an old pet too.
  RemovePet();
  if (data.type != LiveOpsRewardType::Furniture) {
    Show(Go_Normal, true);
    Show(Go_Furniture, false);
    if (data.val1 == kPetReward) {
      if (Sk_NormalReward) Sk_NormalReward->gameObject()->SetActive(false);
      if (Text_NormalRewardCount) Text_NormalRewardCount->SetText("");
      pet = QuillbitGenerator::GetInstantiatedPetAnimation(data.val2, true);
      if (pet) {
        pet->Initialize(PetCV::GetCategory(data.val2));
        pet->SetSkin("normal");
        engine::Transform* tf = pet->transform();
        tf->SetParent(Tf_PetPivot, false);
        tf->SetLocalPosition({0, 0, 0});
        tf->SetLocalRotation({});
        tf->SetLocalScale({kPetScale, kPetScale, kPetScale});
        pet->SetAnimation("idle_sit", true, nullptr);
        pet->Flip(true);
      }
    } else {
      if (Sk_NormalReward) {
        Sk_NormalReward->gameObject()->SetActive(true);
        Sk_NormalReward->SetSkin(UserCV::RewardIconSkinName(static_cast<RewardType>(data.val1), data.val2));
      }
      if (Text_NormalRewardCount) Text_NormalRewardCount->SetText(engine::Format("x{0:N0}", data.val2));
    }
    return;
  }
  Show(Go_Furniture, true);
  Show(Go_Normal, false);
  for (const SkinButtonInformation& entry : Skin_Furnitures) {
    if (!entry.Ps_Icon) continue;
    const bool match = static_cast<int>(entry.type) == data.val1;
    entry.Ps_Icon->gameObject()->SetActive(match);
    if (match) entry.Ps_Icon->SetFrame(data.val2);
  }
  if (Text_Furniture) Text_Furniture->SetText(UserCV::FurnitureSkinName(static_cast<FurnitureSkinItemType>(data.val1), data.val2));
}

// Tints hidden icons as well, but a pet only if it already exists, so a tint set before SetReward
// misses the new model.
void LiveOpsRewardItem::SetColor(engine::Color c) {
  for (const SkinButtonInformation& entry : Skin_Furnitures)
    if (entry.Ps_Icon) entry.Ps_Icon->SetColor(c);
  if (Sk_NormalReward) Sk_NormalReward->SetColor(c);
  if (pet && pet->MySkel) pet->MySkel->SetColor(c);
}
