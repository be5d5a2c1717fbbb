#pragma once
// The local notification plug-in: schedule one notification, clear all. It keeps what is pending,
// each with its fire time on the device clock, as the operating system would.
//
// A pending id scheduled again replaces the older one. A negative delay is refused: the result is
// -1 and an error line is written, nothing is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace sdk {

struct NotificationColor {
  int r = 0, g = 0, b = 0, a = 255;
  bool operator==(const NotificationColor&) const = default;
};

struct ScheduledNotification {
  int id = 0;
  std::int64_t delayMs = 0;
  std::string title;
  std::string message;
  NotificationColor color;
  bool sound = false;
  bool vibrate = false;
  bool lights = false;
  std::string largeIcon;
  std::string soundName;
  std::string channel;
  std::vector<std::string> actions;
  engine::DateTime fireTime;
};

struct LocalNotifications {
  // Returns the id, or -1 when refused.
  static int Schedule(int id, std::int64_t delayMs, const std::string& title, const std::string& message,
                      NotificationColor color, bool sound, bool vibrate, bool lights, const std::string& largeIcon,
                      const std::string& soundName, const std::string& channel,
                      const std::vector<std::string>& actions);
  static void ClearAll();

  // Pending notifications in the order they were scheduled.
  static const std::vector<ScheduledNotification>& Pending();
  static int ClearAllCount();
  static void ResetForTests();
};

}  // namespace sdk
