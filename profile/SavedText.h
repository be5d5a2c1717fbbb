#pragma once
// The text a save last wrote for one part of the profile, with a copy of what it was written from:
// a save asks again with the part as it is now and gets the old text back, unwritten, when nothing
// in it changed. Comparing the source is exact and costs far less than writing it (a late-game
// profile's stage list alone is hundreds of entries).
#include <string>

template <typename Source>
class SavedText {
 public:
  template <typename Write>
  const std::string& Get(const Source& now, Write write) {
    if (!valid_ || !(now == source_)) {
      text_ = write(now);
      source_ = now;
      valid_ = true;
    }
    return text_;
  }

 private:
  Source source_{};
  std::string text_;
  bool valid_ = false;
};
