/*
 * Works on a store at two stages. Inspect and MoveAside deal with the files by path, before SQLite
 * opens them: the first judges by existence, size and header, the second renames the set.
 * KeepJournalFile and Checkpoint need an open connection and act on its "main" database.
 */
#include "engine/SqliteFiles.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/DeviceClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSmallestPage = 512;

// The page size the file's header declares; the smallest page when the header does not read (then
// SQLite refuses the file itself as not a database).
std::uintmax_t DeclaredPageSize(const std::string& path) {
  unsigned char header[18] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return kSmallestPage;
  // The 16 bytes compared include the literal's terminating zero, which is part of the header.
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return kSmallestPage;
  // Big-endian, two bytes at offset 16: 0x10 0x00 gives 4096.
  const unsigned size = (unsigned(header[16]) << 8) | header[17];
  // 65536 does not fit in two bytes, so the format stores it as 1.
  if (size == 1) return 65536;
  // A valid size is a power of two, which has a single bit set, so size & (size - 1) is zero.
  if (size < kSmallestPage || size > 32768 || (size & (size - 1)) != 0) return kSmallestPage;
  return size;
}

}  // namespace

SqliteFiles::Verdict SqliteFiles::Inspect(const std::string& path, std::string& reason) {
  std::error_code error;
  // Looked up before the main file, because a missing or empty one means a new store only when
  // neither companion exists.
  const bool journal = fs::exists(path + "-wal", error) || fs::exists(path + "-shm", error);
  if (!fs::exists(path, error)) {
    if (!journal) return Verdict::New;
    reason = "the file is missing beside its -wal or -shm";
    return Verdict::Damaged;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return Verdict::Present;  // a folder or unreadable: SQLite says why
  if (size == 0) {
    if (!journal) return Verdict::New;
    reason = "the file is empty beside its -wal or -shm";
    return Verdict::Damaged;
  }
  const std::uintmax_t page = DeclaredPageSize(path);
  if (size < page) {
    reason = "the file is shorter than one page (" + std::to_string(size) + " of " + std::to_string(page) + " bytes)";
    return Verdict::Damaged;
  }
  return Verdict::Present;
}

bool SqliteFiles::MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  const std::string stem = path + ".bad-" + DeviceClock::Now().ToString("yyyyMMdd-HHmmss");
  std::error_code code;
  std::string target = stem;
  // All three names must be free, since the set moves under one stem; a second move within the
  // same second gets "-2".
  for (int n = 2; fs::exists(target, code) || fs::exists(target + "-wal", code) || fs::exists(target + "-shm", code);
       ++n)
    target = stem + "-" + std::to_string(n);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!fs::exists(from, code)) continue;
    fs::rename(from, target + suffix, code);
    if (code) {
      error = "could not move '" + from + "' aside: " + code.message();
      return false;
    }
  }
  // Set only after every rename succeeded, so a failed call leaves the caller's value alone.
  movedTo = target;
  return true;
}

void SqliteFiles::KeepJournalFile(sqlite3* db) {
  // The file control reads its setting through an int pointer; 1 turns persistence on.
  int keep = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

bool SqliteFiles::Checkpoint(sqlite3* db, bool truncate, std::string& error) {
  int logFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db, "main", truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                           &logFrames, &copiedFrames);
  // A passive checkpoint can return SQLITE_OK with frames left over, say 8 of 10, so the counts
  // must match too. Outside WAL mode both are -1 and this succeeds.
  if (rc == SQLITE_OK && copiedFrames == logFrames) return true;
  error = rc == SQLITE_OK ? std::to_string(copiedFrames) + " of " + std::to_string(logFrames) + " pages copied"
                          : std::string(sqlite3_errstr(rc)) + " (" + sqlite3_errmsg(db) + ")";
  return false;
}

}  // namespace engine
