#pragma once
// The install-attribution service's receiver: the object the service sends its reports to. The
// game uses none of them; each is written to the log.
#include <string>

#include "engine/Component.h"

namespace sdk {

class InstallAttributionCallback : public engine::Component {
 public:
  void onConversionDataSuccess(const std::string& data);
  void onConversionDataFail(const std::string& error);
  const engine::HandlerTable& Handlers() const override;
};

}  // namespace sdk
