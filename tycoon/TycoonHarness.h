#pragma once
// Whether the developer harness for playing stages runs (never in a player's build).
#ifdef QUILLBIT_DEV_TOOLS
#include "tycoon/TycoonTest.h"
#endif

inline bool TycoonHarnessPresent() {
#ifdef QUILLBIT_DEV_TOOLS
  return TycoonTest::Instance() != nullptr;
#else
  return false;
#endif
}
