#pragma once
// Device helpers with no caller in the game at present.
struct CustomUtility {
  // On Android the screen's dots per inch; 0 elsewhere.
  static float GetDPI();
};
