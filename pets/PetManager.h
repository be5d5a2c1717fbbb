#pragma once
// The pet roster.
//
// First version: the roster's saved list, kept as it was loaded, so that every save writes it back
// unchanged. The pet records and their operations arrive with the pets.
#include <string>
#include <string_view>

#include "engine/Json.h"

struct PetManager {
  static constexpr std::string_view SaveKey = "User2";

  // Builds the roster JSON {"list": [...]}, stores it under "User2" and returns it.
  static std::string GetData();
  // Rebuilds the roster from `server_data`, or from the stored "User2" when it is empty. A text that
  // is not an object with a non-empty "list" gives the starting roster: one confirmed pet of kind 0.
  static void Load(const std::string& server_data);

  // Appends a new pet of that kind with a fresh code and saves locally; the new pet is the last entry.
  // No check for a kind already owned.
  static void Create(int index, bool isConfirm);

  static engine::Json list;
};
