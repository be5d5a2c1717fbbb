#pragma once
// Log lines at three levels plus caught exceptions. Every line is raised on `Log::MessageReceived`
// and written to the sink (stderr by default; tests capture instead).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct Log {
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // (message, stack trace, kind); raised on the thread that logged.
  static Event<const std::string&, const std::string&, LogType>& MessageReceived();
  // The same event, safe while other threads log: adding and removing wait for a line being raised.
  // A listener must not wait for another thread that is logging.
  using Listener = std::function<void(const std::string&, const std::string&, LogType)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  using Sink = std::function<void(LogType, const std::string&)>;
  // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

const char* LogTypeName(LogType type);

}  // namespace engine
