#include "engine/TestDefaults.h"

#include "engine/DeviceClock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace engine {

void TestDefaults::Apply(unsigned seed) {
  Prefs::ResetForTests();
  DeviceClock::ResetForTests();
  Random::ResetForTests(seed);
}

void TestDefaults::AdvanceDeviceClock(double seconds) { DeviceClock::Advance(seconds); }

}  // namespace engine
