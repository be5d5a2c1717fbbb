#pragma once
// One request to the backend service: the call's name (see BackendCall), the session it runs
// under (empty before a login) and its arguments.
#include <string>

#include "engine/Json.h"

namespace sdk {

struct BackendRequest {
  std::string call;
  std::string session;
  engine::Json args = engine::Json::object();
};

}  // namespace sdk
