/*
 * Builds the client under a shared_ptr, which its shared_from_this requires.
 */
#include "platform/KRVMClientFactory.h"

#include "platform/KRVMClient.h"

std::shared_ptr<IKRVMClient> KRVMClientFactory::buildKRVMClient() { return std::make_shared<KRVMClient>(); }
