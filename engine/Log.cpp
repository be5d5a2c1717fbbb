/*
 * Sends every log line through Write, which hands it first to the sink and then to the listeners
 * on the calling thread. Each stage has its own lock, and the first is released before the second
 * is taken. The mutexes, sink and event are function-local statics, so they are built on first
 * use, even by a line logged during static initialization.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
// Held while a line is raised, so listeners come and go between lines; recursive because a listener
// may log.
std::recursive_mutex& ListenerMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

Event<const std::string&, const std::string&, LogType>& Log::MessageReceived() {
  static Event<const std::string&, const std::string&, LogType> event;
  return event;
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
  Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  const std::string text(message);
  {
    // The sink runs under this lock, so SetSink cannot replace it mid-call. The mutex is not
    // recursive: a sink must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
      CurrentSink()(type, text);
    } else {
      std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
  }
  // The sink lock is free by now, so a listener that logs can pass through Write again.
  std::lock_guard listeners(ListenerMutex());
  MessageReceived().Invoke(text, std::string(stackTrace), type);
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(ListenerMutex());
  return MessageReceived().Add(std::move(listener));
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(ListenerMutex());
  MessageReceived().Remove(id);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
