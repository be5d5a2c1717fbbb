/*
 * Brings the process to a known state before an input: the log sink is settled once, on the first
 * call, while the test defaults are applied on every call.
 */
#include "fuzz/support/FuzzWorld.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/TestDefaults.h"

namespace fuzz {

void ResetWorld() {
  static const bool quiet = [] {
    if (!std::getenv("QUILLBIT_FUZZ_LOG")) engine::Log::SetSink([](engine::LogType, const std::string&) {});
    return true;
  }();
  (void)quiet;
  engine::TestDefaults::Apply(12345);
}

std::unique_ptr<engine::Engine> FreshEngine() {
  ResetWorld();
  return std::make_unique<engine::Engine>();
}

}  // namespace fuzz
