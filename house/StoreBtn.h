#pragma once
// A "+" store button of the currency bar with its fading icon. A disabled button ignores its taps;
// a hidden icon stays hidden whatever the button's state.
namespace engine {
class GameObject;
}
class PackedSpriteAlphaController;

struct StoreBtn {
  static constexpr float FadeSeconds = 0.2f;

  engine::GameObject* btn = nullptr;
  PackedSpriteAlphaController* icon = nullptr;
  bool _active = true;
  bool _hideIcon = false;

  void SetActive(bool state);
  void HideIcon(bool state);
};
