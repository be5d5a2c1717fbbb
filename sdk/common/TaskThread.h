#pragma once
// A thread of a stand-in's own (a phone's UI thread, a library's callback thread) that runs the
// tasks handed to it one after another, in order. What a task throws stops at the task and goes to
// the error handler, on that thread.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

class TaskThread {
 public:
  explicit TaskThread(std::function<void(const std::exception&)> onError = {});
  // Runs what is still queued, then ends the thread.
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  void Post(std::function<void()> task);
  // Returns once every task handed over so far has run.
  void WaitIdle();

 private:
  void Loop();

  std::function<void(const std::exception&)> onError_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sdk
