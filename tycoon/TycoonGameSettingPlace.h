#pragma once
// A serving place where parts are put together into one deliverable item. The chapter subclass
// decides what it takes: Receive answers 0 (taken), 1 (refused) or 2 (not usable here).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonCompleteItemType.h"

class TycoonGameSettingPlaceItem;
namespace engine {
class GameObject;
}

class TycoonGameSettingPlace : public engine::Component {
 public:
  TycoonGameSettingPlaceItem* Item = nullptr;
  engine::GameObject* Go_Block = nullptr;
  bool _ValidRelay = false;

  void Initialize();
  // A place without a cover ignores being locked.
  void SetOff();
  bool ValidRelay(const TycoonCompleteItemInfo& info) {
    CheckValidRelay(info);
    return _ValidRelay;
  }
  bool ValidRelay(TycoonCompleteItemType type) {
    CheckValidRelay(type);
    return _ValidRelay;
  }
  void Receive(TycoonCompleteItemType type, const std::string& data, const std::function<void(int)>& callback) {
    ReceiveListener(type, data, callback);
  }
  void Callback_ResetAndHide(bool hide);

 protected:
  virtual void Callback_ResetAndHideListener(bool hide) { (void)hide; }
  virtual void SetOffListener() {}
  virtual void InitListener() {}
  virtual void CheckValidRelay(const TycoonCompleteItemInfo& info) { (void)info; }
  virtual void CheckValidRelay(TycoonCompleteItemType type) { (void)type; }
  virtual void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                               const std::function<void(int)>& callback) {
    (void)type;
    (void)data;
    (void)callback;
  }
};
