#pragma once
// One recorded error or exception of the crash report.
#include <string>

struct Logs {
  std::string condition;   // the log message
  std::string stackTrace;  // the stack trace that came with it
  std::string type;        // "Error" or "Exception"
  std::string dateTime;    // local time, "yyyy-MM-ddTHH:mm:sszzz"

  bool operator==(const Logs&) const = default;
};
