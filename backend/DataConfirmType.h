#pragma once
// The player's answer in the data choice.
enum class DataConfirmType : int {
  Overwrite = 0,  // keep the device's save and upload it
  Read = 1,       // load the server's save
  None = 2,       // nothing to decide
};
