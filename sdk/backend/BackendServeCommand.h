#pragma once
// quillbit-backend serve: the service on its database file, served over HTTP on loopback (or over
// HTTPS on any address, with --tls-cert and --tls-key) until SIGTERM or SIGINT, which stop it
// cleanly (no new connections, requests in flight finish, the file closed, exit 0). The first line
// on standard output is "listening on HOST:PORT".
#include <map>
#include <ostream>
#include <string>

namespace sdk {

struct BackendServeCommand {
  // `options` are the command line's --name value pairs; 0 stopped cleanly, 1 could not serve, 2 usage.
  static int Run(const std::map<std::string, std::string>& options, std::ostream& out, std::ostream& err);
};

}  // namespace sdk
