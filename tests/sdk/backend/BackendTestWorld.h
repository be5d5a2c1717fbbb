#pragma once
// One in-memory service and any number of players, each with its own client, as the tests need.
// With QUILLBIT_BACKEND_WIRE=http in the environment the players reach the service through a
// loopback server in this process, so every call the tests make also crosses HTTP. With
// QUILLBIT_TEST_POSTGRES=URI (the test cluster's database) every world gets a schema of its own
// there, so the same tests run on the PostgreSQL engine.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/HttpTransport.h"
#include "sdk/backend/InProcessTransport.h"

namespace sdk::testing {

// 2026-12-27 12:00:00 UTC
constexpr std::int64_t kNoon = 1798372800000;

// The HTTP transport with each answer awaited before the client sees it, and the events asked for as
// calls: the contract tests then read the same answers at the same polls as in process.
class WireTransport : public BackendTransport {
 public:
  explicit WireTransport(const std::string& url) : http_(HttpTransportOptions{url}) {}
  BackendResult Exchange(const BackendRequest& request) override { return http_.Exchange(request); }
  std::future<BackendResult> ExchangeAsync(const BackendRequest& request) override {
    std::promise<BackendResult> answer;
    answer.set_value(http_.Exchange(request));
    return answer.get_future();
  }

 private:
  HttpTransport http_;
};

inline bool OverHttp() {
  const char* wire = std::getenv("QUILLBIT_BACKEND_WIRE");
  return wire && std::string(wire) == "http";
}

// The test cluster's database, or empty when the tests run on SQLite.
inline std::string PostgresUri() {
  const char* uri = std::getenv("QUILLBIT_TEST_POSTGRES");
  return uri ? std::string(uri) : std::string();
}

// A new empty schema in the test cluster's database, as a URI whose connections work in it.
inline std::string FreshPostgresSchema(const std::string& uri) {
  static std::atomic<int> counter{0};
  const std::string schema = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  PGconn* connection = PQconnectdb(uri.c_str());
  PGresult* made = PQexec(connection, ("CREATE SCHEMA " + schema).c_str());
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  PQclear(made);
  PQfinish(connection);
  if (!ok) return {};
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

// Where a test's service keeps its data: the SQLite file given (empty: in memory), or a schema of
// its own on PostgreSQL when the tests run there.
inline std::string TestStorage(const std::string& sqlitePath = {}) {
  const std::string uri = PostgresUri();
  return uri.empty() ? sqlitePath : FreshPostgresSchema(uri);
}

struct Player {
  std::unique_ptr<BackendTransport> transport;
  std::unique_ptr<BackendClient> client;
  std::string account;

  BackendClient& operator*() { return *client; }
  BackendClient* operator->() { return client.get(); }
};

class BackendTestWorld {
 public:
  // A path names the storage (a SQLite file the test reads itself, or a TestStorage() the test
  // shares with the operator's tool); without one the world's storage is a fresh TestStorage().
  explicit BackendTestWorld(std::string path = {})
      : service(BackendServiceOptions{path.empty() ? TestStorage() : std::move(path), 1000}) {
    service.Clock().Set(kNoon);
    if (OverHttp()) {
      server = std::make_unique<BackendHttpServer>(service, BackendHttpServerOptions{});
      url = "http://127.0.0.1:" + std::to_string(server->Bind());
      serving = std::thread([this] { server->Run(); });
    }
    // The sign-in stand-in's tokens look like "signed:<provider account>".
    service.SetTokenVerifier([](const std::string&, const std::string& token) -> std::optional<std::string> {
      if (token.rfind("signed:", 0) != 0) return std::nullopt;
      return token.substr(7);
    });
  }

  // A client that has not logged in.
  Player Guest() {
    Player player;
    if (server)
      player.transport = std::make_unique<WireTransport>(url);
    else
      player.transport = std::make_unique<InProcessTransport>(service);
    player.client = std::make_unique<BackendClient>(*player.transport);
    player.client->Initialize();
    return player;
  }

  // A signed-up, logged-in device account, with a nickname when one is given.
  Player Signed(const std::string& id, const std::string& nickname = {}) {
    Player player = Guest();
    BackendResult signUp = player->CustomSignUp(id, "pw-" + id);
    player.account = engine::json::GetString(signUp.body, "inDate");
    if (!nickname.empty()) player->CreateNickname(nickname);
    return player;
  }

  // Runs the async call and returns its answer after one poll.
  template <typename Call>
  static BackendResult Await(Player& player, Call&& call) {
    BackendResult answer;
    bool answered = false;
    call([&](const BackendResult& result) {
      answer = result;
      answered = true;
    });
    player->Poll();
    if (!answered) answer = BackendResult::Fail("-", "NoAnswer", "no answer after one poll");
    return answer;
  }

  ~BackendTestWorld() {
    if (!server) return;
    server->Stop();
    serving.join();
  }

  BackendService service;
  std::unique_ptr<BackendHttpServer> server;  // over HTTP only
  std::string url;
  std::thread serving;
};

}  // namespace sdk::testing
