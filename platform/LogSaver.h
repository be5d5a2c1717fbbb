#pragma once
// The crash report's stored collection: one JSON object under a plain stored-settings key,
// {"list": [{"ErrorMsg", "StackTrace", "LogType", "Version", "Time"} ...], "dropped": n}, oldest
// first; "dropped" counts the oldest entries left out to keep the text under its cap.
#include <deque>
#include <string>
#include <vector>

#include "platform/Logs.h"

struct LogSaver {
  static void saveData(const std::string& key, const std::vector<Logs>& list, int dropped = 0);
  // Empty for a missing or empty key, text that is not a JSON object, a missing or empty "list".
  static std::vector<Logs> loadData(const std::string& key);
  static int loadDropped(const std::string& key);
  static std::string loadDataForString(const std::string& key);
  static void deleteData(const std::string& key);

  // One entry as the collection writes it, with the app's version now.
  static std::string EntryJson(const Logs& entry);
  // The whole text from entries already written.
  static std::string Compose(const std::deque<std::string>& entries, int dropped);
  // Bytes Compose adds around the entries (the commas between them not counted).
  static std::size_t Overhead(int dropped);
};
