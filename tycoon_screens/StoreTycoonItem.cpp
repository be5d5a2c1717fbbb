/*
 * Fills a store row for one booster from the price tables and the player's stock. Refresh reads
 * everything anew, so it has to be called again after a purchase to update the owned count.
 */
#include "tycoon_screens/StoreTycoonItem.h"

#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "tycoon/TycoonCV.h"

void StoreTycoonItem::Refresh(TycoonItemType type) {
  MyType = type;
  const int value = static_cast<int>(type);
  if (Text_Title) Text_Title->SetText(TycoonCV::ItemName(type));
  if (Ps_Icon) Ps_Icon->SetFrame(value);
  const int owned = UserManager::GetTycoonItemCount(type);
  if (Text_CurrentCount) Text_CurrentCount->SetText(std::to_string(owned));
  // Frame 1 is used from one owned booster up, frame 0 when there are none.
  if (Ps_CountBack) Ps_CountBack->SetFrame(owned > 0 ? 1 : 0);
  // The localized text is itself the format pattern, so each language decides where the pack size
  // goes.
  if (Text_Count) Text_Count->SetText(engine::Format(Localization::Get("Counting"), TycoonCV::ItemSellingCount));
  if (Text_Price) Text_Price->SetText(engine::FormatValue(TycoonCV::GetItemPrice(type), "N0"));
}
