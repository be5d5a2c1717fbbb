#pragma once
// A frying pan of the shrimp line: the base fries the shrimp; the pan shows its effect by level and
// reports a burnt shrimp.
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class GardenPartyGame_RawmaterialProcessor : public TycoonGameRawmaterialProcessor {
 public:
  engine::GameObject* Go_Frypan = nullptr;
  engine::Animator* Anim_Effect = nullptr;

  // Something of the chapter burnt at `at` while the game runs: the one-time burn tutorial, the burn
  // sound and, in a Broken stage, the failure with that drop kind.
  static void ReportBurnt(engine::Transform* at, TycoonGameObjectTypeForDrop drop);

 protected:
  void InitializeListener() override;
  void Callback_ResetAndHideListener(bool hide) override;
  void ProcessStartListener() override;
  void ProcessEndListener(bool fail) override;
  void SetOffListener() override;
};
