#include "engine/JsonWriter.h"

#include <charconv>

#include "engine/Json.h"
#include "engine/text/TextEncoding.h"

namespace engine {

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasItem_.empty()) {
    std::uint8_t& has = hasItem_.back();
    if (has) out_ += ',';
    has = 1;
  }
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  if (hasItem_.capacity() == 0) hasItem_.reserve(16);
  hasItem_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  if (!hasItem_.empty()) hasItem_.pop_back();
  return *this;
}

namespace {

// Bytes a JSON string cannot hold as they are: the control characters, the quote and the backslash.
struct EscapeTable {
  bool needs[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 0x20; ++c) needs[c] = true;
    needs[static_cast<unsigned char>('"')] = true;
    needs[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr EscapeTable kEscape;

std::size_t PlainPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !kEscape.needs[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

}  // namespace

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  // Keys are nearly always plain words: quotes, key and colon in one append.
  if (PlainPrefix(key) == key.size()) {
    const std::size_t at = out_.size();
    out_.resize(at + key.size() + 3);
    char* p = out_.data() + at;
    *p++ = '"';
    key.copy(p, key.size());
    p[key.size()] = '"';
    p[key.size() + 1] = ':';
  } else {
    WriteQuoted(key);
    out_ += ':';
  }
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
  BeforeValue();
  if (value >= 0 && value < 10) {
    out_ += static_cast<char>('0' + value);
    return *this;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  WriteQuoted(text);
  return *this;
}

void JsonWriter::WriteQuoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out_ += '"';
  // Runs of plain bytes go in whole: saves are written on every change, so this is a hot path.
  std::size_t run = 0;
  for (std::size_t i = PlainPrefix(text); i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (!kEscape.needs[byte]) continue;  // UTF-8 passes through
    out_.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        out_ += "\\u00";
        out_ += hex[byte >> 4];
        out_ += hex[byte & 0x0f];
    }
  }
  out_.append(text.data() + run, text.size() - run);
  out_ += '"';
}

JsonWriter& JsonWriter::TextReplacingInvalid(std::string_view text) {
  if (TextEncoding::IsValidUtf8(text)) return String(text);
  // Rare (a name typed outside the game): the tree's own replacement rules, byte for byte.
  return Raw(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  out_ += json;
  return *this;
}

}  // namespace engine
