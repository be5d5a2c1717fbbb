#pragma once
// A number on a text that counts from one value to another (the currency bar, the wallet, results).
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TextCounter : public engine::Component {
 public:
  engine::TextMesh* TEXT = nullptr;
  engine::Color myColor = engine::Color::White();
  bool IsInitialize = false;
  // Beside the number; the counter leaves it alone.
  engine::ui::PackedSprite* Ps_Icon = nullptr;

  void Awake() override { Initialize(); }
  // Takes the text and its colour, once.
  void Initialize();
  // Both stop a count in progress.
  void SetText(int val);
  void SetText(const std::string& val);
  std::string GetText() const;
  // Shows unit_front + start + unit through the delay, then counts to endValue over countTime.
  void Counting(float countTime, int startValue, int endValue, const std::string& unit, const std::string& unit_front,
                float delay, std::function<void()> callback);

 private:
  engine::Routine Count(float countTime, int startValue, int endValue, std::string unit, std::string unit_front,
                        float delay, std::function<void()> callback);
  void Show(const std::string& unit_front, int value, const std::string& unit);
};
