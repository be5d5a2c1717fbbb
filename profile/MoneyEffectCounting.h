#pragma once
// A floating gain label: a currency icon beside "+ amount", rising and fading for 0.7 s.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "profile/CurrencyType.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class MoneyEffectCounting : public engine::Component {
 public:
  engine::ui::PackedSprite* Ps_GoldIcon = nullptr;
  engine::ui::PackedSprite* Ps_CashIcon = nullptr;
  engine::ui::PackedSprite* Ps_ExpIcon = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  bool IsProcessing = false;

  void Initialize();
  // Upgrade, Cash and Story only; ignored while a label runs.
  void Play(CurrencyType type, int count, engine::Vec3 createPos, std::function<void()> endCheckCallback);

 private:
  engine::Routine Rise(CurrencyType type, engine::Vec3 createPos, std::function<void()> endCheckCallback);
  engine::ui::PackedSprite* IconOf(CurrencyType type) const;
};
