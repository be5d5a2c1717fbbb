/*
 * Writes grouped numbers or plain strings to a text, at once or as a timed count. Each setter and
 * `Counting` first stops the routines on this component, so an older count cannot overwrite a
 * newer value, and then makes sure the text has been looked up.
 */
#include "shell/TextCounter.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include <cmath>

void TextCounter::Initialize() {
  if (IsInitialize) return;
  TEXT = GetComponent<engine::TextMesh>();
  // The flag stays false when there is no text, so the next call looks again.
  if (!TEXT) return;
  myColor = TEXT->GetColor();
  IsInitialize = true;
}

void TextCounter::SetText(int val) {
  StopAllCoroutines();
  Initialize();
  if (TEXT) TEXT->SetText(engine::FormatGroupedForDevice(val));
}

void TextCounter::SetText(const std::string& val) {
  StopAllCoroutines();
  Initialize();
  if (TEXT) TEXT->SetText(val);
}

std::string TextCounter::GetText() const { return TEXT ? TEXT->text() : std::string(); }

void TextCounter::Show(const std::string& unit_front, int value, const std::string& unit) {
  if (TEXT) TEXT->SetText(unit_front + engine::FormatGroupedForDevice(value) + unit);
}

void TextCounter::Counting(float countTime, int startValue, int endValue, const std::string& unit,
                           const std::string& unit_front, float delay, std::function<void()> callback) {
  // A count stopped here never calls its callback.
  StopAllCoroutines();
  Initialize();
  StartCoroutine(Count(countTime, startValue, endValue, unit, unit_front, delay, std::move(callback)));
}

// The strings are taken by value because the routine outlives the call that started it.
engine::Routine TextCounter::Count(float countTime, int startValue, int endValue, std::string unit,
                                   std::string unit_front, float delay, std::function<void()> callback) {
  Show(unit_front, startValue, unit);
  if (delay > 0) co_await engine::Seconds(delay);
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < countTime; co_await engine::NextFrame()) {
    // The difference is taken in double, so distant int values do not overflow. From 0 to 5, half
    // the time gives 2.5, shown as 2.
    const double step = elapsed / countTime * (static_cast<double>(endValue) - startValue);
    // nearbyint rounds halves to the even neighbour.
    Show(unit_front, startValue + static_cast<int>(std::nearbyint(step)), unit);
  }
  // Shows the exact end, also when `countTime` is 0 and the loop never ran.
  Show(unit_front, endValue, unit);
  if (callback) callback();
}
