/*
 * Hands the folder path fixed by the build to callers as a string.
 */
#include "engine/render/ArtFolder.h"

#ifndef QUILLBIT_ART_DIR
#define QUILLBIT_ART_DIR ""
#endif

namespace engine {

std::string CompiledArtFolder() { return QUILLBIT_ART_DIR; }

}  // namespace engine
