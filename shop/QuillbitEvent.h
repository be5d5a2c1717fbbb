#pragma once
// One timed price event of the downloaded chart: its kind, its value (a factor above 1, else a
// discount share) and its period on the server clock.
#include "engine/DateTime.h"
#include "shop/QuillbitEventType.h"

struct QuillbitEvent {
  QuillbitEventType type = QuillbitEventType::IncreasePetCareCandy;
  float value = 0.0f;
  engine::DateTime StartDate;
  engine::DateTime EndDate;

  // Server now at or after the start and before the end.
  bool IsAvailable() const;
};
