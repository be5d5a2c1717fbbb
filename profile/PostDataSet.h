#pragma once
// One name and value pair of a sealed envelope.
#include <string>

struct PostDataSet {
  std::string Param;
  std::string Value;
};
