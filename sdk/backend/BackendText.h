#pragma once
// Checks on texts that reach the service: valid UTF-8, length in code points, no control characters.
#include <cstddef>
#include <string_view>

namespace sdk {

struct BackendText {
  static bool IsValidUtf8(std::string_view text);
  // Code points of valid UTF-8.
  static std::size_t Length(std::string_view text);
  // C0 controls, DEL and C1 controls.
  static bool HasControlCharacters(std::string_view text);
  // A plain name: [A-Za-z0-9_], 1 to `maxLength` characters (column names, table names).
  static bool IsIdentifier(std::string_view text, std::size_t maxLength = 64);
};

}  // namespace sdk
