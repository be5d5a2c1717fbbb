/*
 * A package row with a booster block fills it with one count taken from InAppItemCV and hides its
 * own picture, while a row without that block shows the picture instead.
 */
#include "shop/StorePackageItem.h"

#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shop/InAppItemCV.h"

void StorePackageItem::BroadcastToStart() {
  if (itemInfo.Go_Parent) {
    if (Go_SpecialPackageItem) Go_SpecialPackageItem->SetActive(false);
    const int count = InAppItemCV::GetItemValue(ItemType, product_index);
    // A count of 0 or less leaves both the block and the picture hidden, so only the name shows.
    if (count <= 0) {
      itemInfo.SetActive(false);
    } else {
      itemInfo.SetActive(true);
      itemInfo.SetInfo(count);
    }
  } else if (Go_SpecialPackageItem) {
    Go_SpecialPackageItem->SetActive(true);
  }
  if (Text_Name) Text_Name->SetText(Localization::Get(engine::Format("UI_InappPackageName{0}", product_index)));
}
