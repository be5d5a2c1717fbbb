#pragma once
// A work bench of the repair chapter: a wood blank put on it is worked into a board piece (level 1)
// and, left waiting, breaks (level 2). A broken piece stays until it is thrown away.
#include "tycoon/TycoonGameRawmaterialProcessor.h"

class RepairGame_RawmaterialProcessor : public TycoonGameRawmaterialProcessor {
 public:
  // Shown while the bench works; the child of that name when the scene did not set it.
  engine::GameObject* Go_Effect = nullptr;

 protected:
  void InitializeListener() override;
  void Callback_ResetAndHideListener(bool hide) override { (void)hide; }
  void ProcessStartListener() override;
  void ProcessEndListener(bool fail) override;
  void SetOffListener() override;

 private:
  void ShowEffect(bool on);
};
