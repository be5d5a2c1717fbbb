#pragma once
// The crash report's entries as kept in memory and in stored settings under one key: each entry is
// kept already written, so adding one at the cap costs one entry's writing and one store.
#include <deque>
#include <string>

#include "platform/Logs.h"

class CrashLogCollection {
 public:
  // The stored text stays under this size; the oldest entries go first.
  static constexpr std::size_t MaxStoredBytes = 64 * 1024;

  explicit CrashLogCollection(std::string key) : key_(std::move(key)) {}

  void Load();
  void Add(Logs entry);
  // After a mail of the first `mailedCount` entries, taken when `mailedDropped` were left out:
  // removes what the mail held and keeps what came after.
  void RemoveMailed(std::size_t mailedCount, int mailedDropped);

  const std::deque<Logs>& entries() const { return entries_; }
  int dropped() const { return dropped_; }
  bool empty() const { return entries_.empty(); }

 private:
  void Save();

  std::string key_;
  std::deque<Logs> entries_;
  std::deque<std::string> written_;
  std::size_t writtenBytes_ = 0;
  int dropped_ = 0;
};
