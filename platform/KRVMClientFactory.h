#pragma once
// Picks the cross-promotion client for the platform (the phone's is the only one).
#include <memory>

#include "platform/IKRVMClient.h"

struct KRVMClientFactory {
  static std::shared_ptr<IKRVMClient> buildKRVMClient();
};
