#pragma once
// Whether a host name or address stays on this machine: 127.0.0.0/8, "localhost", "::1".
// The backend server and its HTTP client speak plain HTTP only to these; other hosts take TLS.
#include <string>

namespace sdk {

bool IsLoopbackHost(const std::string& host);

}  // namespace sdk
