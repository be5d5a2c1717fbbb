#pragma once
// The six tycoon chapters.

enum class TycoonGameType : int {
  None = -1,
  FixGame = 0,
  CookGame = 1,
  PlantsGame = 2,
  DessertGame = 3,
  SeafoodGame = 4,
  GardenPartyGame = 5,
};
