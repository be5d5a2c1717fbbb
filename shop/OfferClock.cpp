/*
 * Turns stored dates and the clock into whole seconds for countdowns, and fills a price text from
 * a store answer.
 */
#include "shop/OfferClock.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/TimeSpan.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shell/TimeWaitManager.h"
#include "shop/InAppPurchaseService.h"

engine::DateTime OfferClock::StoredDate(const char* key, engine::DateTime fallback) {
  return engine::DateTime::ParseExact(engine::Prefs::GetString(key), "yyyyMMddHHmmss").value_or(fallback);
}

// The cast cuts toward zero: 59.9 seconds left gives 59, and an end 5 seconds past gives -5.
int OfferClock::WholeSecondsTo(engine::DateTime end, engine::DateTime now) {
  return static_cast<int>((end - now).TotalSeconds());
}

// With 100 seconds left and 130 spent away this gives 0, not -30.
int OfferClock::CaughtUp(int secondsLeft) { return std::max(0, secondsLeft - SecondsAway()); }

int OfferClock::SecondsAway() {
  const TimeWaitManager* keeper = TimeWaitManager::Instance();
  return keeper ? keeper->SecondsAway() : 0;
}

void OfferClock::ShowPrice(engine::TextMesh* text, const InAppProductAnswer& answer, InAppItemType type, int index,
                           const std::string& noList, const std::optional<std::string>& onError) {
  if (!text) return;
  // An error without onError falls through, so the text can still become noList or a price.
  if (answer.error && onError) {
    text->SetText(*onError);
    return;
  }
  if (!answer.products) {
    text->SetText(noList);
    return;
  }
  for (const InAppProductInfo& info : *answer.products)
    if (info.type == type && info.product_index == index) {
      text->SetText(Localization::LocalizedToPrice(info.local_price));
      return;
    }
}
