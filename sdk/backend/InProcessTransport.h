#pragma once
#include "sdk/backend/BackendTransport.h"

namespace sdk {

class BackendService;

// Hands requests straight to a service living in this process; several clients may share it.
class InProcessTransport : public BackendTransport {
 public:
  explicit InProcessTransport(BackendService& service) : service_(service) {}
  BackendResult Exchange(const BackendRequest& request) override;

 private:
  BackendService& service_;
};

}  // namespace sdk
