/*
 * Writes log entries to stored preferences as one JSON text and reads them back. Saving turns each
 * entry into JSON with EntryJson and joins the pieces with Compose; both are public, as is
 * Overhead, so a caller can measure a text before storing it. Loading goes through Stored, which
 * treats unreadable text as nothing stored, and then skips or blanks the parts that don't fit.
 */
#include "platform/LogSaver.h"

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Prefs.h"

namespace {

std::string Member(const engine::Json& entry, const char* name) {
  return entry.contains(name) && entry[name].is_string() ? entry[name].get<std::string>() : std::string();
}

std::optional<engine::Json> Stored(const std::string& key) {
  const std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return std::nullopt;
  // With exceptions turned off, parse reports bad text as a discarded value, which the next line
  // turns into nullopt.
  auto json = engine::Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

}  // namespace

// The version is taken from the application at this moment, as Logs carries none; an entry loaded
// and saved again gets the version then running.
std::string LogSaver::EntryJson(const Logs& entry) {
  // Invalid UTF-8 in a message must not make the whole collection unwritable.
  return engine::Json{{"ErrorMsg", entry.condition},
                      {"StackTrace", entry.stackTrace},
                      {"LogType", entry.type},
                      {"Version", engine::Application::version},
                      {"Time", entry.dateTime}}
      .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::string LogSaver::Compose(const std::deque<std::string>& entries, int dropped) {
  // Reserves one byte per entry for commas, one more than needed when there are entries: three
  // entries use two commas.
  std::size_t size = Overhead(dropped) + entries.size();
  for (const std::string& entry : entries) size += entry.size();
  std::string text;
  text.reserve(size);
  text += "{\"list\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) text += ',';
    // Entries go in verbatim, so each must already be valid JSON, as EntryJson produces.
    text += entries[i];
  }
  text += "],\"dropped\":";
  text += std::to_string(dropped);
  text += '}';
  return text;
}

std::size_t LogSaver::Overhead(int dropped) {
  // The fixed text is 22 bytes, so a dropped count of 12 gives 24. The literal must stay in step
  // with the pieces Compose appends.
  return std::string("{\"list\":[],\"dropped\":}").size() + std::to_string(dropped).size();
}

void LogSaver::saveData(const std::string& key, const std::vector<Logs>& list, int dropped) {
  std::deque<std::string> entries;
  for (const Logs& entry : list) entries.push_back(EntryJson(entry));
  engine::Prefs::SetString(key, Compose(entries, dropped));
}

std::vector<Logs> LogSaver::loadData(const std::string& key) {
  std::vector<Logs> list;
  const auto json = Stored(key);
  if (!json || !json->contains("list") || !(*json)["list"].is_array()) return list;
  for (const engine::Json& entry : (*json)["list"]) {
    // One bad entry is skipped without losing the rest.
    if (!entry.is_object()) continue;
    list.push_back({Member(entry, "ErrorMsg"), Member(entry, "StackTrace"), Member(entry, "LogType"),
                    Member(entry, "Time")});
  }
  return list;
}

int LogSaver::loadDropped(const std::string& key) {
  const auto json = Stored(key);
  if (!json || !json->contains("dropped") || !(*json)["dropped"].is_number()) return 0;
  const double value = (*json)["dropped"].get<double>();
  // The bound keeps the value within int before the cast, which cuts fractions: 3.7 gives 3, while
  // negatives and 1e9 or more give 0.
  return value > 0 && value < 1e9 ? static_cast<int>(value) : 0;
}

std::string LogSaver::loadDataForString(const std::string& key) { return engine::Prefs::GetString(key); }

void LogSaver::deleteData(const std::string& key) { engine::Prefs::DeleteKey(key); }
