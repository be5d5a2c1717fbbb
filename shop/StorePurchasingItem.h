#pragma once
// A product row of the store: shows the product's store price and buys it through the store.
#include <string>

#include "engine/Ref.h"
#include "shop/InAppItemType.h"
#include "shop/StoreItemUIEffectController.h"

namespace engine {
class TextMesh;
}
class Popup_Store;

class StorePurchasingItem : public StoreItemUIEffectController {
 public:
  InAppItemType ItemType = InAppItemType::None;
  int product_index = 0;
  Popup_Store* Parent = nullptr;
  // Keeps its scene text until a price for this product arrives.
  engine::TextMesh* Text_Price = nullptr;

  void Start() override;
  const engine::HandlerTable& Handlers() const override;

  // Run before the price is asked; rows with more to show fill it here.
  virtual void BroadcastToStart() {}
  // Asks the purchase service for the product list; the answer sets the price.
  void SetPrice();
  // Button: buys through the store at the price shown.
  void Purchase();
};
