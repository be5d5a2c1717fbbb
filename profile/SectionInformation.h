#pragma once
// One built section: its level (0-based) and the number of key sub-stages in it.
struct SectionInformation {
  SectionInformation() = default;
  // The medal count passed in is not kept.
  SectionInformation(int level, int /*medalFullCount*/, int keyFullCount) : level(level), keyFullCount(keyFullCount) {}
  int level = 0;
  int keyFullCount = 0;
};
