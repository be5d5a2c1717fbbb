#pragma once
// The four languages the game ships, stored as their numbers under "Language".
#include <string_view>

enum class Language : int {
  Korean = 0,
  English = 1,
  Chinese_S = 2,
  Chinese_T = 3,
};

// The value's name, which also names its text files ("English" -> "TextAssets/Languages/English").
// Empty for a value outside the four.
std::string_view LanguageName(Language language);
