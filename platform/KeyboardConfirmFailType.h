#pragma once
// Why typed text (a coupon, a nickname, a pet's name) was refused; None shows nothing.
#include <string_view>

enum class KeyboardConfirmFailType : int {
  NameTooLong = 0,
  InvalidName = 1,
  EmptyName = 2,
  InvalidCoupon = 3,
  UsedCoupon = 4,
  None = 5,
  Duplicate = 6,
};

// The text key the keyboard shows for a refusal; empty for None.
constexpr std::string_view KeyboardErrorKey(KeyboardConfirmFailType type) {
  switch (type) {
    case KeyboardConfirmFailType::NameTooLong: return "KeyboardError1";
    case KeyboardConfirmFailType::InvalidName: return "KeyboardError2";
    case KeyboardConfirmFailType::EmptyName: return "KeyboardError0";
    case KeyboardConfirmFailType::InvalidCoupon: return "KeyboardError3";
    case KeyboardConfirmFailType::UsedCoupon: return "KeyboardError4";
    case KeyboardConfirmFailType::Duplicate: return "KeyboardError5";
    case KeyboardConfirmFailType::None: break;
  }
  return {};
}
