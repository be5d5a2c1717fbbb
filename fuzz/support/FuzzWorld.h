#pragma once
// The process state a reader runs in, set up the way the tests do: log lines dropped (a million runs
// would drown the terminal; QUILLBIT_FUZZ_LOG=1 prints them), in-memory settings, the fixed device
// clock and seed. Readers of shipped files write their input into a
// testing_support::TemporaryResourceRoot, the tests' private resource folder.
#include <memory>

#include "engine/Engine.h"

namespace fuzz {

// Called once per input, before the reader: quiet logs and the test defaults.
void ResetWorld();

// A fresh engine for one input, with the world reset first.
std::unique_ptr<engine::Engine> FreshEngine();

}  // namespace fuzz
