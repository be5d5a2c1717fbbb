#pragma once
// The publisher's small helpers: a writable data folder, small files in it, MD5, Base64, UTF-16
// bytes and quitting the app.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct VantrelleUtils {
  // The folder exists and a file with a random name can be made in it and removed again.
  static bool IsDirectoryWritable(const std::string& path);
  // "/" + the components joined by "/", made when its parent exists; nothing when it cannot be
  // used.
  static std::optional<std::string> GetPersistentDataPath(const std::vector<std::string>& components);
  // The engine's data folder, else the app's folders on the phone's storage; the first that works,
  // kept for the process.
  static std::string persistentDataPathInternal();
  static std::string appendPersistentPath(const std::string& name, const std::string& type);

  // <name>.dat for bytes and <name>.txt for texts. An empty name throws std::invalid_argument
  // naming "filename".
  static void SaveToFile(const std::string& filename, const std::vector<std::uint8_t>& bytes);
  static void SaveToFile(const std::string& filename, const std::string& text);
  // False only for an empty name. A missing file reads true with nothing in it.
  static bool ReadFromFile(const std::string& filename, std::vector<std::uint8_t>& bytes);
  static bool ReadFromFile(const std::string& filename, std::string& text);

  static std::string getMd5Hash(const std::string& input);
  static std::string make64(const std::string& text);
  static std::string get64(const std::string& base64);
  // The text's UTF-16 code units as bytes in memory order, and back (nothing for an odd count).
  static std::vector<std::uint8_t> GetBytes(const std::string& text);
  static std::optional<std::string> GetString(const std::vector<std::uint8_t>& bytes);

  // Sends the activity to the back and finishes it.
  static void QuitApplication();

  static void ResetForTests();

 private:
  static std::string m_internalPersistentDataPath;
};
