/*
 * Records logged errors and exceptions in a stored collection and mails what earlier runs left
 * there. OnEnable loads the collection, starts the mail and only then listens to the log. Each
 * accepted line passes through HandleLog to Record, directly on the main thread or through a
 * posted action from another one. Mailed entries leave the store only in the callback of a
 * successful send.
 */
#include "platform/OlvaroCrashReporter.h"

#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "platform/CrashMailSender.h"
#include "platform/CrashMailSettings.h"
#include "platform/LogSaver.h"

engine::Ref<OlvaroCrashReporter> OlvaroCrashReporter::cache_;

namespace {

constexpr const char* kTimeFormat = "yyyy-MM-ddTHH:mm:sszzz";

std::string LocalTime() {
  return engine::DeviceClock::Now().ToString(kTimeFormat, engine::DeviceClock::UtcOffsetMinutes());
}

// At the limit of 8192 bytes the text is unchanged; a text of 9000 bytes becomes 8192 bytes plus
// "...", 8195 in all.
std::string Clipped(const std::string& text) {
  if (text.size() <= OlvaroCrashReporter::MaxFieldBytes) return text;
  return text.substr(0, OlvaroCrashReporter::MaxFieldBytes) + "...";
}

}  // namespace

OlvaroCrashReporter* OlvaroCrashReporter::Instance() { return engine::CachedInstance(cache_); }

void OlvaroCrashReporter::Awake() {
  if (!(developMode && enableOnEditor)) engine::Destroy(gameObject());
}

void OlvaroCrashReporter::OnEnable() {
  // The same test as in Awake, so a reporter marked for destruction loads, mails and listens to
  // nothing.
  if (!(developMode && enableOnEditor)) return;
  mainThread_ = std::this_thread::get_id();
  collection_.Load();
  if (enableMailing) mailLog();
  listener_ = engine::Log::AddListener(
      [this](const std::string& message, const std::string& trace, engine::LogType type) {
        HandleLog(message, trace, type);
      });
}

void OlvaroCrashReporter::OnDisable() {
  if (listener_) engine::Log::RemoveListener(listener_);
  listener_ = 0;
}

void OlvaroCrashReporter::HandleLog(const std::string& message, const std::string& trace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  // The time stays empty here. Record fills it, so a line from another thread carries the time it
  // was recorded.
  Logs entry{Clipped(message), Clipped(trace), engine::LogTypeName(type), {}};
  if (std::this_thread::get_id() == mainThread_) {
    Record(std::move(entry));
    return;
  }
  // Another thread (a native UI thread, a worker): the store and the list are the main thread's.
  engine::MainThread::Post([entry = std::move(entry)]() mutable {
    // The reporter is looked up when the action runs, since the one that posted it may be gone by
    // then.
    if (OlvaroCrashReporter* reporter = Instance()) reporter->Record(std::move(entry));
  });
}

void OlvaroCrashReporter::Record(Logs entry) {
  // An error raised by the store itself while recording would record itself without end.
  if (recording_) return;
  recording_ = true;
  entry.dateTime = LocalTime();
  collection_.Add(std::move(entry));
  recording_ = false;
}

void OlvaroCrashReporter::mailLog() {
  if (collection_.empty()) return;
  const sdk::mail::SmtpSettings settings = CrashMailSettings::Load();
  if (settings.host.empty()) {
    engine::Log::Warning("Crash report mail is off: no mail host is set; the report is kept");
    return;
  }
  const std::string subject = "Error Log: " + LocalTime();
  const std::string body = LogSaver::loadDataForString(SaveKey);
  // Both numbers are taken before the send, because entries may be recorded while the mail is
  // under way. With 3 entries now and 2 more later, the callback still passes 3.
  const std::size_t count = collection_.entries().size();
  const int droppedThen = collection_.dropped();
  const bool started = CrashMailSender::Start(settings, subject, body, [count, droppedThen](const auto& result) {
    if (!result.sent) {
      engine::Log::Warning("Crash report mail not sent, kept for the next start: " + result.error);
      return;
    }
    if (OlvaroCrashReporter* reporter = Instance()) {
      reporter->collection_.RemoveMailed(count, droppedThen);
      return;
    }
    // No reporter listens now: take the mailed entries out of the store itself.
    CrashLogCollection stored(SaveKey);
    stored.Load();
    stored.RemoveMailed(count, droppedThen);
  });
  if (!started) engine::Log::Warning("Crash report mail: a send is still running");
  engine::Log::Info("Crash report mail: " + body);
}
