#pragma once
// What a typed pet name must be: not empty, at most 30 bytes of UTF-8 (the device's text encoding),
// and free of the characters names may not hold.
#include <string_view>

#include "platform/KeyboardConfirmFailType.h"

struct PetNameRule {
  static constexpr std::size_t MaxBytes = 30;
  // None for a name that may be kept, else the keyboard's refusal.
  static KeyboardConfirmFailType Check(std::string_view name);
};
