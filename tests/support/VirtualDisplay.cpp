/*
 * Starts Xvfb as a child process and steers this process's environment to it. The constructor
 * forks, reads the display number the child writes to a pipe, and only after a complete line
 * stores pid_, saves three variables and changes them. The destructor takes a positive pid_ as the
 * sign that this happened, so after a failed start it touches neither a process nor the
 * environment. The variables belong to the whole process, so two of these objects should end in
 * the reverse order of their start.
 */
#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {
namespace {

// Copies the value, since a later setenv may invalidate getenv's pointer; nullopt keeps an unset
// variable apart from an empty one.
std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    error_ = "cannot fork for Xvfb";
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a child that dies ends the read at once instead of using
  // up the poll's limit.
  close(fds[1]);
  // Xvfb writes its display number once it accepts clients; a bound on start-up, not a timing check.
  std::string number;
  bool ended = false;
  while (!ended) {
    pollfd wait{fds[0], POLLIN, 0};
    // The 15 seconds apply to each byte anew, not to the whole number.
    if (poll(&wait, 1, 15000) <= 0) break;
    char c;
    const ssize_t n = read(fds[0], &c, 1);
    if (n <= 0) break;
    if (c == '\n') {
      ended = true;
    } else {
      number += c;
    }
  }
  close(fds[0]);
  // Digits without their newline may be cut short, so they count as a failure.
  if (!ended || number.empty()) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    error_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed"
                                                             : "Xvfb did not start a display";
    return;
  }
  pid_ = pid;
  name_ = ":" + number;
  previousDisplay_ = Get("DISPLAY");
  previousWayland_ = Get("WAYLAND_DISPLAY");
  previousDriver_ = Get("SDL_VIDEODRIVER");
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  Restore("DISPLAY", previousDisplay_);
  Restore("WAYLAND_DISPLAY", previousWayland_);
  Restore("SDL_VIDEODRIVER", previousDriver_);
}

}  // namespace test
