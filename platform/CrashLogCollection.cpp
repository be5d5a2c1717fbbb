/*
 * Keeps log entries beside their written JSON and stores the result after each Add or
 * RemoveMailed. entries_ and written_ match position by position and writtenBytes_ is the total
 * length of the written texts, so a removal must update all three.
 */
#include "platform/CrashLogCollection.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "platform/LogSaver.h"

void CrashLogCollection::Load() {
  entries_.clear();
  written_.clear();
  writtenBytes_ = 0;
  for (Logs& entry : LogSaver::loadData(key_)) {
    written_.push_back(LogSaver::EntryJson(entry));
    writtenBytes_ += written_.back().size();
    entries_.push_back(std::move(entry));
  }
  dropped_ = LogSaver::loadDropped(key_);
}

void CrashLogCollection::Add(Logs entry) {
  std::string json = LogSaver::EntryJson(entry);
  writtenBytes_ += json.size();
  written_.push_back(std::move(json));
  entries_.push_back(std::move(entry));
  // A repeating error must neither fill the stored settings nor slow each frame down.
  while (written_.size() > 1 &&
         LogSaver::Overhead(dropped_ + 1) + writtenBytes_ + written_.size() - 1 > MaxStoredBytes) {
    // The loop stops at one entry, so the one just added is never removed here.
    writtenBytes_ -= written_.front().size();
    written_.pop_front();
    entries_.pop_front();
    ++dropped_;
  }
  Save();
}

void CrashLogCollection::RemoveMailed(std::size_t mailedCount, int mailedDropped) {
  // Entries the cap removed since the mail left were its oldest, so the mail held them too.
  const std::size_t goneSince = static_cast<std::size_t>(std::max(0, dropped_ - mailedDropped));
  // Say 5 entries were mailed at 2 dropped and dropped_ is now 5: 3 of them are gone already, so 2
  // more are removed and dropped_ becomes 0. With 7 gone since, none is removed and 2 stay
  // counted.
  const std::size_t remove = mailedCount > goneSince ? mailedCount - goneSince : 0;
  for (std::size_t i = 0; i < remove && !written_.empty(); ++i) {
    writtenBytes_ -= written_.front().size();
    written_.pop_front();
    entries_.pop_front();
  }
  dropped_ = static_cast<int>(goneSince > mailedCount ? goneSince - mailedCount : 0);
  Save();
}

void CrashLogCollection::Save() {
  if (entries_.empty() && dropped_ == 0) {
    LogSaver::deleteData(key_);
    return;
  }
  engine::Prefs::SetString(key_, LogSaver::Compose(written_, dropped_));
}
