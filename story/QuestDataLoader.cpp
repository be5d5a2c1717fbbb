/*
 * Turns the shipped quest texts into rows and script steps, and works out which quests a cleared
 * one opens. LoadData splits and repairs a row, so callers can read its fields by position.
 * LoadQuestData takes the script field of such a row and appends its steps in order. NextQuestList
 * loads further rows to compare groups, and reads each call's rows from the resources again.
 * Broken data is logged or replaced by defaults, not thrown.
 */
#include "story/QuestDataLoader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "profile/UserManager.h"

namespace {

constexpr int kTitleField = 1;
constexpr int kScriptField = 10;
constexpr int kGroupField = 14;

bool IsTextField(int field) { return field == kTitleField || field == kScriptField; }
// Opened quests and the pet read "-1" when empty; other numbers 0.
const char* EmptyValue(int field) {
  if (IsTextField(field)) return "";
  return field >= 4 && field <= 8 ? "-1" : "0";
}

// The number an empty or broken field reads as (text fields count as 0).
int EmptyNumber(int field) { return field >= 4 && field <= 8 ? -1 : 0; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int Group(const std::vector<std::string>& row) { return QuestDataLoader::FieldNumber(row, kGroupField); }

}  // namespace

std::optional<int> QuestDataLoader::ParseNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus sign, so "+5" needs this to read as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: "12a" gives nothing, and so does a value too large for int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

int QuestDataLoader::FieldNumber(const std::vector<std::string>& row, int field) {
  if (field < 0 || field >= static_cast<int>(row.size())) return EmptyNumber(field);
  return ParseNumber(row[static_cast<std::size_t>(field)]).value_or(EmptyNumber(field));
}

std::optional<std::vector<std::string>> QuestDataLoader::LoadData(int index) {
  if (index < 0) return std::nullopt;
  // Resources are numbered from 1, so index 0 reads "TextAssets/QuestData/1".
  const std::string path = "TextAssets/QuestData/" + std::to_string(index + 1);
  if (!engine::Resources::HasText(path)) return std::nullopt;
  auto text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  std::string& line = *text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::vector<std::string> fields;
  fields.reserve(FieldCount);
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    // Neighbouring bars give an empty field, so later fields keep their positions. For the same
    // reason a title or script must not contain a bar itself.
    fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const bool shortRow = fields.size() < FieldCount;
  std::string repaired;
  // Fields added here already hold valid defaults, so the number check below does not list them as
  // repaired.
  for (int field = static_cast<int>(fields.size()); field < FieldCount; ++field) fields.emplace_back(EmptyValue(field));
  for (int field = 0; field < FieldCount; ++field) {
    if (IsTextField(field)) continue;
    std::string& value = fields[static_cast<std::size_t>(field)];
    if (ParseNumber(value)) continue;
    if (!repaired.empty()) repaired += ", ";
    repaired += std::to_string(field);
    value = EmptyValue(field);
  }
  if (shortRow || !repaired.empty()) {
    std::string message = "Quest " + std::to_string(index + 1) + ": ";
    if (shortRow) message += "the row has fewer than 15 fields";
    if (shortRow && !repaired.empty()) message += "; ";
    if (!repaired.empty()) message += "no number in field " + repaired;
    engine::Log::Warning(message + ", read as empty");
  }
  return fields;
}

std::optional<engine::Json> QuestDataLoader::ConvertToQuestData(std::string_view data) {
  auto parsed = engine::json::ParseQuietly(data);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

int QuestDataLoader::StepInt(const engine::Json& step, std::string_view key, int fallback) {
  const engine::Json& value = engine::json::Get(step, key);
  // NaN stands for "no number", which keeps a real 0 apart from a missing value.
  const double number = engine::json::ToDouble(value, std::numeric_limits<double>::quiet_NaN());
  if (!std::isfinite(number)) return fallback;
  const double rounded = std::round(number);
  // Converting a double outside the int range is undefined in C++, so the range is checked before
  // the cast. Halves round away from zero: 2.5 gives 3.
  if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(rounded);
}

void QuestDataLoader::LoadQuestData(const std::string& data, std::vector<engine::Json>& myList, int questIndex) {
  const auto script = ConvertToQuestData(data);
  if (!script) return;
  const engine::Json& list = engine::json::Get(*script, "data_list");
  if (!list.is_array() || list.empty()) return;
  // The first envelope carrying each order number; only those are decoded, each once.
  std::map<int, std::size_t> byOrder;
  for (std::size_t position = 0; position < list.size(); ++position) {
    const engine::Json& envelope = list[position];
    const int order = engine::json::Has(envelope, "i") ? StepInt(envelope, "i", -1) : static_cast<int>(position);
    // emplace leaves an existing entry alone, so the first of two envelopes with one number wins.
    // An "i" that holds no number becomes -1, which the loop below does not ask for.
    byOrder.emplace(order, position);
  }
  const int count = static_cast<int>(list.size());
  for (int wanted = 0; wanted < count; ++wanted) {
    const auto found = byOrder.find(wanted);
    // With three envelopes numbered 0, 1 and 3, steps 0 and 1 are added and the search for 2 ends
    // the list.
    if (found == byOrder.end()) {
      engine::Log::Error("Quest " + std::to_string(questIndex + 1) + ": no script step numbered " +
                         std::to_string(wanted) + " of " + std::to_string(count) + "; the steps end there");
      return;
    }
    const engine::Json& envelope = list[found->second];
    auto step = ConvertToQuestData(engine::json::GetString(envelope, "data"));
    if (!step) {
      // An unreadable step keeps its place as an empty object; the quest routine then reports it
      // as a step of unknown type and goes on.
      myList.emplace_back(engine::Json::object());
      continue;
    }
    if (StepInt(*step, "type") == 2 && !engine::json::Has(*step, "forceMove")) (*step)["forceMove"] = 1;
    myList.push_back(std::move(*step));
  }
}

std::vector<int> QuestDataLoader::OwnNextQuests(const std::vector<std::string>& row) {
  std::vector<int> next;
  for (int field = 4; field <= 7; ++field) {
    if (field >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(field)] == "-1") continue;
    // Quest numbers start at 1; anything below names no quest (and the smallest int has no index).
    const auto number = ParseNumber(row[static_cast<std::size_t>(field)]);
    // Rows name quests by number and the code uses indexes, so a field of "23" opens index 22.
    if (number && *number >= 1) next.push_back(*number - 1);
  }
  return next;
}

std::vector<int> QuestDataLoader::NextQuestList(int curIndex) {
  const auto row = LoadData(curIndex);
  if (!row) return {};
  const int group = Group(*row);

  const int firstNext = FieldNumber(*row, 4);
  const auto first = firstNext >= 1 ? LoadData(firstNext - 1) : std::nullopt;
  // The group does not move forward yet, so the quest simply opens its own successors.
  if (first && Group(*first) <= group) return OwnNextQuests(*row);

  if (UserManager::user) {
    for (int doing : UserManager::user->DoingQuestIndexes) {
      // The quest itself can still be in the doing list, because the quest routine asks for the
      // next quests before it clears this one.
      if (doing == curIndex) continue;
      const auto other = LoadData(doing);
      if (other && Group(*other) == group) return {};
    }
  }

  int after = curIndex + 1;
  for (;; ++after) {
    const auto next = LoadData(after);
    // No row of a later group follows, so there is no group exit to look for.
    if (!next) return OwnNextQuests(*row);
    if (Group(*next) > group) break;
  }
  // If rows 10 to 12 form the group and row 13 starts the next, the walk begins at 12 and takes
  // the first row that opens anything. So it does not matter which quest of the group is cleared
  // last.
  for (int index = after - 1; index >= 0; --index) {
    const auto back = index == curIndex ? row : LoadData(index);
    if (!back) continue;
    auto next = OwnNextQuests(*back);
    if (!next.empty()) return next;
  }
  return {};
}
