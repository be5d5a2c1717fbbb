#pragma once
// Writes compact JSON text straight into a string, for texts written often (the saves), where
// building a document first costs more than the writing itself.
//
//   JsonWriter w;
//   w.BeginObject().Key("list").BeginArray().Int(1).Int(2).EndArray().EndObject();
//   w.str() == R"({"list":[1,2]})"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& Int(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& String(std::string_view text);
  // Text that already is one JSON value.
  JsonWriter& Raw(std::string_view json);
  // A text that may hold bytes that are not UTF-8, written as nlohmann's dump with the replace error
  // handler writes it (each invalid sequence as U+FFFD), so saved texts keep their bytes.
  JsonWriter& TextReplacingInvalid(std::string_view text);

  // Key and value in one call, inside an object.
  JsonWriter& Int(std::string_view key, long long value) { return Key(key).Int(value); }
  JsonWriter& Bool(std::string_view key, bool value) { return Key(key).Bool(value); }
  JsonWriter& String(std::string_view key, std::string_view text) { return Key(key).String(text); }
  JsonWriter& TextReplacingInvalid(std::string_view key, std::string_view text) {
    return Key(key).TextReplacingInvalid(text);
  }

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void BeforeValue();
  void WriteQuoted(std::string_view text);

  std::string out_;
  // Per open container: something was written in it. Bytes, not bits: this is asked before every value.
  std::vector<std::uint8_t> hasItem_;
  bool afterKey_ = false;
};

}  // namespace engine
