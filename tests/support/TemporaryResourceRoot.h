#pragma once
// Points the shipped files at a fresh, empty folder while it lives, so a test reads only the fixture
// files it writes; the earlier root comes back when it goes.
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace testing_support {

class TemporaryResourceRoot {
 public:
  TemporaryResourceRoot();
  ~TemporaryResourceRoot();
  TemporaryResourceRoot(const TemporaryResourceRoot&) = delete;
  TemporaryResourceRoot& operator=(const TemporaryResourceRoot&) = delete;

  // Writes a file at a resource path ("TextAssets/TycoonCVData/Score.txt"), making its folders.
  void Write(const std::string& path, std::string_view bytes) const;
  void Remove(const std::string& path) const;
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::filesystem::path saved_;
};

}  // namespace testing_support
