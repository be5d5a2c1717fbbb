#pragma once
// For unattended runs (--open NAME, developer builds only): once the lobby is open and its
// automatic popups are gone (each dismissed by the back key), opens one screen by the factory call
// its lobby or bar button makes and prints "opened NAME", or "cannot open NAME: reason".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace app {

class PopupOpener : public engine::Component {
 public:
  // One screen --open knows: its name and the call that opens it, answering "" when the screen is
  // up or why it is not.
  struct Entry {
    const char* name;
    std::function<std::string()> open;
  };
  static const std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view name);
  // The known names, comma-separated, for the usage text and errors.
  static std::string Names();

  static PopupOpener* Install(std::string name);

  // How long the lobby must stay without a popup before the screen opens.
  static constexpr float QuietSeconds = 1.0f;
  static constexpr float BackKeyEverySeconds = 0.3f;

  std::string target;
  bool done = false;
  std::string result;  // the line printed
  int backKeys = 0;

  void Update() override;

 private:
  float quiet_ = 0;
  float sinceBack_ = BackKeyEverySeconds;
  bool keyDown_ = false;
};

}  // namespace app
