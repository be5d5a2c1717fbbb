#pragma once
// The steps of every guided tutorial, compiled in.
#include <map>

#include "story/QuillbitTutorialSceneInformation.h"

struct QuillbitTutorialCV {
  static constexpr int TutorialCount = 75;
  // A new map from step number (0, 1, 2 ...) to step; empty for a tutorial without steps or an index
  // outside the table. The waits on tycoon stations are read at the moment of the call.
  static std::map<int, QuillbitTutorialSceneInformation> GetSceneInformation(int tutorialIndex);
};
