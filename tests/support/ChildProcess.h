#pragma once
// Runs this same test program again as a child that writes a numbered stream and reports each
// number on its stdout once the write has returned, kills it with SIGKILL after a given number of
// reports (0: at once) and collects what it reported before dying. The child side is chosen by
// an environment variable that the test program checks before main.
#include <string>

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

}  // namespace testing_support
