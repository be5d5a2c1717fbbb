/*
 * Maps each language value to its name.
 */
#include "shell/Language.h"

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::Korean: return "Korean";
    case Language::English: return "English";
    case Language::Chinese_S: return "Chinese_S";
    case Language::Chinese_T: return "Chinese_T";
  }
  // Reached by numbers cast to Language, such as 7.
  return {};
}
