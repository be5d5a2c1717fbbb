#pragma once
// Work handed to the main thread from other threads (native replies, service callbacks). Safe to
// call from any thread; the engine drains the queue in the input phase of the next frame.
#include <functional>
#include <string>

namespace engine {

struct MainThread {
  static void Post(std::function<void()> work);
  // Delivers (method, text) to the active object named `objectName`, as a handler call with one
  // text argument. Dropped with a log line when no object has that name.
  static void SendEngineMessage(std::string objectName, std::string method, std::string text);
  // Runs everything queued so far (the engine calls it).
  static void Drain();
  static void Clear();
};

}  // namespace engine
