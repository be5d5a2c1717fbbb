#pragma once
// The quantity label of a store slot, with its currency icon at the text's left edge.
#include "engine/Component.h"
#include "shop/InAppItemType.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class StoreCurrencyCounter : public engine::Component {
 public:
  bool IsFreeVideo = false;
  bool IsPackage = false;
  InAppItemType CurrencyType = InAppItemType::Cash;  // Cash or Candy
  int product_index = 0;
  engine::Transform* Tf_TopIcon = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;

  void Start() override;
  // The quantity this label shows.
  int Value() const;
};
