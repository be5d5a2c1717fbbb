/*
 * Forwards each call to the TimeState of the current engine, so the values follow whichever engine
 * is current at that moment.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

static TimeState& State() { return Engine::Current().time(); }

// Inside a fixed step the step's own time is returned, not the frame's.
double Time::time() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::deltaTime() { return State().deltaTime; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The stored frame value; no clock is read here.
double Time::realtimeSinceStartup() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// Negative scales become 0, so game time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
