/*
 * Keeps one plug-in state for the whole process and hands out keyboards that the game and the
 * player's side share. Open hides the previous keyboard, asks the script whether the new one
 * shows, and makes it current. A keyboard leaves Visible once, for Done or Canceled, and its
 * methods never bring it back; from then on typing and erasing do nothing, so the text stays
 * readable as it was. Nothing here locks, so calls must not overlap across threads.
 */
#include "sdk/keyboard/SoftKeyboard.h"

#include <algorithm>

namespace sdk {

namespace {

struct PluginState {
  bool installed = false;
  SoftKeyboardOptions options;
  std::shared_ptr<SoftKeyboard> current;
  CallScript script;
  int opens = 0;
};

PluginState& State() {
  static PluginState state;
  return state;
}

}  // namespace

void SoftKeyboard::SetActive(bool active) {
  if (!active && status_ == Status::Visible) status_ = Status::Canceled;
}

void SoftKeyboard::Type(const std::string& characters) {
  if (!active()) return;
  text_ += characters;
  // The whole text is filtered, so line feeds in the start text go too at the first Type.
  if (!options_.multiline) text_.erase(std::remove(text_.begin(), text_.end(), '\n'), text_.end());
}

void SoftKeyboard::Erase(std::size_t count) {
  if (!active()) return;
  while (count-- > 0 && !text_.empty()) {
    // Whole UTF-8 characters: drop continuation bytes with their lead byte.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // For "가" (EA B0 80), end steps back from 80 to EA and all three bytes go as one character. A
    // count beyond the text stops at empty.
    text_.erase(end);
  }
}

void SoftKeyboard::Done() {
  if (active()) status_ = Status::Done;
}

void SoftKeyboard::Dismiss() {
  if (active()) status_ = Status::Canceled;
}

void SoftKeyboardPlugin::Install(const SoftKeyboardOptions& options) {
  State().installed = true;
  State().options = options;
}

bool SoftKeyboardPlugin::IsInstalled() { return State().installed; }

const SoftKeyboardOptions& SoftKeyboardPlugin::InstalledOptions() { return State().options; }

std::shared_ptr<SoftKeyboard> SoftKeyboardPlugin::Open(const std::string& text, const SoftKeyboardOpenOptions& options) {
  PluginState& state = State();
  if (state.current) state.current->SetActive(false);
  const auto outcome = state.script.Next("open");
  const bool shown = !outcome || outcome->kind != ScriptedOutcomeKind::Never;
  // A keyboard scripted not to show still becomes current and counts as an open.
  state.current = std::make_shared<SoftKeyboard>(text, options, shown);
  ++state.opens;
  return state.current;
}

std::shared_ptr<SoftKeyboard> SoftKeyboardPlugin::Current() { return State().current; }

bool SoftKeyboardPlugin::PressSystemBack() {
  const std::shared_ptr<SoftKeyboard>& current = State().current;
  if (!current || !current->active()) return false;
  current->Dismiss();
  return true;
}

CallScript& SoftKeyboardPlugin::Script() { return State().script; }

int SoftKeyboardPlugin::OpenCount() { return State().opens; }

void SoftKeyboardPlugin::ResetForTests() { State() = PluginState{}; }

}  // namespace sdk
