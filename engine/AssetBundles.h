#pragma once
// Resource bundles by address and version, for the developer tools: a bundle's bytes are fetched
// with libcurl (http, https or file addresses) on a worker thread and kept in the cache folder per
// address and version, so a version is fetched once. Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <atomic>
#include <future>
#include <memory>
#include <string>

namespace engine {

class AssetBundleRequest {
 public:
  bool isDone() const { return done_; }
  // After isDone: empty on success; else the error and the server's response text.
  const std::string& error() const { return error_; }
  const std::string& responseText() const { return response_; }
  // The bundle's bytes (on success).
  const std::string& bytes() const { return bytes_; }
  ~AssetBundleRequest();

 private:
  friend struct AssetBundles;
  std::atomic<bool> done_{false};
  std::string error_, response_, bytes_;
  std::future<void> work_;
};

struct AssetBundles {
  // The cache folder can be used.
  static bool CacheReady();
  static std::shared_ptr<AssetBundleRequest> LoadFromCacheOrDownload(const std::string& url, int version);
  // Where a version of an address is cached.
  static std::string CachePath(const std::string& url, int version);
};

}  // namespace engine
#endif
