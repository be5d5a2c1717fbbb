#pragma once
// A live-ops reward as the board draws it: an ordinary reward (a skeletal icon with its count, or a
// pet model) or a furniture skin (its type's icon at the skin's frame). The board's day items and
// its large preview use it. The reward rules (owned, replacement, granting) need no display state
// and are static.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "house/SkinButtonInformation.h"
#include "shop/LiveOpsRewardData.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
}  // namespace engine
class PetAnimation;

class LiveOpsRewardItem : public engine::Component {
 public:
  engine::GameObject* Go_Normal = nullptr;
  engine::GameObject* Go_Furniture = nullptr;
  engine::SkeletonAnimation* Sk_NormalReward = nullptr;
  engine::TextMesh* Text_NormalRewardCount = nullptr;
  std::vector<SkinButtonInformation> Skin_Furnitures;
  engine::TextMesh* Text_Furniture = nullptr;
  engine::Transform* Tf_PetPivot = nullptr;
  PetAnimation* pet = nullptr;

  // The player owns the skin, or a pet of the kind; other rewards are never owned.
  static bool IsExist(const LiveOpsRewardData& data);
  // What an owned reward pays instead: 800 candy.
  static LiveOpsRewardData GetReplacement();
  // Grants the reward (the replacement when owned) and marks this event's unique reward as granted
  // when it is a skin or a pet.
  static void Receive(LiveOpsRewardData data);

  // Shows the reward; before this event's unique reward was granted, an owned one shows as its
  // replacement.
  void SetReward(LiveOpsRewardData data, bool isReceiveThisEventForUniqueItem);
  void SetColor(engine::Color c);

 private:
  void RemovePet();
};
