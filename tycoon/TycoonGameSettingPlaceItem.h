#pragma once
// What lies on a serving place: its item text (empty when nothing) and the relay outcomes, which go
// back to the place.
#include <functional>
#include <string>

#include "tycoon/TycoonGameCompleteObjParent.h"

class TycoonGameSettingPlaceItem : public TycoonGameCompleteObjParent {
 public:
  std::string Data;
  std::function<void(bool)> OnResetAndHide;

  void Initialize(std::function<void(bool)> onResetAndHide) {
    OnResetAndHide = std::move(onResetAndHide);
    Reset();
  }
  void Reset() {
    Data.clear();
    ResetListener();
  }

  void DeleteListener() override { ResetAndHide(true, true); }
  void ReceiveSuccessListener() override { ResetAndHide(true, true); }
  void ReceiveFailListener() override { ResetAndHide(false, false); }
  void NotWorkListener() override { ResetAndHide(false, false); }

 protected:
  virtual void ResetListener() {}

 private:
  void ResetAndHide(bool reset, bool hide) {
    if (reset) Reset();
    if (OnResetAndHide) OnResetAndHide(hide);
  }
};
