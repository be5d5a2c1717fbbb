#pragma once
// One timed event of the operators' charts: a price event (its value a factor above 1, else a
// discount share) or a pet-package sale window (value 0), over hours of the server clock.
#include <string_view>

#include "engine/DateTime.h"

struct QuillbitEvent {
  engine::DateTime StartDate;  // first moment of the event
  engine::DateTime EndDate;    // first moment after it
  float Value = 0.0f;

  QuillbitEvent() = default;
  QuillbitEvent(engine::DateTime start, engine::DateTime end, float value) : StartDate(start), EndDate(end), Value(value) {}
  // Both texts exactly "yyyyMMddHH"; one that does not read is 2000-01-01 00:00 for that field alone.
  QuillbitEvent(std::string_view start, std::string_view end, float value);

  // The chart's hour text, or 2000-01-01 00:00 when it does not read.
  static engine::DateTime ParseHour(std::string_view text);
  // Server now at or after the start and before the end.
  bool IsAvailable() const;
};
