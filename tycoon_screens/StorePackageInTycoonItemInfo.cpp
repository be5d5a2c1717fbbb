/*
 * Shows or hides a package's booster block and writes one shared count into its counters.
 */
#include "tycoon_screens/StorePackageInTycoonItemInfo.h"

#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"

void StorePackageInTycoonItemInfo::SetActive(bool state) {
  if (Go_Parent) Go_Parent->SetActive(state);
}

void StorePackageInTycoonItemInfo::SetInfo(int itemCount) {
  if (!Go_Parent) return;
  const std::string text = engine::Format("x{0:N0}", itemCount);
  // Each counter is checked separately, so a block may lack some of them; a count of 5 puts x5 in
  // the rest.
  for (engine::TextMesh* counter : {Text_NotBreakCount, Text_ImmCreateCount, Text_DoubleCurrencyCount, Text_CureAllCount})
    if (counter) counter->SetText(text);
}
