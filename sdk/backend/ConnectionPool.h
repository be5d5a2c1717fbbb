#pragma once
// The HTTP server's threads: one per open connection (a kept-alive connection holds its thread for
// its whole life), made as connections come, up to a hard limit far above what the connection
// caps let in. Slow clients are bounded by those caps (ConnectionGuard), not by the threads, so a
// room full of them never leaves a new player queued behind them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace sdk {

class ConnectionPool : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(int maxThreads);
  ~ConnectionPool() override;

  void enqueue(std::function<void()> connection) override;
  void shutdown() override;

 private:
  void Work();

  const std::size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace sdk
