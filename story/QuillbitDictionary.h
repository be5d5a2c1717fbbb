#pragma once
// One dictionary entry: its family, its position in that family's list and whether the player has
// looked at it (false marks it new).
#include "story/DictionaryType.h"

struct QuillbitDictionary {
  DictionaryType type = DictionaryType::Character;
  int Index = 0;
  bool IsConfirm = false;

  bool operator==(const QuillbitDictionary&) const = default;
};
