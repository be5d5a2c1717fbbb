// Sixty-four players on one backend server over loopback HTTP, each with its own account and
// connections, logged in before the timing starts. Each makes 500 calls in a fixed mix: a 20 KB
// update of its own row and a read of it, a public query, random users, the friend list, the post
// list and a chat line (whose events its event stream brings). The figures to keep: at least 5,000
// calls per second and a 99th percentile of at most 20 ms on SQLite; on PostgreSQL (a throwaway
// cluster of the benchmark's own, every commit durable) at least 2,000 and at most 50 ms. The
// two-server case splits the players over two services on the one database.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/Log.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/HttpTransport.h"

namespace {

using engine::Json;
namespace json = engine::json;
using sdk::BackendCall;

constexpr int kPlayers = 64;
constexpr int kCallsEach = 500;

struct Player {
  std::unique_ptr<sdk::HttpTransport> transport;
  std::string session;
  std::string account;
  std::string userRow;
  std::vector<double> latenciesMs;
  int failures = 0;
  int linesSent = 0;
};

sdk::BackendResult Call(Player& player, const char* call, Json args) {
  return player.transport->Exchange({call, player.session, std::move(args)});
}

enum class Engine { SQLite, PostgreSQL, PostgreSQLTwoServers };

// A PostgreSQL cluster of the benchmark's own, stopped and removed at the end.
class Cluster {
 public:
  Cluster() : dir_("/tmp/quillbit-bench-pg-" + std::to_string(::getpid())) {
    if (Run("start") == 0) std::getline(std::ifstream(dir_ + "/uri"), uri_);
  }
  ~Cluster() { Run("stop"); }
  const std::string& Uri() const { return uri_; }

 private:
  int Run(const char* action) {
    const std::string command = std::string("sh '") + QUILLBIT_POSTGRES_CLUSTER + "' " + action + " '" + dir_ + "' >/dev/null";
    return std::system(command.c_str());
  }
  std::string dir_;
  std::string uri_;
};

// One service with its loopback server.
struct Served {
  explicit Served(const std::string& where) : service(sdk::BackendServiceOptions{where, 1000}), server(service, {}) {
    const int port = server.Bind();
    if (port < 0 || !service.IsOpen()) return;
    url = "http://127.0.0.1:" + std::to_string(port);
    serving = std::thread([this] { server.Run(); });
  }
  ~Served() {
    if (!serving.joinable()) return;
    server.Stop();
    serving.join();
  }
  sdk::BackendService service;
  sdk::BackendHttpServer server;
  std::string url;
  std::thread serving;
};

void BM_LoopbackLoad(benchmark::State& state, Engine engine) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  BenchFolder folder;
  std::unique_ptr<Cluster> cluster;
  std::string where = folder.File("backend.db");
  if (engine != Engine::SQLite) {
    cluster = std::make_unique<Cluster>();
    if (cluster->Uri().empty()) {
      state.SkipWithError("skipped: no PostgreSQL server binaries in /usr/lib/postgresql/15/bin");
      return;
    }
    where = cluster->Uri();
  }
  std::vector<std::unique_ptr<Served>> servers;
  servers.push_back(std::make_unique<Served>(where));
  if (engine == Engine::PostgreSQLTwoServers) servers.push_back(std::make_unique<Served>(where));
  for (const auto& served : servers) {
    if (served->url.empty()) {
      state.SkipWithError("the server did not start");
      return;
    }
  }

