/*
 * Packs a number into four masked bytes and back; Add and Sub go through get and set. Reading
 * needs the mask used for writing, which is 0 without settings.
 */
#include "profile/SInt.h"

#include <algorithm>
#include <limits>

#include "profile/CipherSettings.h"

std::uint8_t SInt::Mask() {
  const CipherSettings* settings = CipherSettings::Current();
  return settings ? static_cast<std::uint8_t>(settings->sIntMask) : 0;
}

SInt::SInt() { set(0); }
SInt::SInt(int _defaultValue) { set(_defaultValue); }

int SInt::get() const {
  const std::uint8_t mask = Mask();
  std::uint32_t value = 0;
  for (std::uint8_t b : buff) value = (value << 8) | static_cast<std::uint8_t>(b ^ mask);
  return static_cast<int>(value);
}

void SInt::set(int val) {
  const std::uint8_t mask = Mask();
  const auto value = static_cast<std::uint32_t>(std::max(val, 0));
  // With a mask of 0x5A, 258 is stored as 5A 5A 5B 58.
  for (int i = 0; i < 4; ++i) buff[i] = static_cast<std::uint8_t>((value >> (8 * (3 - i))) ^ mask);
}

namespace {
// Sums beyond the int range stop at its ends rather than wrap.
int Clamped(long long value) {
  return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}
}  // namespace

// The sum is formed as long long, so it cannot overflow before Clamped; in Sub, 3 minus 5 gives 0.
void SInt::Add(int arg) { set(Clamped(static_cast<long long>(get()) + arg)); }
void SInt::Sub(int arg) { set(Clamped(static_cast<long long>(get()) - arg)); }
