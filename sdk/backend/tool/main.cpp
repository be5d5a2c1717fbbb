// quillbit-backend: the operator's tool over the backend service's database file.
#include <iostream>
#include <string>
#include <vector>

#include "sdk/backend/BackendOperatorTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return sdk::BackendOperatorTool::Run(args, std::cout, std::cerr);
}
