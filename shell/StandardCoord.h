#pragma once
// The nine screen anchors of the fitting components.
enum class StandardCoord : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleRight = 4,
  MiddleCenter = 5,
  BottomLeft = 6,
  BottomRight = 7,
  BottomCenter = 8,
  None = 9,
};
