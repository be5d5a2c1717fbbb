#include "shop/StoreCurrencyCounter.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/UITMPChanger.h"
#include "shop/InAppItemCV.h"

int StoreCurrencyCounter::Value() const {
  if (IsFreeVideo) return CurrencyType == InAppItemType::Cash ? InAppItemCV::FreeCashVal : InAppItemCV::FreeCandyVal;
  const InAppItemType product = IsPackage ? InAppItemType::Package : CurrencyType;
  if (CurrencyType == InAppItemType::Cash) return InAppItemCV::GetCashValue(product, product_index);
  if (CurrencyType == InAppItemType::Candy) return InAppItemCV::GetCandyValue(product, product_index);
  return 0;
}

void StoreCurrencyCounter::Start() {
  if (!Text_RewardCount) return;
  Text_RewardCount->SetText(engine::FormatValue(Value(), "N0"));
  if (!Tf_TopIcon) return;
  // Measured in the language's font, which the text's changer may not have set yet.
  if (auto* changer = Text_RewardCount->GetComponent<UITMPChanger>(); changer && changer->IsAutoChange) changer->FontChange();
  // The text is centred: its left edge is half its measured width from its middle.
  const engine::Vec3 at = Text_RewardCount->transform()->localPosition();
  Tf_TopIcon->SetLocalPosition({at.x - Text_RewardCount->preferredWidth() * 0.5f, at.y, at.z});
}
