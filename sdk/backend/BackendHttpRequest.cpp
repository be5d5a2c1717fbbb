/*
 * Turns a call name, an Authorization value and a body into a request with its arguments and
 * session, or into the status, code and message that refuse it.
 */
#include "sdk/backend/BackendHttpRequest.h"

#include <algorithm>

#include "sdk/backend/BackendCall.h"

namespace sdk {

std::string BearerToken(std::string_view authorization) {
  constexpr std::string_view prefix = "Bearer ";
  // The match is case-sensitive and needs at least one character after the space: "Bearer " and
  // "bearer abc" both give an empty token.
  if (authorization.size() <= prefix.size() || authorization.substr(0, prefix.size()) != prefix) return {};
  const std::string_view token = authorization.substr(prefix.size());
  const bool plain = token.size() <= 128 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                     });
  return plain ? std::string(token) : std::string();
}

BackendHttpCall ReadBackendCall(std::string_view name, std::string_view authorization, std::string_view body) {
  BackendHttpCall call;
  // Checked before the body, so an unknown name with a malformed body answers 404, not 400.
  const bool known = std::any_of(BackendCall::All.begin(), BackendCall::All.end(),
                                 [&](const char* each) { return name == each; });
  if (!known) {
    call.status = 404;
    call.code = "UnknownCall";
    call.message = "no such call";
    return call;
  }
  call.request.call = std::string(name);
  // An empty body leaves the arguments at their default, while "[]" parses but is refused with
  // 400.
  if (!body.empty()) {
    // The depth limit matters here most: the service copies, compares and writes what it is given,
    // a level of recursion each, and a body may be megabytes of "[".
    auto args = engine::json::ParseQuietly(body);
    if (!args || !args->is_object()) {
      call.status = 400;
      call.code = "BadBody";
      call.message = "the arguments must be a JSON object";
      return call;
    }
    call.request.args = std::move(*args);
  }
  // A missing or malformed token is not refused here; the session is just empty.
  call.request.session = BearerToken(authorization);
  return call;
}

}  // namespace sdk
