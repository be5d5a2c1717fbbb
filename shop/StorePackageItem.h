#pragma once
// A package row: a product row that also shows the package's name and either the boosters it holds
// or its own picture.
#include "shop/StorePurchasingItem.h"
#include "tycoon_screens/StorePackageInTycoonItemInfo.h"

namespace engine {
class GameObject;
}

class StorePackageItem : public StorePurchasingItem {
 public:
  engine::TextMesh* Text_Name = nullptr;
  StorePackageInTycoonItemInfo itemInfo;
  engine::GameObject* Go_SpecialPackageItem = nullptr;

  void BroadcastToStart() override;
};
