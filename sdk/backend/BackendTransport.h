#pragma once
// How the client reaches the service. The in-process transport calls the service directly; a
// network transport only has to carry a request there and the answer back.
#include "sdk/backend/BackendRequest.h"
#include "sdk/backend/BackendResult.h"

namespace sdk {

class BackendTransport {
 public:
  virtual ~BackendTransport() = default;
  // One round trip; never throws (a transport failure is a failed result).
  virtual BackendResult Exchange(const BackendRequest& request) = 0;
};

}  // namespace sdk
