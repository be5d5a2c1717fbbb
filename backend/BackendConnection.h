#pragma once
// The backend service the game talks to and the one client over it. The program opens it next to
// the stored settings; tests open a fresh in-memory one. It outlives scenes and soft restarts, so a
// session started once is kept by the client across them.
#include <functional>
#include <memory>
#include <string>

namespace sdk {
class BackendClient;
class BackendService;
}  // namespace sdk

struct BackendConnection {
  struct Options {
    std::string databasePath;     // empty: in memory
    int passwordIterations = 0;   // 0: the service's default
    std::string appSignatureHash;
    std::string seedPath;         // content loaded into an empty service (charts, a coupon, a post)
  };
  struct ServerOptions {
    std::string url;  // a backend server's, http://127.0.0.1:PORT or https://HOST[:PORT]
    std::string caFile;  // for https://: the only roots trusted; empty: the system's
    std::string appSignatureHash;
    // Told when the server stops answering (false) and answers again (true), from another thread.
    std::function<void(bool answering)> onServerAnswering;
  };
  // Replaces any open connection.
  static void Open(const Options& options);
  // The client talks to a backend server over HTTP; no service lives in this process.
  static void OpenServer(const ServerOptions& options);
  static void Close();
  // Null until opened; Service() is null too over a backend server.
  static sdk::BackendClient* Client();
  static sdk::BackendService* Service();
};
