#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace testing_support {

void ReportToParent(int number) {
  char line[16];
  const int length = std::snprintf(line, sizeof line, "%d\n", number);
  if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) _exit(4);
}

ChildRun RunChildAndKill(const std::string& variable, const std::string& value, int killAfter) {
  ChildRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  environment.push_back(variable + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }

  std::string pending;
  auto take = [&](const char* data, ssize_t size) {
    pending.append(data, static_cast<std::size_t>(size));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      run.lastReported = std::atoi(pending.substr(0, end).c_str());
      pending.erase(0, end + 1);
    }
  };
  char buffer[4096];
  if (killAfter == 0) {
    kill(pid, SIGKILL);
    run.killed = true;
  }
  while (true) {
    if (!run.killed) {
      pollfd ready{fds[0], POLLIN, 0};
      if (poll(&ready, 1, 20'000) <= 0) break;  // a stuck child fails the caller's checks
    }
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    take(buffer, got);
    if (!run.killed && run.lastReported >= killAfter) {
      kill(pid, SIGKILL);
      run.killed = true;
    }
  }
  if (!run.killed) kill(pid, SIGKILL);
  waitpid(pid, &run.status, 0);
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) take(buffer, got);
  close(fds[0]);
  return run;
}

}  // namespace testing_support
