#pragma once
// A request record: its key, a stamp of one random letter and the time since start, its entries
// and whom to call back by name.
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "profile/SendDataInfo.h"

namespace engine {
class GameObject;
}

class DataPack {
 public:
  DataPack() = default;
  DataPack(std::string key, engine::GameObject* callbackObject, std::string callbackFunctionName);

  std::string Key;
  std::string iTime;
  std::map<std::string, std::string> wwwform;  // never filled
  std::vector<SendDataInfo> Data;
  engine::Ref<engine::GameObject> CallBackGameObject;
  std::string CallBackFunctionName;
};
