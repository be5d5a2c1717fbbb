#pragma once
// One answer of the backend service, as the game reads it: success flag, status code as text,
// error code, message, the JSON body (typed values), the new row id after an insert.
#include <string>

#include "engine/Json.h"

namespace sdk {

struct BackendResult {
  bool isSuccess = false;
  std::string statusCode;  // "200", "201", "204", "400", "404", "409", "412", "413" ...
  std::string errorCode;   // short name of the failure, empty on success
  std::string message;     // readable reason, empty on success
  engine::Json body = engine::Json::object();
  std::string inDate;  // id of the row an insert created
  std::string session;  // a login's session key, kept by the client; never printed

  static BackendResult Ok(engine::Json body = engine::Json::object(), std::string status = "200");
  static BackendResult Fail(std::string status, std::string errorCode, std::string message);

  // The printable form the game logs: status, error code, message and body in one line.
  std::string ToString() const;

  // Wire form, so a transport can carry a result as JSON.
  engine::Json ToJson() const;
  static BackendResult FromJson(const engine::Json& json);
};

}  // namespace sdk
