/*
 * Activates each non-null row of the store's booster tab and refreshes it, using its index as
 * booster type.
 */
#include "tycoon_screens/StoreTycoonItemInfo.h"

#include "engine/GameObject.h"
#include "tycoon_screens/StoreTycoonItem.h"

void StoreTycoonItemInfo::Initialize() {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[i]->gameObject()->SetActive(true);
    items[i]->Refresh(static_cast<TycoonItemType>(i));
  }
}
