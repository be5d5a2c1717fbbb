#pragma once
// Runs this same test program again as a child that writes a numbered stream and reports each
// number on its stdout once the write has returned, kills it with SIGKILL after a given number of
// reports (0: at once) and collects what it reported before dying. The child side is chosen by
// an environment variable that the test program checks before main.
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildRun {
  int lastReported = 0;  // the highest number the child reported
  int status = 0;        // as waitpid gives it
  bool killed = false;
};

// Starts /proc/self/exe with `variable`=`value` added to the environment.
ChildRun RunChildAndKill(const std::string& variable, const std::string& value, int killAfter);

// For the child: reports one number on stdout; exits the process when the pipe is gone.
void ReportToParent(int number);

// Another program run with pipes on its standard input and output, for a test that talks to it one
// line at a time (a server that prints its address, a player that answers commands).
class Conversation {
 public:
  Conversation(const std::string& program, const std::vector<std::string>& args);
  ~Conversation();  // kills it with SIGKILL when still running
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  bool Started() const { return pid_ > 0; }
  void Send(const std::string& line);
  // The next line of its output, or nothing after `timeoutMs`.
  std::optional<std::string> ReadLine(int timeoutMs);
  // Sends the signal and waits for the exit; the status as waitpid gives it.
  int Stop(int signal);

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace testing_support
