#include "sdk/backend/ConnectionPool.h"

namespace sdk {

ConnectionPool::ConnectionPool(int maxThreads) : maxThreads_(static_cast<std::size_t>(maxThreads < 1 ? 1 : maxThreads)) {}

ConnectionPool::~ConnectionPool() { shutdown(); }

void ConnectionPool::enqueue(std::function<void()> connection) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(connection));
    // Threads stay once made: a burst of connections is met again by the same threads.
    if (idle_ < queue_.size() && threads_.size() < maxThreads_) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void ConnectionPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads = std::move(threads_);
    threads_.clear();
  }
  wake_.notify_all();
  for (auto& thread : threads)
    if (thread.joinable()) thread.join();
}

void ConnectionPool::Work() {
  for (;;) {
    std::function<void()> connection;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      // Connections already accepted are still served when stopping.
      if (queue_.empty()) return;
      connection = std::move(queue_.front());
      queue_.pop_front();
    }
    connection();
  }
}

}  // namespace sdk
