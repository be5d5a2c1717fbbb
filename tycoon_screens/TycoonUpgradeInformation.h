/*
 * A plain value tying a station's object type and game type to a level; two are equal only when
 * all three match.
 */
#pragma once
// The upgrade level of one tycoon station.
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

class TycoonUpgradeInformation {
 public:
  TycoonUpgradeInformation() = default;
  // Takes the game type first, although type is declared first.
  TycoonUpgradeInformation(TycoonGameType gameType_, TycoonObjectType type_, int level_)
      : type(type_), gameType(gameType_), level(level_) {}

  TycoonObjectType type{};
  TycoonGameType gameType = TycoonGameType::None;
  int level = 0;

  bool operator==(const TycoonUpgradeInformation&) const = default;
};
