#pragma once
// A whole number of 0 or more kept scrambled in memory: four bytes, most significant first, each
// XORed with the mask of the cipher settings.
#include <array>
#include <cstdint>

class SInt {
 public:
  SInt();
  explicit SInt(int _defaultValue);

  std::array<std::uint8_t, 4> buff{};

  int get() const;
  // Negative values are stored as 0.
  void set(int val);
  void Add(int arg);
  void Sub(int arg);

 private:
  static std::uint8_t Mask();
};
