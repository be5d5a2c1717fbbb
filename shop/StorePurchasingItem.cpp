/*
 * Starting a row first lets the derived row fill its own parts, then asks the purchase service for
 * the product list and picks the price whose type and index both match. The answer comes through a
 * callback, so the label can change after Start has returned.
 */
#include "shop/StorePurchasingItem.h"

#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shop/InAppPurchaseService.h"
#include "shop/Popup_Store.h"

const engine::HandlerTable& StorePurchasingItem::Handlers() const {
  static const auto table = engine::MakeHandlers<StorePurchasingItem>({{"Purchase", &StorePurchasingItem::Purchase}});
  return table;
}

void StorePurchasingItem::Start() {
  BroadcastToStart();
  SetPrice();
}

void StorePurchasingItem::SetPrice() {
  InAppPurchaseService* service = InAppPurchaseService::Instance();
  if (!service) return;
  service->Products([this](const InAppProductAnswer& answer) {
    if (!Text_Price) return;
    if (!answer.products) {
      Text_Price->SetText("NO SEARCH PRICE");
      return;
    }
    // A product the answer does not hold keeps the scene's text.
    for (const InAppProductInfo& product : *answer.products)
      if (product.type == ItemType && product.product_index == product_index) {
        Text_Price->SetText(Localization::LocalizedToPrice(product.local_price));
        return;
      }
  }, this);
}

void StorePurchasingItem::Purchase() {
  // The store gets the label's current text as the price, or an empty string when the row has no
  // label.
  if (Parent) Parent->Purchase(ItemType, product_index, Text_Price ? Text_Price->text() : std::string());
}
