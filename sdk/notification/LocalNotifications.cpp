/*
 * Keeps scheduled notifications in one list shared by the whole process, without a lock, so
 * callers must not use it from several threads at once. An entry stays past its fire time until
 * its id is scheduled again or the list is cleared.
 */
#include "sdk/notification/LocalNotifications.h"

#include <algorithm>

#include "engine/DeviceClock.h"
#include "engine/Log.h"

namespace sdk {
namespace {
std::vector<ScheduledNotification> pending;
int clearAllCount = 0;
}  // namespace

int LocalNotifications::Schedule(int id, std::int64_t delayMs, const std::string& title, const std::string& message,
                                 NotificationColor color, bool sound, bool vibrate, bool lights,
                                 const std::string& largeIcon, const std::string& soundName,
                                 const std::string& channel, const std::vector<std::string>& actions) {
  if (delayMs < 0) {
    engine::Log::Error("Local notification " + std::to_string(id) + " refused: negative delay " +
                       std::to_string(delayMs) + " ms");
    return -1;
  }
  // Comes after the delay check, so a refused call leaves the older entry alone. A replaced id
  // moves to the end: 1, 2, then 1 again gives 2, 1.
  std::erase_if(pending, [id](const ScheduledNotification& n) { return n.id == id; });
  ScheduledNotification notification{id,          delayMs,   title,   message, color, sound, vibrate, lights,
                                     largeIcon,   soundName, channel, actions, {}};
  // Dividing as a double keeps the fraction: 1500 ms becomes 1.5 seconds.
  notification.fireTime = engine::DeviceClock::Now().AddSeconds(static_cast<double>(delayMs) / 1000.0);
  pending.push_back(std::move(notification));
  return id;
}

void LocalNotifications::ClearAll() {
  pending.clear();
  ++clearAllCount;
}

// Gives the live list, so later scheduling or clearing changes what the caller sees.
const std::vector<ScheduledNotification>& LocalNotifications::Pending() { return pending; }
int LocalNotifications::ClearAllCount() { return clearAllCount; }

void LocalNotifications::ResetForTests() {
  pending.clear();
  clearAllCount = 0;
}

}  // namespace sdk
