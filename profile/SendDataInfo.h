#pragma once
// One keyed entry of a request record.
#include <string>

struct SendDataInfo {
  SendDataInfo(std::string k, std::string i) : Key(std::move(k)), iTime(std::move(i)) {}
  std::string Key;
  std::string iTime;
};
