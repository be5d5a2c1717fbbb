/*
 * Claims daily and weekly mission entries through one shared template, which marks an entry as
 * received if UserCV finds its mission cleared.
 */
#include "profile/UserCV.h"
#include "story/DailyMisson.h"
#include "story/WeeklyMission.h"

namespace {

template <typename Entry>
void ReceiveEntry(Entry& entry, const std::function<void(bool)>& callback) {
  const bool clear = entry.IsClear();
  if (clear) entry.IsReceiveReward = true;
  // Runs for an uncleared entry too, with false, and leaves that entry unmarked.
  if (callback) callback(clear);
}

}  // namespace

bool DailyMisson::IsClear() const { return UserCV::IsClear_DailyMission(type, count); }
void DailyMisson::Receive(const std::function<void(bool)>& callback) { ReceiveEntry(*this, callback); }

bool WeeklyMission::IsClear() const { return UserCV::IsClear_WeeklyMission(type, count); }
void WeeklyMission::Receive(const std::function<void(bool)>& callback) { ReceiveEntry(*this, callback); }
