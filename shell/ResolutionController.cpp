#include "shell/ResolutionController.h"

#include "shell/Screen.h"

namespace {
float W() { return static_cast<float>(Screen::width); }
float H() { return static_cast<float>(Screen::height); }
}  // namespace

float ResolutionController::Scale() { return H() / BaseRevision.y; }
float ResolutionController::XScale() { return W() / BaseRevision.x; }
float ResolutionController::ScreenRatio() { return W() / H(); }
float ResolutionController::ScaleToRate() { return ScreenRatio() / (BaseRevision.x / BaseRevision.y); }
float ResolutionController::ReverseScaleToRate() { return (BaseRevision.x / BaseRevision.y) / ScreenRatio(); }

void ResolutionController::Awake() {
  if (BaseRevision.x == 0 && BaseRevision.y == 0) BaseRevision = {W(), H()};
}
