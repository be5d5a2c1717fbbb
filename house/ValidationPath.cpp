/*
 * Keeps app data in the first usable folder of a preference list. Candidates probes the folders on
 * first use and caches those that pass; reading and saving both walk that list, so they agree on
 * the order. Saving prefers the place where the file already is and moves on to the candidates if
 * that write fails. Reset drops the cache, and the next call probes again.
 */
#include "house/ValidationPath.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>

#include "engine/Application.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Unset means not probed yet, while an empty list means that no folder passed. Reset destroys the
// list, so a reference from Candidates must not be kept across it.
std::optional<std::vector<fs::path>> candidates;

// The normal form lets paths be compared as text later. A part must not begin with a slash, since
// appending an absolute path replaces what came before.
fs::path Join(const fs::path& root, std::initializer_list<std::string_view> parts) {
  fs::path path = root;
  for (std::string_view part : parts) path /= fs::path(part);
  return path.lexically_normal();
}

}  // namespace

bool ValidationPath::IsWritable(const fs::path& folder) {
  std::error_code error;
  // Only the last level may be missing. A card whose parent folder does not exist is skipped
  // rather than created as a whole tree.
  if (!fs::is_directory(folder.parent_path(), error)) return false;
  if (!fs::is_directory(folder, error)) {
    engine::Log::Info("creating directory: " + folder.string());
    // Creation also returns false when the folder already exists, for example because another
    // process has just made it, hence the second look.
    if (!fs::create_directories(folder, error) && !fs::is_directory(folder, error)) {
      engine::Log::Info("persistent data path not writable: " + folder.string());
      return false;
    }
  }
  const fs::path probe = folder / ("probe_" + std::to_string(std::random_device{}()) + ".tmp");
  bool written = false;
  {
    // The inner scope closes the probe before it is removed; some systems refuse to delete an open
    // file.
    std::ofstream file(probe, std::ios::binary | std::ios::trunc);
    written = static_cast<bool>(file << "probe") && static_cast<bool>(file.flush());
  }
  const bool removed = fs::remove(probe, error) && !error;
  if (!written || !removed) {
    engine::Log::Info("persistent data path not writable: " + folder.string());
    return false;
  }
  return true;
}

const std::vector<fs::path>& ValidationPath::Candidates() {
  if (candidates) return *candidates;
  const fs::path root = engine::Application::persistentDataPath;
  const std::string& id = engine::Application::identifier;
  // The app's internal files folder as the phone shows it to apps, else the system's own view of it.
  const fs::path internal = Join(root, {"storage", "emulated", "0", "Android", "data", id, "files"});
  const fs::path system = Join(root, {"data", "data", id, "files"});
  // If only the data folder itself exists, every phone path fails for want of a parent and the
  // list ends up holding just that folder.
  std::vector<fs::path> tried{IsWritable(internal) ? internal : system};
  for (const fs::path& external :
       {Join(root, {"storage", "sdcard0"}), Join(root, {"storage", "sdcard1"}), Join(root, {"mnt", "sdcard"})})
    tried.push_back(external);
  const fs::path own = fs::path(engine::Application::persistentDataPath).lexically_normal();
  if (std::find(tried.begin(), tried.end(), own) == tried.end()) tried.push_back(own);
  candidates.emplace();
  // The internal folder enters the list only after passing its probe, so it is not probed twice.
  for (const fs::path& folder : tried)
    if (folder == internal || IsWritable(folder)) candidates->push_back(folder);
  return *candidates;
}

void ValidationPath::Reset() { candidates.reset(); }

fs::path ValidationPath::GetPersistentFile(std::string_view relativePath) {
  std::error_code error;
  for (const fs::path& folder : Candidates())
    if (fs::exists(folder / fs::path(relativePath), error)) return folder / fs::path(relativePath);
  return {};
}

bool ValidationPath::Write(const fs::path& file, std::string_view data) {
  std::error_code error;
  // An error here is ignored because opening the file then fails and is reported below.
  fs::create_directories(file.parent_path(), error);
  bool written = false;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    written = static_cast<bool>(out.write(data.data(), static_cast<std::streamsize>(data.size()))) &&
              static_cast<bool>(out.flush());
  }
  if (written) return true;
  engine::Log::Info("couldn't save data to: " + file.string());
  // A partly written file must not stay, or GetPersistentFile would find it ahead of a good copy
  // in a later folder.
  fs::remove(file, error);
  return false;
}

bool ValidationPath::SaveData(std::string_view relativePath, std::string_view data) {
  const fs::path existing = GetPersistentFile(relativePath);
  if (!existing.empty() && Write(existing, data)) return true;
  for (const fs::path& folder : Candidates())
    if (Write(folder / fs::path(relativePath), data)) return true;
  engine::Log::Info("couldn't save data to any persistent data path");
  return false;
}
