/*
 * Decides from the text alone, without a name lookup, whether a host is this machine. Other
 * spellings are refused: "127.1" has two parts, not four.
 */
#include "sdk/backend/LoopbackHost.h"

#include <algorithm>
#include <cctype>

namespace sdk {

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // Four decimal numbers, the first 127.
  int parts = 0;
  int first = -1;
  std::size_t at = 0;
  for (;;) {
    const std::size_t dot = host.find('.', at);
    const std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    // Three digits at most keep std::stoi in range; an empty part refuses "127..0.1" and a
    // trailing dot.
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return false;
    const int value = std::stoi(part);
    if (value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return parts == 4 && first == 127;
}

}  // namespace sdk
