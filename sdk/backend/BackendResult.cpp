/*
 * Builds the backend's results and converts them to log text and to JSON and back. ToJson and
 * FromJson share the same seven keys, so a field added to one has to be added to the other or it
 * is lost on the way.
 */
#include "sdk/backend/BackendResult.h"

namespace sdk {

// Error code and message stay empty; inDate and session are left for the caller to fill.
BackendResult BackendResult::Ok(engine::Json body, std::string status) {
  BackendResult result;
  result.isSuccess = true;
  result.statusCode = std::move(status);
  result.body = std::move(body);
  return result;
}

BackendResult BackendResult::Fail(std::string status, std::string errorCode, std::string message) {
  BackendResult result;
  result.isSuccess = false;
  result.statusCode = std::move(status);
  result.errorCode = std::move(errorCode);
  result.message = std::move(message);
  return result;
}

// Leaves the session out, so a login's key does not reach the log.
std::string BackendResult::ToString() const {
  std::string text = "StatusCode : " + statusCode + "\nErrorCode : " + errorCode + "\nMessage : " + message;
  if (!inDate.empty()) text += "\ninDate : " + inDate;
  // The replace handler swaps invalid UTF-8 for a substitute character, where a default dump would
  // throw.
  text += "\nReturnValue : " + body.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  return text;
}

engine::Json BackendResult::ToJson() const {
  return engine::Json{{"isSuccess", isSuccess}, {"statusCode", statusCode}, {"errorCode", errorCode},
                      {"message", message},     {"body", body},             {"inDate", inDate},
                      {"session", session}};
}

BackendResult BackendResult::FromJson(const engine::Json& json) {
  BackendResult result;
  result.isSuccess = engine::json::GetBool(json, "isSuccess");
  result.statusCode = engine::json::GetString(json, "statusCode");
  result.errorCode = engine::json::GetString(json, "errorCode");
  result.message = engine::json::GetString(json, "message");
  result.body = engine::json::Get(json, "body");
  result.inDate = engine::json::GetString(json, "inDate");
  result.session = engine::json::GetString(json, "session");
  return result;
}

}  // namespace sdk
