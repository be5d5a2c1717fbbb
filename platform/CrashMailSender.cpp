/*
 * Sends mail on a background thread held in one static Worker. Start claims the slot under the
 * mutex; the thread sends, posts the result to the main thread and clears the flag, which lets the
 * next Start in.
 */
#include "platform/CrashMailSender.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

struct Worker {
  std::mutex mutex;
  std::thread thread;
  std::atomic<bool> sending{false};
  // Destroying a joinable std::thread terminates the program, so exit waits for a running send.
  ~Worker() {
    if (thread.joinable()) thread.join();
  }
};

Worker& worker() {
  static Worker instance;
  return instance;
}

}  // namespace

bool CrashMailSender::Start(sdk::mail::SmtpSettings settings, std::string subject, std::string body,
                            std::function<void(const sdk::mail::SmtpResult&)> done) {
  Worker& w = worker();
  std::lock_guard lock(w.mutex);
  if (w.sending) return false;
  if (w.thread.joinable()) w.thread.join();  // the last send has ended; only its thread is left
  w.sending = true;
  w.thread = std::thread([settings = std::move(settings), subject = std::move(subject), body = std::move(body),
                          done = std::move(done)] {
    const sdk::mail::SmtpResult result = sdk::mail::SmtpMailer::Send(settings, subject, body);
    engine::MainThread::Post([result, done] { done(result); });
    worker().sending = false;
  });
  return true;
}

bool CrashMailSender::IsSending() { return worker().sending; }

void CrashMailSender::Wait() {
  Worker& w = worker();
  std::lock_guard lock(w.mutex);
  // The sending thread never takes the mutex, so joining while holding it cannot deadlock; a Start
  // made meanwhile blocks until the join ends.
  if (w.thread.joinable()) w.thread.join();
}
