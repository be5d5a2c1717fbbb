#pragma once
// A countdown of a number of seconds on a text (roulette, missions, ad ladder, dispenser, events). It
// follows the device clock over a pause: the time away is taken off and shown on resume.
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
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CountDown(std::function<void()> end_callback);
  void Show();
  int left_ = -1;  // the seconds shown; -1 while no countdown runs
};
