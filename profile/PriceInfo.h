/*
 * Pairs a currency kind with a count, equal when both match; the default is 0 Upgrade.
 */
#pragma once
// A price in one currency.
#include "profile/CurrencyType.h"

struct PriceInfo {
  constexpr PriceInfo() = default;
  constexpr PriceInfo(CurrencyType type_, int count_) : type(type_), count(count_) {}
  CurrencyType type = CurrencyType::Upgrade;
  int count = 0;
  bool operator==(const PriceInfo&) const = default;
};
