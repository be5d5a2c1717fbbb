#pragma once
// The operator's commands over a service's database file (the program quillbit-backend):
//   quillbit-backend --db FILE COMMAND ...
//     coupon add CODE TITLE [--item CODE] [--count N] [--uses N]
//     coupon list
//     post send TITLE CONTENT [--item CODE] [--count N] [--days D] [--to ACCOUNT]
//     chart load NAME FILE
//     status set 0|1|2
//     version set VERSION
//     accounts
//     rows ACCOUNT
//     seed FILE
//     serve [--port N] [--listen ADDRESS] ...   (BackendServeCommand)
//   quillbit-backend --help (or -h) prints the usage on standard output.
#include <ostream>
#include <string>
#include <vector>

namespace sdk {

struct BackendOperatorTool {
  // Exit code 0 on success (and for --help), 1 on a refused command, 2 on a usage error.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace sdk
