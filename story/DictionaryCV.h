#pragma once
// The number of cells of each dictionary list.
#include "pets/PetCV.h"
#include "story/DictionaryType.h"
#include "story/QuestCV.h"

struct DictionaryCV {
  static constexpr int FullCount(DictionaryType type) {
    switch (type) {
      case DictionaryType::Pet: return PetCV::FullCount;
      case DictionaryType::Character: return QuestCV::CharacterFullCount;
    }
    return 0;
  }
};
