/*
 * Lets mkdtemp fill in the X characters with a unique name and create the folder, and ignores
 * errors when deleting it again.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillbit-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace testing_support
