#pragma once
// What the backend server reads of an HTTP request before the service sees it: the call's name from
// the path, the session from "Authorization: Bearer TOKEN" and the arguments from the body. Anything
// it refuses answers with an HTTP status and never reaches the service.
#include <string>
#include <string_view>

#include "sdk/backend/BackendRequest.h"

namespace sdk {

struct BackendHttpCall {
  int status = 200;  // 200: `request` goes to the service; otherwise the HTTP status it is refused with
  std::string code;  // the refusal's code and message, for the client
  std::string message;
  BackendRequest request;

  bool Accepted() const { return status == 200; }
};

// The token of "Bearer TOKEN" when it is letters and digits only, at most 128 of them; anything
// else is no session (an empty token).
std::string BearerToken(std::string_view authorization);

// POST /v1/calls/NAME: an unknown name is 404; the body is empty (no arguments) or one JSON object
// nesting at most engine::json::MaxDepth levels, anything else 400.
BackendHttpCall ReadBackendCall(std::string_view name, std::string_view authorization, std::string_view body);

}  // namespace sdk
