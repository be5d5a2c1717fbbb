#include "engine/TestDefaults.h"

namespace engine {

void TestDefaults::Apply(unsigned /*seed*/) {}

void TestDefaults::AdvanceDeviceClock(double /*seconds*/) {}

}  // namespace engine
