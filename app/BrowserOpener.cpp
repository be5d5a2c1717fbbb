/*
 * Starts xdg-open as a child process without blocking the caller, and a detached thread collects
 * its exit status so that no zombie stays behind.
 */
#include "app/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace app {

void OpenInBrowser(const std::string& url) {
  std::string program = "xdg-open";
  // argv needs writable char pointers, hence the local copies.
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself.
  if (error != 0) {
    engine::Log::Warning(std::string("No browser opened: xdg-open cannot start (") + std::strerror(error) +
                         "); install xdg-utils");
    return;
  }
  // Reaped in the background; the game does not wait for the browser.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace app