  const std::string padding(20 * 1024, 'q');
  std::vector<Player> players(kPlayers);
  std::string channel;
  for (int i = 0; i < kPlayers; ++i) {
    Player& player = players[static_cast<std::size_t>(i)];
    const std::string& url = servers[static_cast<std::size_t>(i) % servers.size()]->url;
    player.transport = std::make_unique<sdk::HttpTransport>(sdk::HttpTransportOptions{url});
    const std::string id = "bench-" + std::to_string(i);
    const sdk::BackendResult signUp = Call(player, BackendCall::CustomSignUp, {{"id", id}, {"password", "pw-" + id}});
    player.session = signUp.session;
    player.account = json::GetString(signUp.body, "inDate");
    Call(player, BackendCall::CreateNickname, {{"nickname", "Bencher" + std::to_string(i)}});
    player.userRow = Call(player, BackendCall::PrivateInsert, {{"table", "User"}, {"params", {{"save", padding}}}}).inDate;
    Call(player, BackendCall::PublicInsert,
         {{"table", "PublicUserInfo"}, {"params", {{"randomKey", i}, {"level", i % 10}}}});
    if (channel.empty())
      channel = json::GetString(Call(player, BackendCall::ChatChannels, {{"group", "ENGLISH"}}).body["rows"][0], "inDate");
    // Every player in the one channel: each line that passes the flood rule fans out to all of them.
    if (!Call(player, BackendCall::ChatJoin, {{"channelType", 0}, {"group", "ENGLISH"}, {"inDate", channel}}).isSuccess) {
      state.SkipWithError("a player could not join the chat");
      return;
    }
    player.transport->Listen(player.session);
    player.latenciesMs.reserve(kCallsEach);
  }

  for (auto _ : state) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (auto& player : players) {
      threads.emplace_back([&, p = &player] {
        while (!go) std::this_thread::yield();
        for (int n = 0; n < kCallsEach; ++n) {
          const auto start = std::chrono::steady_clock::now();
          sdk::BackendResult result;
          switch (n % 7) {
            case 0:
              result = Call(*p, BackendCall::PrivateUpdate,
                            {{"table", "User"}, {"inDate", p->userRow}, {"params", {{"save", padding}, {"n", n}}}});
              break;
            case 1: result = Call(*p, BackendCall::PrivateRows, {{"table", "User"}, {"limit", 1}}); break;
            case 2:
              result = Call(*p, BackendCall::PublicQuery,
                            {{"table", "PublicUserInfo"}, {"column", "level"}, {"value", "3"}, {"limit", 10}});
              break;
            case 3:
              result = Call(*p, BackendCall::RandomUsers,
                            {{"table", "PublicUserInfo"}, {"column", "randomKey"}, {"value", n % kPlayers}, {"gap", 0},
                             {"limit", 10}});
              break;
            case 4: result = Call(*p, BackendCall::FriendList, Json::object()); break;
            case 5: result = Call(*p, BackendCall::PostList, Json::object()); break;
            case 6: result = Call(*p, BackendCall::ChatSend, {{"message", "line " + std::to_string(n)}}); break;
          }
          const auto end = std::chrono::steady_clock::now();
          p->latenciesMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
          // The flood rule refuses a sixth line inside ten seconds; that is still an answered call.
          if (!result.isSuccess && !(n % 7 == 6 && result.statusCode == "412")) ++p->failures;
          if (n % 7 == 6 && result.isSuccess) ++p->linesSent;
        }
      });
    }
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);

    std::vector<double> all;
    int failures = 0;
    int lines = 0;
    for (auto& player : players) {
      lines += player.linesSent;
      player.linesSent = 0;
      all.insert(all.end(), player.latenciesMs.begin(), player.latenciesMs.end());
      failures += player.failures;
      player.latenciesMs.clear();
      player.failures = 0;
    }
    std::sort(all.begin(), all.end());
    state.counters["calls_per_second"] = static_cast<double>(all.size()) / seconds;
    state.counters["p99_ms"] = all.empty() ? 0 : all[static_cast<std::size_t>(0.99 * static_cast<double>(all.size() - 1))];
    state.counters["failed_calls"] = failures;
    // Each line reached every member of the channel.
    state.counters["chat_lines"] = lines;
    state.counters["chat_fan_out"] = static_cast<double>(lines) * kPlayers;
  }

  for (auto& player : players) player.transport.reset();
}
BENCHMARK_CAPTURE(BM_LoopbackLoad, sqlite, Engine::SQLite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoopbackLoad, postgresql, Engine::PostgreSQL)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoopbackLoad, postgresql_two_servers, Engine::PostgreSQLTwoServers)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
