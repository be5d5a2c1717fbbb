/*
 * Receives attribution reports by handler name and writes each to the log as information, failures
 * included.
 */
#include "sdk/analytics/InstallAttributionCallback.h"

#include "engine/Handlers.h"
#include "engine/Log.h"

namespace sdk {

void InstallAttributionCallback::onConversionDataSuccess(const std::string& data) {
  engine::Log::Info("Attribution data: " + data);
}

void InstallAttributionCallback::onConversionDataFail(const std::string& error) {
  engine::Log::Info("Attribution failed: " + error);
}

const engine::HandlerTable& InstallAttributionCallback::Handlers() const {
  // Built once and shared by every instance; the strings are the names a sender must use, so they
  // have to match exactly.
  static const auto table = engine::MakeHandlers<InstallAttributionCallback>(
      {{"onConversionDataSuccess", &InstallAttributionCallback::onConversionDataSuccess},
       {"onConversionDataFail", &InstallAttributionCallback::onConversionDataFail}});
  return table;
}

}  // namespace sdk
