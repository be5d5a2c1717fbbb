#pragma once
// One step of a guided tutorial: its talk box, big button, small mask and forced wait.

struct QuillbitTutorialSceneInformation {
  // 0: no talk box; 1 to 9: a preset point (1 top, 2 left, 3 centre, 4 right, 5 bottom, 6 top left,
  // 7 bottom left, 8 top right, 9 bottom right).
  int TalkboxPosition = 0;
  bool IsUseBigButton = false;
  // The big button itself must be touched.
  bool IsUseBigButtonTrigger = false;
  bool IsUseSmallClippingMask = false;
  // Above 0 the step ends by itself after that many seconds.
  float ForceWaitTime = 0;
  bool IsDoubleTouch = false;

  bool operator==(const QuillbitTutorialSceneInformation&) const = default;
};
