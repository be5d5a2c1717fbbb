#pragma once
// What the offer popups and the lobby's offer buttons share: stored end dates, whole seconds left,
// the time the app spent paused, and a price text from the store's product information.
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "shop/InAppItemType.h"

namespace engine {
class TextMesh;
}
struct InAppProductAnswer;

struct OfferClock {
  // The date stored under `key` (yyyyMMddHHmmss), or `fallback` when none can be read.
  static engine::DateTime StoredDate(const char* key, engine::DateTime fallback);
  static int WholeSecondsTo(engine::DateTime end, engine::DateTime now);
  // Whole seconds on the device clock since the last pause began (0 without a pause keeper).
  static int SecondsAway();
  // A countdown's seconds left after the time away, never below 0.
  static int CaughtUp(int secondsLeft);
  // No list: `noList`; an error while reading it: `onError` when given; else the first record of
  // that product through the localized price format; no such record leaves the text as it is.
  static void ShowPrice(engine::TextMesh* text, const InAppProductAnswer& answer, InAppItemType type, int index,
                        const std::string& noList, const std::optional<std::string>& onError = std::nullopt);
};
