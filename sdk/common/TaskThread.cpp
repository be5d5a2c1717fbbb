/*
 * One mutex guards the queue and both flags, and Loop gives it up while a task runs, so a task can
 * itself call Post.
 */
#include "sdk/common/TaskThread.h"

namespace sdk {

TaskThread::TaskThread(std::function<void(const std::exception&)> onError) : onError_(std::move(onError)) {
  thread_ = std::thread([this] { Loop(); });
}

TaskThread::~TaskThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TaskThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void TaskThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  // The last task leaves the queue before it runs, so running_ covers that gap. Called from a
  // task, this would never return.
  idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void TaskThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    // A stop with tasks still queued keeps looping until they have run.
    if (stop_ && tasks_.empty()) return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& error) {
      if (onError_) onError_(error);
    }
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace sdk
