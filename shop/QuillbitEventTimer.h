#pragma once
// The countdown bubble of the price-event icons: opened next to a tapped icon with the time its event
// has left, drawn to the left or to the right of it, and closed at the first fixed step without a
// finger on the screen.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "shop/QuillbitEventType.h"

namespace engine {
class Transform;
}
class TextMeshProTimer;

struct QuillbitEvtTimerItem {
  engine::Transform* tf = nullptr;
  TextMeshProTimer* timer = nullptr;
  bool IsOn = false;
};

class QuillbitEventTimer : public engine::Component {
 public:
  static QuillbitEventTimer* Instance();

  QuillbitEvtTimerItem left;
  QuillbitEvtTimerItem right;
  bool IsShowing = false;

  void Start() override;
  void FixedUpdate() override;
  // Ignored while showing.
  void Show(engine::Vec3 position, QuillbitEventType type, bool onLeft);
  void Release();

 private:
  static void TurnOn(QuillbitEvtTimerItem& item, QuillbitEventType type);
  static void TurnOff(QuillbitEvtTimerItem& item);
  static engine::Ref<QuillbitEventTimer> cache_;
};
