#pragma once
// Stored settings: a key-value store of ints and strings that outlives the process.
//
// The app opens an SQLite file in the player's data folder (`Open`); tests get a private
// in-memory store (`UseMemory`, `ResetForTests`). Reads come from an in-memory copy of every
// key; each write goes to that copy and straight through to the file's -wal, one commit per call,
// so a crash of the process loses nothing acknowledged. `Checkpoint` (on pause and every few
// minutes of play) and `Close` (on every clean exit) copy the -wal into the file itself.
//
// A key holds one value of one kind. Asking for the other kind (GetInt on a string) gives the
// fallback, while HasKey stays true: "never written" is told apart from any written value.
// Calls are meant for the main thread; a mutex keeps a stray call from another thread safe.
#include <string>
#include <string_view>

namespace engine {

struct Prefs {
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // Whether the key holds exactly this text (no copy is made).
  static bool HoldsString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Switches to the file at `path` (its folder is created) and loads every key. A file that is
  // not a sound store (not a database, truncated or emptied, failing its integrity check, a
  // foreign table) is logged and moved aside next to itself, with its -wal and -shm, as
  // "<path>.bad-yyyyMMdd-HHmmss[-N]", and a fresh store starts at `path`; it is never deleted.
  // Returns false, with a log line, when no file store could be opened; the store is then in
  // memory only, so the game still runs.
  static bool Open(const std::string& path);
  // Copies what the -wal holds into the file without waiting on anything; a no-op in memory or
  // inside a batch. A failure is logged.
  static void Checkpoint();
  // Checkpoints, empties the -wal and closes the file with one log line; the store is then an
  // empty one in memory. For the program's clean exits.
  static void Close();
  // Switches to a private, empty in-memory store.
  static void UseMemory();
  static void ResetForTests();

  static bool IsFileBacked();
  static std::string Path();  // empty when in memory

  // Groups the writes made while it lives into one commit, so that either all of them reach the
  // file or none does (a value and its companions, a save of several keys). Batches nest; the
  // outermost one commits. Reads inside a batch see its writes.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine
