#pragma once
// The device's on-screen keyboard. The plug-in is installed once with its options; `Open` shows a
// keyboard with a start text and gives it back; the game reads its active flag and text every
// step and writes the flag false to hide it. Tests (and the window front end) play the player:
// they type, finish with done, or close it with the system's back key, which closes only the
// keyboard and keeps what was typed. Scripted outcomes (sdk/common/CallScript.h) on "open":
// Never shows nothing (the keyboard opens inactive); anything else opens it.
#include <memory>
#include <string>

#include "sdk/common/CallScript.h"

namespace sdk {

struct SoftKeyboardOptions {
  bool hideInput = true;     // the text input line above the keyboard
  bool suggestions = false;
  bool fullScreen = false;
  bool pan = true;           // the window is panned, not resized, while the keyboard shows
};

enum class SoftKeyboardLayout { Default = 0, Ascii = 1, Number = 2 };

struct SoftKeyboardOpenOptions {
  SoftKeyboardLayout layout = SoftKeyboardLayout::Default;
  bool autocorrection = false;
  bool multiline = false;
  bool secure = false;
};

class SoftKeyboard {
 public:
  enum class Status { Visible, Done, Canceled };

  SoftKeyboard(std::string text, SoftKeyboardOpenOptions options, bool shown)
      : text_(std::move(text)), options_(options), status_(shown ? Status::Visible : Status::Canceled) {}

  bool active() const { return status_ == Status::Visible; }
  // Writing false hides it; true is ignored (a hidden keyboard is opened again with `Open`).
  void SetActive(bool active);
  const std::string& text() const { return text_; }
  Status status() const { return status_; }
  const SoftKeyboardOpenOptions& options() const { return options_; }

  // The player's side.
  void Type(const std::string& characters);
  void Erase(std::size_t count = 1);
  void Done();
  void Dismiss();

 private:
  std::string text_;
  SoftKeyboardOpenOptions options_;
  Status status_;
};

struct SoftKeyboardPlugin {
  static void Install(const SoftKeyboardOptions& options);
  static bool IsInstalled();
  static const SoftKeyboardOptions& InstalledOptions();
  // The new keyboard becomes the current one; an earlier one is hidden.
  static std::shared_ptr<SoftKeyboard> Open(const std::string& text, const SoftKeyboardOpenOptions& options);
  // The keyboard opened last, or null.
  static std::shared_ptr<SoftKeyboard> Current();
  // The system's back key: true when it closed a showing keyboard (and nothing else sees the key).
  static bool PressSystemBack();
  static CallScript& Script();
  static int OpenCount();
  static void ResetForTests();
};

}  // namespace sdk
