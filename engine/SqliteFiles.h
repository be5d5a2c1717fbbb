#pragma once
// What an SQLite store's files on disk say before SQLite is let at them, and how a damaged store
// is kept aside. Shared by the stored settings and the backend service's database.
//
// SQLite deletes the -wal beside a database file that holds no page (zero length, or missing),
// and an empty file passes its integrity check, so an emptied store would silently lose every
// commit still in its -wal. `Inspect` sees that first.
#include <string>

struct sqlite3;

namespace engine {

struct SqliteFiles {
  enum class Verdict {
    New,      // no file, or an empty one with nothing beside it: a brand-new store
    Present,  // long enough to be read; SQLite's own checks decide the rest
    Damaged,  // shorter than one page, or missing or empty beside a -wal or -shm
  };

  // Looks at `path`, its -wal and -shm. `reason` says why a store is damaged.
  static Verdict Inspect(const std::string& path, std::string& reason);

  // Moves the file and its -wal and -shm to "<path>.bad-yyyyMMdd-HHmmss[-N]" (device clock), a name
  // none of the three has yet, so an earlier copy is never overwritten. On success `movedTo` is the
  // new name of the main file; on failure `error` names the file that could not move.
  static bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

  // Keeps the -wal file (emptied) when the last connection closes instead of deleting it, so a
  // main file emptied later is still told apart from a brand-new one. Call right after opening.
  static void KeepJournalFile(sqlite3* db);

  // Copies the -wal into the main file and empties the -wal; false (with `error`) when another
  // connection's readers kept part of it. Passive: copies what it can without waiting on anyone.
  static bool Checkpoint(sqlite3* db, bool truncate, std::string& error);
};

}  // namespace engine
