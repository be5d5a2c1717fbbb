#pragma once
// Keeps the errors and exceptions the game logs in "savelog" across runs and mails the collection
// to the developer at the next start, from a worker thread; only what was mailed leaves the store.
// Lines logged on other threads are recorded on the main thread, in the next frame.
#include <deque>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/Log.h"
#include "platform/CrashLogCollection.h"

class OlvaroCrashReporter : public engine::Component {
 public:
  static constexpr const char* SaveKey = "savelog";
  // A message or stack trace longer than this is cut, so one entry never fills the store alone.
  static constexpr std::size_t MaxFieldBytes = 8 * 1024;

  static OlvaroCrashReporter* Instance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // (message, stack trace, kind) as the engine raises it, on any thread.
  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

  bool developMode = true;
  bool enableOnEditor = true;
  bool enableMailing = true;
  bool enableSave = true;  // kept for the scene's switches; entries are always stored
  std::string stackTrace;  // nothing assigns it; the reporter draws no label
  // The stored collection plus this run's entries.
  const std::deque<Logs>& logInfoList() const { return collection_.entries(); }

 private:
  void Record(Logs entry);
  void mailLog();

  CrashLogCollection collection_{SaveKey};
  int listener_ = 0;
  bool recording_ = false;
  std::thread::id mainThread_;
  static engine::Ref<OlvaroCrashReporter> cache_;
};
