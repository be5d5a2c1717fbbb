#pragma once
// The gold-and-jewel counter placed on screens: it follows the profile's currency events, counts to
// each new value, and widens its back plates for long numbers.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TextCounter;

class Popup_Wallet : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UI/Popup_Wallet";
  static constexpr float CountSeconds = 0.5f;

  TextCounter* Text_Gold = nullptr;
  TextCounter* Text_Cash = nullptr;
  engine::Transform* Tf_GoldIcon = nullptr;
  engine::ui::PackedSprite* Ps_GoldBack = nullptr;
  engine::Transform* Tf_CashIcon = nullptr;
  engine::ui::PackedSprite* Ps_CashBack = nullptr;
  engine::Vec3 GoldIconPos{};
  engine::Vec3 CashIconPos{};
  float goldBackSizeX = 0;
  float cashBackSizeX = 0;
  int pastValueToGold = 0;
  int pastValueToCash = 0;
  bool IsInit_Gold = false;
  bool IsInit_Cash = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateGold(int val);
  void UpdateCash(int val);
  // The extra plate width for a value.
  static float GoldExtraWidth(int val) { return val > 9'999'999 ? 60.f : 0.f; }
  static float CashExtraWidth(int val) { return val > 99'999 ? 100.f : val > 9'999 ? 50.f : 0.f; }

 private:
  void Unsubscribe();
  int goldListener_ = 0;
  int cashListener_ = 0;
  bool subscribed_ = false;
};
