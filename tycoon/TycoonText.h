#pragma once
// Readers for the tycoon data texts (stage files, balance tables, order texts): views into the text,
// no copies.
#include <charconv>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tycoon_text {

// A whole decimal integer (an optional leading '-'); nothing for an empty text or anything else.
inline std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fills `out` with the first fields of text split at separator and returns how many fields the text
// has (which may be more than out holds).
inline std::size_t SplitInto(std::string_view text, char separator, std::span<std::string_view> out) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (count < out.size())
      out[count] = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    ++count;
    if (at == std::string_view::npos) return count;
    start = at + 1;
  }
}

// Every field of text split at separator (an empty text is one empty field).
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A shipped text without its UTF-8 byte-order mark and its trailing line ends.
inline std::string_view StripTextAsset(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace tycoon_text
