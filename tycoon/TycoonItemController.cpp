#include "tycoon/TycoonItemController.h"

void TycoonItemController::Initialize(const std::vector<bool>& values) {
  stationFlags = values;
  InitializeListener(values);
}

void TycoonItemController::Pause(bool state) {
  IsPause = state;
  PauseListener(state);
}
