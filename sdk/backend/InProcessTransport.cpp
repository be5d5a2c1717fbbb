/*
 * Answers a request by calling the service directly on the caller's thread.
 */
#include "sdk/backend/InProcessTransport.h"

#include "sdk/backend/BackendService.h"

namespace sdk {

BackendResult InProcessTransport::Exchange(const BackendRequest& request) { return service_.Handle(request); }

}  // namespace sdk
