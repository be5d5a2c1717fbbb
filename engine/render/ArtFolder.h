#pragma once
// Where this build drew its pictures (the folder holding manifest.json), compiled in so a program
// started from anywhere finds them. Empty when the build names none.
#include <string>

namespace engine {

std::string CompiledArtFolder();

}  // namespace engine
