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

 private:
  engine::Routine CountDown(engine::DateTime end, std::function<void()> end_callback);
};
