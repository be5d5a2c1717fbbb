#pragma once
// A countdown to a date on the server clock (the live-ops button).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class TextMesh;
}

class TextMeshProEndTimer : public engine::Component {
 public:
  engine::TextMesh* TMPRO = nullptr;

  // Every second shows the time left as "UI_DateAfterEnd"; once the end has passed it calls back
  // and leaves the text alone. A countdown still running is stopped first.
  void Init(engine::DateTime end, std::function<void()> end_callback);
  void StopTimer();
  void SetMessage(const std::string& txt);
  // A resume shows the time left at once, not at the next tick.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CountDown(std::function<void()> end_callback);
  // The time left on the text; false once the end has passed (the text is left alone).
  bool Show();
  engine::DateTime end_;
  bool running_ = false;
};
