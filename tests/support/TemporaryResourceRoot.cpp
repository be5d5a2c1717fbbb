/*
 * Swaps the global resource root and restores the saved one, so nested instances must end in
 * reverse order of creation.
 */
#include "tests/support/TemporaryResourceRoot.h"

#include <fstream>

#include "engine/Resources.h"

namespace testing_support {

TemporaryResourceRoot::TemporaryResourceRoot() : saved_(engine::Resources::Root()) {
  engine::Resources::SetRoot(folder_.Path());
}

// Runs before folder_ is destroyed, so the root has moved away before the folder is deleted.
TemporaryResourceRoot::~TemporaryResourceRoot() { engine::Resources::SetRoot(saved_); }

void TemporaryResourceRoot::Write(const std::string& path, std::string_view bytes) const {
  const std::filesystem::path file = folder_.Path() / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void TemporaryResourceRoot::Remove(const std::string& path) const { std::filesystem::remove(folder_.Path() / path); }

}  // namespace testing_support
