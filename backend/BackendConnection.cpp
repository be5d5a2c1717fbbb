/*
 * Owns the one open connection to the game's backend. Open builds a service, a transport and a
 * client inside this process, while OpenServer builds an HTTP transport and a client with no
 * service. Both close the old connection first and publish the new one as their last step, so
 * Client() and Service() don't hand out a half-built chain.
 */
#include "backend/BackendConnection.h"

#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "engine/Log.h"
#include "sdk/backend/HttpTransport.h"
#include "sdk/backend/InProcessTransport.h"
#include "sdk/signin/SignInLedger.h"

namespace {
struct Connection {
  std::unique_ptr<sdk::BackendService> service;
  std::unique_ptr<sdk::BackendTransport> transport;
  std::unique_ptr<sdk::BackendClient> client;
};
// A static inside the function is made on first use, so callers don't depend on the order in which
// globals are initialised.
std::unique_ptr<Connection>& Current() {
  static std::unique_ptr<Connection> current;
  return current;
}
}  // namespace

void BackendConnection::Open(const Options& options) {
  // The old service is released before the new one is made, so two services don't hold the same
  // database path at once.
  Close();
  auto connection = std::make_unique<Connection>();
  sdk::BackendClient::Options clientOptions;
  clientOptions.appSignatureHash = options.appSignatureHash;
  sdk::BackendServiceOptions serviceOptions;
  serviceOptions.databasePath = options.databasePath;
  if (options.passwordIterations > 0) serviceOptions.passwordIterations = options.passwordIterations;
  connection->service = std::make_unique<sdk::BackendService>(serviceOptions);
  // Federated logins carry the tokens the sign-in providers issued; only those providers can vouch.
  connection->service->SetTokenVerifier(
      [](const std::string& provider, const std::string& token) { return sdk::SignInLedger::Verify(provider, token); });
  if (!options.seedPath.empty()) {
    const sdk::BackendResult seeded = sdk::BackendSeed::LoadFileIfEmpty(*connection->service, options.seedPath);
    // A failed seed is only logged; the connection still opens, without that content.
    if (!seeded.isSuccess) engine::Log::Warning("backend seed not loaded: " + seeded.message);
  }
  connection->transport = std::make_unique<sdk::InProcessTransport>(*connection->service);
  connection->client = std::make_unique<sdk::BackendClient>(*connection->transport, clientOptions);
  // Moving the owning pointer leaves the service, transport and client where they are in memory,
  // so the references between them stay valid.
  Current() = std::move(connection);
}

void BackendConnection::OpenServer(const ServerOptions& options) {
  Close();
  auto connection = std::make_unique<Connection>();
  sdk::HttpTransportOptions http;
  http.url = options.url;
  http.caFile = options.caFile;
  http.onAvailability = options.onServerAnswering;
  connection->transport = std::make_unique<sdk::HttpTransport>(std::move(http));
  sdk::BackendClient::Options clientOptions;
  clientOptions.appSignatureHash = options.appSignatureHash;
  connection->client = std::make_unique<sdk::BackendClient>(*connection->transport, clientOptions);
  Current() = std::move(connection);
}

void BackendConnection::Close() {
  auto& current = Current();
  if (!current) return;
  // The client refers to the transport, the transport to the service.
  current->client.reset();
  current->transport.reset();
  current->service.reset();
  current.reset();
}

sdk::BackendClient* BackendConnection::Client() { return Current() ? Current()->client.get() : nullptr; }
sdk::BackendService* BackendConnection::Service() { return Current() ? Current()->service.get() : nullptr; }
