#include "engine/TestDefaults.h"

#include "engine/Application.h"
#include "engine/DeviceClock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/render/PictureTable.h"

namespace engine {

void TestDefaults::Apply(unsigned seed) {
  Prefs::ResetForTests();
  DeviceClock::ResetForTests();
  Random::ResetForTests(seed);
  Application::ResetForTests();
  Screen::ResetForTests();
  SystemInfo::ResetForTests();
  // Tests see sprites as their labelled boxes unless they name a picture folder themselves.
  PictureTable::Shared().SetFolder({});
}

void TestDefaults::AdvanceDeviceClock(double seconds) { DeviceClock::Advance(seconds); }

}  // namespace engine
