#pragma once
// Finds a writable folder for app data among the phone's usual places: the app's internal files
// folder, the external cards, then the engine's own data folder. The list is built once. On this
// machine the phone's file system root is the data folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class ValidationPath : public engine::Component {
 public:
  // The folders that passed the write check, in order of preference.
  static const std::vector<std::filesystem::path>& Candidates();
  // The first candidate that holds the file; empty when none does.
  static std::filesystem::path GetPersistentFile(std::string_view relativePath);
  // Writes over the file where it is found, else in the first candidate that takes it (folders made
  // as needed). False when no candidate could be written.
  static bool SaveData(std::string_view relativePath, std::string_view data);

  // Builds the list again (the data folder moved).
  static void Reset();

 private:
  static bool IsWritable(const std::filesystem::path& folder);
  static bool Write(const std::filesystem::path& file, std::string_view data);
};
