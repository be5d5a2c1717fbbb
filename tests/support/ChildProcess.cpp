/*
 * Starts other processes with posix_spawn and exchanges lines with them over pipes. Each pipe is
 * close-on-exec, the child's end is duplicated onto its standard stream, and the parent closes its
 * own copy of that end so that reading can reach end of file. RunChildAndKill does a whole run in
 * one call, while Conversation keeps the pipes and the process id until it is destroyed.
 */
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
  // A direct write puts the number in the pipe before this returns, so a later SIGKILL cannot lose
  // it as it would lose buffered stdio output.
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
  // These pointers lead into the strings of environment, which must not grow or change until the
  // spawn is done.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the final reads would never see end of file.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }

  std::string pending;
  auto take = [&](const char* data, ssize_t size) {
    // A read can end in the middle of a line, so the rest waits here: "12\n1" followed by "3\n"
    // reports 12 and then 13, never 1.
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
      // The wait is limited only while the child is meant to be running. After SIGKILL its end of
      // the pipe closes, so a blocking read ends by itself.
      pollfd ready{fds[0], POLLIN, 0};
      if (poll(&ready, 1, 20'000) <= 0) break;  // a stuck child fails the caller's checks
    }
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    take(buffer, got);
    // One read may bring several numbers: with killAfter 5 and a read holding 1 to 7, lastReported
    // is already 7.
    if (!run.killed && run.lastReported >= killAfter) {
      kill(pid, SIGKILL);
      run.killed = true;
    }
  }
  // Reached after a timeout or when the output ended early. The killed flag stays false, which
  // tells the caller that the wanted number never came.
  if (!run.killed) kill(pid, SIGKILL);
  waitpid(pid, &run.status, 0);
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) take(buffer, got);
  close(fds[0]);
  return run;
}

Conversation::Conversation(const std::string& program, const std::vector<std::string>& args) {
  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  // Both ends are kept even when the spawn failed, so the destructor closes them, and pid_ stays
  // -1 for Started().
  in_ = toChild[1];
  out_ = fromChild[0];
  if (spawned == 0) pid_ = pid;
}

Conversation::~Conversation() {
  if (pid_ > 0) Stop(SIGKILL);
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
}

void Conversation::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t sent = 0;
  while (in_ >= 0 && sent < text.size()) {
    const ssize_t wrote = write(in_, text.data() + sent, text.size() - sent);
    if (wrote <= 0) return;
    sent += static_cast<std::size_t>(wrote);
  }
}

std::optional<std::string> Conversation::ReadLine(int timeoutMs) {
  for (;;) {
    // Lines left from an earlier read are served first, since poll would wait for new output while
    // a finished line is already here.
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd ready{out_, POLLIN, 0};
    if (out_ < 0 || poll(&ready, 1, timeoutMs) <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

int Conversation::Stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Once waited for, the id may be given to another process. Clearing it keeps a second Stop or
  // the destructor from signalling that one.
  pid_ = -1;
  return status;
}

}  // namespace testing_support
