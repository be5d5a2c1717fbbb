/*
 * Finds a writable data folder and keeps small files in it, next to thin wrappers for hashing,
 * encoding and quitting. Saving and reading go through FilePath, which asks
 * persistentDataPathInternal for the folder; the first such call probes the candidates and later
 * ones use the kept result. Bytes and texts share the same read and write templates and differ
 * only in the file type.
 */
#include "platform/VantrelleUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/text/TextEncoding.h"
#include "sdk/native/JavaWorld.h"

namespace fs = std::filesystem;

std::string VantrelleUtils::m_internalPersistentDataPath;

namespace {

fs::path FilePath(const std::string& filename, const char* type) {
  if (filename.empty()) throw std::invalid_argument("filename");
  return VantrelleUtils::appendPersistentPath(filename, type);
}

template <typename Bytes>
bool ReadWhole(const std::string& filename, const char* type, Bytes& out) {
  // Cleared first, so an empty name or a missing file never leaves old content in the caller's
  // buffer. The empty name returns before FilePath could throw.
  out.clear();
  if (filename.empty()) return false;
  std::ifstream in(FilePath(filename, type), std::ios::binary);
  if (in) out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

template <typename Bytes>
void WriteWhole(const std::string& filename, const char* type, const Bytes& bytes) {
  // An existing file is replaced, not appended to. An empty name throws in FilePath before a file
  // is opened.
  std::ofstream out(FilePath(filename, type), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

bool VantrelleUtils::IsDirectoryWritable(const std::string& path) {
  std::error_code error;
  if (path.empty() || !fs::is_directory(path, error)) return false;
  // The random number keeps the probe from landing on a file that is already there.
  const fs::path probe = fs::path(path) / ("probe-" + std::to_string(std::random_device()()) + ".tmp");
  {
    // The inner scope closes the file before it is removed.
    std::ofstream out(probe);
    if (!out) return false;
  }
  return fs::remove(probe, error) && !error;
}

std::optional<std::string> VantrelleUtils::GetPersistentDataPath(const std::vector<std::string>& components) {
  std::string path;
  // {"data", "data", id, "files"} becomes "/data/data/<id>/files"; an empty list becomes "/".
  for (const std::string& component : components) path += "/" + component;
  if (path.empty()) path = "/";
  std::error_code error;
  const fs::path folder(path);
  // Only the last folder is ever created, so a candidate whose parent is missing is given up and
  // no chain of folders is made.
  if (!fs::is_directory(folder.parent_path(), error)) return std::nullopt;
  if (!fs::exists(folder, error)) {
    engine::Log::Info("creating directory: " + path);
    fs::create_directory(folder, error);
    if (error) {
      engine::Log::Error(error.message());
      return std::nullopt;
    }
  }
  if (IsDirectoryWritable(path)) return path;
  engine::Log::Warning("persistent data path not writable: " + path);
  return std::nullopt;
}

std::string VantrelleUtils::persistentDataPathInternal() {
  // Empty means not found yet, so a failed search is not kept and the next call probes again.
  if (!m_internalPersistentDataPath.empty()) return m_internalPersistentDataPath;
  std::string path = engine::Application::persistentDataPath;
  if (!IsDirectoryWritable(path)) {
    const std::string& id = engine::Application::identifier;
    path = GetPersistentDataPath({"storage", "emulated", "0", "Android", "data", id, "files"}).value_or("");
    if (path.empty()) path = GetPersistentDataPath({"data", "data", id, "files"}).value_or("");
  }
  m_internalPersistentDataPath = path;
  return path;
}

std::string VantrelleUtils::appendPersistentPath(const std::string& name, const std::string& type) {
  // The name "save" with type "dat" gives "<folder>/save.dat".
  return persistentDataPathInternal() + "/" + name + "." + type;
}

void VantrelleUtils::SaveToFile(const std::string& filename, const std::vector<std::uint8_t>& bytes) {
  WriteWhole(filename, "dat", bytes);
}

void VantrelleUtils::SaveToFile(const std::string& filename, const std::string& text) {
  WriteWhole(filename, "txt", text);
}

bool VantrelleUtils::ReadFromFile(const std::string& filename, std::vector<std::uint8_t>& bytes) {
  return ReadWhole(filename, "dat", bytes);
}

bool VantrelleUtils::ReadFromFile(const std::string& filename, std::string& text) {
  return ReadWhole(filename, "txt", text);
}

std::string VantrelleUtils::getMd5Hash(const std::string& input) { return engine::Crypto::Md5Hex(input); }

std::string VantrelleUtils::make64(const std::string& text) { return engine::Crypto::Base64Encode(text); }

// Text that is not Base64 gives an empty string, which looks the same as an encoded empty text.
std::string VantrelleUtils::get64(const std::string& base64) {
  return engine::Crypto::Base64Decode(base64).value_or("");
}

std::vector<std::uint8_t> VantrelleUtils::GetBytes(const std::string& text) {
  return engine::TextEncoding::GetUtf16Bytes(text);
}

std::optional<std::string> VantrelleUtils::GetString(const std::vector<std::uint8_t>& bytes) {
  // Each UTF-16 unit takes two bytes: 4 bytes hold two units, while 3 bytes cannot be split and
  // give nothing.
  if (bytes.size() % 2 != 0) {
    engine::Log::Info("error in GetString");
    return std::nullopt;
  }
  return engine::TextEncoding::FromUtf16Bytes(bytes);
}

void VantrelleUtils::QuitApplication() {
  auto& world = sdk::native::JavaWorld::Get();
  world.MoveTaskToBack();
  world.Finish();
}

void VantrelleUtils::ResetForTests() { m_internalPersistentDataPath.clear(); }
