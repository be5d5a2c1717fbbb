#pragma once
// The HTTP server's threads: one per open connection (a kept-alive connection holds its thread for
// its whole life), up to a cap. Connections past the cap still get a thread from a small reserve,
// only long enough to be told "busy" and closed, so a burst never queues behind the players.
#include <atomic>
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
  static constexpr int Reserve = 64;

  explicit ConnectionPool(int maxConnections);
  ~ConnectionPool() override;

  void enqueue(std::function<void()> connection) override;
  void shutdown() override;

  // True on a thread serving a connection past the cap.
  static bool ServingOverCap();

 private:
  void Work();

  const int maxConnections_;
  std::atomic<int> open_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace sdk
