/*
 * Checks the options, opens and seeds the service, and serves it until a stop signal comes. The
 * order matters: options are judged before anything is opened, the stop signals are blocked before
 * the service or server can start threads, and the port is bound before its address is printed.
 * The calling thread then runs the server while a second thread waits for the signal and stops it.
 */
#include "sdk/backend/BackendServeCommand.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <optional>
#include <thread>

#include "engine/Resources.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/BackendStorage.h"
#include "sdk/backend/LoopbackHost.h"
#include "sdk/signin/SignInToken.h"

namespace sdk {
namespace {

// Digits only, so signs, spaces and fractions are refused. At most nine digits, 999999999, fit an
// int, so stoi cannot throw here.
std::optional<int> Whole(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int value = std::stoi(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

int BackendServeCommand::Run(const std::map<std::string, std::string>& options, std::ostream& out, std::ostream& err) {
  auto option = [&](const char* name, const std::string& fallback) {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  };
  BackendHttpServerOptions serverOptions;
  serverOptions.host = option("listen", "127.0.0.1");
  serverOptions.tlsCertFile = option("tls-cert", "");
  serverOptions.tlsKeyFile = option("tls-key", "");
  // Unequal emptiness means that one of the two files was given without the other.
  if (serverOptions.tlsCertFile.empty() != serverOptions.tlsKeyFile.empty()) {
    err << "serve: --tls-cert and --tls-key go together\n";
    return 2;
  }
  if (serverOptions.tlsCertFile.empty() && !IsLoopbackHost(serverOptions.host)) {
    err << "serve: " << serverOptions.host
        << " is not a loopback address (127.0.0.1, ::1); serving it needs --tls-cert FILE --tls-key FILE\n";
    return 2;
  }
  const auto port = Whole(option("port", "0"), 0, 65535);
  const auto connections = Whole(option("max-connections", "256"), 1, 4096);
  const auto offline = Whole(option("offline-after", "60"), 1, 86400);
  const auto wait = Whole(option("event-wait", "25"), 1, 25);
  if (!port || !connections || !offline || !wait) {
    err << "serve: --port, --max-connections, --offline-after and --event-wait take whole numbers in range\n";
    return 2;
  }
  serverOptions.port = *port;
  serverOptions.maxConnections = *connections;
  // The upper bound of 86400 seconds becomes 86,400,000 ms, which still fits an int.
  serverOptions.offlineAfterMs = *offline * 1000;
  serverOptions.eventWaitMs = *wait * 1000;

  // Each connection is a descriptor: the connection caps, not the process's default of 1,024, decide.
  rlimit files{};
  // Raising the soft limit up to the hard one needs no privilege. A failure is passed over: the
  // server then runs with the descriptors it has.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Signals are taken by one thread only, so every other thread (the server's) runs undisturbed.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // New threads inherit this mask, so it has to be set before the service and the server exist.
  // sigwait below also needs the signals blocked, or their default action would end the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  BackendService service(BackendServiceOptions{option("db", "")});
  if (!service.IsOpen()) {
    err << "serve: cannot open " << BackendStorage::Redacted(option("db", "")) << "\n";
    return 1;
  }
  service.SetSessionIdleLimit(BackendService::SessionIdleMs);
  // Federated logins are checked against the sign-in stand-ins' key; without it every one is "401".
  if (options.count("signin-key")) {
    const std::string key = SignInToken::KeyFromFile(option("signin-key", ""));
    if (key.empty()) {
      err << "serve: no \"tokenKey\" in " << option("signin-key", "") << "\n";
      return 1;
    }
    // The key is captured by value because the verifier outlives this block.
    service.SetTokenVerifier([key](const std::string& provider, const std::string& token) {
      return SignInToken::Check(key, provider, token);
    });
  }
  const BackendResult seeded =
      BackendSeed::LoadFileIfEmpty(service, (engine::Resources::Root() / "backend" / "seed.json").string());
  // A seed that fails is reported, but the service is still served with what it holds.
  if (!seeded.isSuccess) err << "serve: seed not loaded: " << seeded.message << "\n";

  BackendHttpServer server(service, serverOptions);
  // With port 0 the system picks a free port, so the address printed below uses the number Bind
  // returned, not the one asked for.
  const int bound = server.Bind();
  if (bound < 0) {
    err << "serve: cannot listen on " << serverOptions.host << ":" << serverOptions.port << "\n";
    return 1;
  }
  // The thread captures locals by reference, so it has to be joined before Run returns.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  const std::string shown = serverOptions.host == "localhost" ? "127.0.0.1" : serverOptions.host;
  // endl also flushes, so a program reading this through a pipe gets the line before the server
  // starts to block.
  out << "listening on " << shown << ":" << bound << std::endl;
  server.Run();
  stopper.join();
  return 0;
}

}  // namespace sdk
