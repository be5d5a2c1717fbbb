#include "shop/StorePurchasingItem.h"

#include "engine/text/TextMesh.h"
#include "shop/Popup_Store.h"

const engine::HandlerTable& StorePurchasingItem::Handlers() const {
  static const auto table = engine::MakeHandlers<StorePurchasingItem>({{"Purchase", &StorePurchasingItem::Purchase}});
  return table;
}

void StorePurchasingItem::Start() {
  BroadcastToStart();
  SetPrice();
}

void StorePurchasingItem::SetPrice() {}

void StorePurchasingItem::Purchase() {
  if (Parent) Parent->Purchase(ItemType, product_index, Text_Price ? Text_Price->text() : std::string());
}
