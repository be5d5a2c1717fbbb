#include "sdk/backend/ConnectionPool.h"

namespace sdk {
namespace {
thread_local bool tOverCap = false;
}

ConnectionPool::ConnectionPool(int maxConnections) : maxConnections_(maxConnections < 1 ? 1 : maxConnections) {
  const int count = maxConnections_ + Reserve;
  threads_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

ConnectionPool::~ConnectionPool() { shutdown(); }

bool ConnectionPool::ServingOverCap() { return tOverCap; }

void ConnectionPool::enqueue(std::function<void()> connection) {
  const bool overCap = open_.fetch_add(1) >= maxConnections_;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back([this, overCap, connection = std::move(connection)] {
      tOverCap = overCap;
      connection();
      tOverCap = false;
      open_.fetch_sub(1);
    });
  }
  wake_.notify_one();
}

void ConnectionPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

void ConnectionPool::Work() {
  for (;;) {
    std::function<void()> connection;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Connections already accepted are still served when stopping.
      if (queue_.empty()) return;
      connection = std::move(queue_.front());
      queue_.pop_front();
    }
    connection();
  }
}

}  // namespace sdk
