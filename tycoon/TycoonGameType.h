#pragma once
// The six tycoon chapters.
#include <array>
#include <string_view>
#include <utility>

enum class TycoonGameType : int {
  None = -1,
  FixGame = 0,
  CookGame = 1,
  PlantsGame = 2,
  DessertGame = 3,
  SeafoodGame = 4,
  GardenPartyGame = 5,
};

// The chapters' names as texts carry them (scene descriptions), for Utilities::EnumUtil.
inline std::array<std::pair<std::string_view, TycoonGameType>, 7> EnumNames(TycoonGameType) {
  return {{{"None", TycoonGameType::None},
           {"FixGame", TycoonGameType::FixGame},
           {"CookGame", TycoonGameType::CookGame},
           {"PlantsGame", TycoonGameType::PlantsGame},
           {"DessertGame", TycoonGameType::DessertGame},
           {"SeafoodGame", TycoonGameType::SeafoodGame},
           {"GardenPartyGame", TycoonGameType::GardenPartyGame}}};
}
