/*
 * Picks the animation clip of a scripted action from a fixed table, by action row and by a column
 * derived from the pet's category.
 */
#include "pets/FreeAction.h"

#include <array>

std::string FreeAction::Clip(int actionIndex, PETCATEGORY category) {
  // Rows by action; columns dogs, cats, others.
  static constexpr std::array<std::array<const char*, 3>, 8> kClips{{{"idle_sit", "idle_sit", "idle_sit"},
                                                                      {"idle_stand", "idle_stand", "idle_stand"},
                                                                      {"bark", "idle_stand", "idle_stand"},
                                                                      {"sleep", "sleep", "sleep"},
                                                                      {"stretch", "wink", "stretch"},
                                                                      {"lovely", "lovely", "lovely"},
                                                                      {"bite_00", "scratch", "idle_stand"},
                                                                      {"bite_01", "press", "idle_stand"}}};
  // Must come before the cast below, which would turn -1 into a huge index.
  if (actionIndex < 0 || actionIndex >= static_cast<int>(kClips.size())) return {};
  const int value = static_cast<int>(category);
  // Categories up to 1 use the first column, 2 and 3 the second, and higher ones the third. Action
  // 4 with category 2 therefore gives "wink", and with category 5 "stretch".
  const std::size_t column = value <= 1 ? 0 : (value <= 3 ? 1 : 2);
  return kClips[static_cast<std::size_t>(actionIndex)][column];
}
