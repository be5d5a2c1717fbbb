#pragma once
// A private X server (Debian's Xvfb) for window tests: it picks a free display number itself
// (-displayfd), and DISPLAY points at it while the object lives. When Xvfb is missing or does not come
// up, started() is false and error() says why, so the test can skip with that message.
#include <optional>
#include <string>

namespace test {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(int width = 1280, int height = 800);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }  // ":N"

 private:
  int pid_ = -1;
  std::string name_;
  std::string error_;
  std::optional<std::string> previousDisplay_, previousWayland_, previousDriver_;
};

}  // namespace test
