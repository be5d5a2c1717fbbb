#pragma once
// A countdown of a number of seconds on a text (roulette, missions, ad ladder, dispenser, events).
#include <functional>

#include "engine/Component.h"

namespace engine {
class TextMesh;
}
class UITMPChanger;

class TextMeshProTimer : public engine::Component {
 public:
  bool showDay = false;
  bool showSecondInHour = false;
  engine::TextMesh* TMPRO = nullptr;
  UITMPChanger* TMPChanger = nullptr;

  // Shows second, second - 1 ... 0, each for one second, then "00:00" and calls back. A countdown
  // still running is stopped first: one countdown per text, one callback.
  void Init(int second, std::function<void()> end_callback);
  // The text keeps what it shows.
  void StopTimer();

 private:
  engine::Routine CountDown(int second, std::function<void()> end_callback);
};
