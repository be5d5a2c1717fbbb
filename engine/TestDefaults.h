#pragma once
// Puts the process-wide engine modules (stored settings, device clock, random, application and screen
// values) into the state every test starts from: in-memory settings, a fixed clock, a fixed seed.
namespace engine {

struct TestDefaults {
  static void Apply(unsigned seed);
  static void AdvanceDeviceClock(double seconds);
};

}  // namespace engine
