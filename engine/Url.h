#pragma once
// URL escaping with a fixed character table, so the same text always escapes to the same bytes
// (a value built from it is stored and compared across runs and versions).
#include <string>
#include <string_view>

namespace engine {

struct Url {
  // Keeps A-Z a-z 0-9 and "-_."; a space becomes '+'; every other byte becomes "%xx" in lower-case
  // hex (UTF-8 text is escaped byte by byte).
  static std::string Escape(std::string_view text);
  // "%xx" in either case gives the byte and '+' a space; a '%' not followed by two hex digits is
  // kept as it is.
  static std::string Unescape(std::string_view text);
};

}  // namespace engine
