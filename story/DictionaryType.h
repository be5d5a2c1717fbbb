#pragma once
// The two families of the dictionary.
enum class DictionaryType : int { Character = 0, Pet = 1 };
