#pragma once
// A set of lines one character can say: the record's position and its localization keys.
#include <string>
#include <vector>

struct CharacterMent {
  int index = 0;
  std::vector<std::string> keys;
};
