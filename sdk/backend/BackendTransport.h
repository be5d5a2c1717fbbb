#pragma once
// How the client reaches the service. The in-process transport calls the service directly; a
// network transport only has to carry a request there and the answer back, and may bring the
// service's events (chat, friend notifications) on a stream of its own.
#include <future>
#include <string>
#include <vector>

#include "sdk/backend/BackendRequest.h"
#include "sdk/backend/BackendResult.h"

namespace sdk {

class BackendTransport {
 public:
  virtual ~BackendTransport() = default;
  // One round trip; never throws (a transport failure is a failed result). It reaches the service
  // after every request sent before it, asynchronous ones included.
  virtual BackendResult Exchange(const BackendRequest& request) = 0;
  // Sends without waiting; the answer comes in the future. Requests keep the order they were made in.
  virtual std::future<BackendResult> ExchangeAsync(const BackendRequest& request) {
    std::promise<BackendResult> answer;
    answer.set_value(Exchange(request));
    return answer.get_future();
  }

  // True when chat events and friend notifications arrive by themselves (TakeChatEvents,
  // TakeNotifications) rather than by asking the service for them.
  virtual bool StreamsEvents() const { return false; }
  // The session whose events to bring; empty stops the stream.
  virtual void Listen(const std::string& /*session*/) {}
  virtual std::vector<engine::Json> TakeChatEvents() { return {}; }
  virtual std::vector<engine::Json> TakeNotifications() { return {}; }
};

}  // namespace sdk
