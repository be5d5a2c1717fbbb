/*
 * Turns the raw rows of the two event charts into typed rows, keeping no state between calls. For
 * each row the readers check the columns, convert the numbers, and let QuillbitEvent parse the
 * hours. The first row that fails goes through Stop and ends the loop, with the rows already read
 * kept. The readers differ on a repeated type: ReadEvents stops there, while ReadPurchaseEvents
 * marks the row and goes on.
 */
#include "shop/QuillbitEventChart.h"

#include <charconv>
#include <set>

namespace {

namespace json = engine::json;
using engine::Json;

// The cell's text, or nothing when the row lacks the column.
std::optional<std::string> Cell(const Json& row, const char* column) {
  if (!row.is_object() || !row.contains(column) || row[column].is_null()) return std::nullopt;
  return json::TypedString(row, column);
}

void Stop(QuillbitEventChart::Reading& reading, std::size_t row, std::string reason) {
  reading.stopped = true;
  reading.stopRow = row;
  reading.stopReason = std::move(reason);
}

// The columns every row of a chart carries; false (and the reading stopped) when one is missing.
bool HasColumns(QuillbitEventChart::Reading& reading, const Json& row, std::size_t index,
                std::initializer_list<const char*> columns) {
  for (const char* column : columns)
    if (!Cell(row, column)) {
      Stop(reading, index, std::string("no column \"") + column + "\"");
      return false;
    }
  return true;
}

}  // namespace

namespace {

// The whole text read as one number (a leading "+" allowed), or nothing.
template <typename T, typename... Format>
std::optional<T> Whole(std::string_view text, Format... format) {
  // std::from_chars does not accept a leading plus, so "+5" is read as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format...);
  // Requiring the end to be reached rejects trailing characters: "12a" is no number, and "4.5" is
  // no integer. A value out of range for T, such as 3000000000 for a 32-bit int, fails through the
  // error code.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> QuillbitEventChart::Integer(std::string_view text) { return Whole<int>(text); }

std::optional<float> QuillbitEventChart::Number(std::string_view text) {
  return Whole<float>(text, std::chars_format::fixed | std::chars_format::scientific);
}

QuillbitEventChart::Reading QuillbitEventChart::ReadEvents(const Json& rows) {
  Reading reading;
  // A chart that is not an array gives an empty reading that is not marked as stopped.
  if (!rows.is_array()) return reading;
  std::set<int> types;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Json& row = rows[index];
    // The dereferenced Cell calls below rely on this check having found every listed column.
    if (!HasColumns(reading, row, index, {"type", "start", "end", "val"})) break;
    const auto type = Integer(*Cell(row, "type"));
    const auto value = Number(*Cell(row, "val"));
    if (!type) {
      Stop(reading, index, "\"type\" is not a number: " + *Cell(row, "type"));
      break;
    }
    if (!value) {
      Stop(reading, index, "\"val\" is not a number: " + *Cell(row, "val"));
      break;
    }
    // insert reports false for a type already present, so with types 1, 2, 1 the reading stops at
    // index 2 and keeps two rows.
    if (!types.insert(*type).second) {
      Stop(reading, index, "a second row of type " + std::to_string(*type));
      break;
    }
    Row read{index, *type, *Cell(row, "start"), *Cell(row, "end"), {}, false};
    read.event = QuillbitEvent(read.start, read.end, *value);
    reading.rows.push_back(std::move(read));
  }
  return reading;
}

QuillbitEventChart::Reading QuillbitEventChart::ReadPurchaseEvents(const Json& rows) {
  Reading reading;
  if (!rows.is_array()) return reading;
  std::set<int> types;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Json& row = rows[index];
    if (!HasColumns(reading, row, index, {"type", "start", "end"})) break;
    const auto type = Integer(*Cell(row, "type"));
    if (!type) {
      Stop(reading, index, "\"type\" is not a number: " + *Cell(row, "type"));
      break;
    }
    // Here the same 1, 2, 1 yields three rows, the last with skipped set.
    Row read{index, *type, *Cell(row, "start"), *Cell(row, "end"), {}, !types.insert(*type).second};
    read.event = QuillbitEvent(read.start, read.end, 0.0f);
    reading.rows.push_back(std::move(read));
  }
  return reading;
}
