/*
 * Fetches a JSON bundle of stage texts and keeps them in memory for lookup by name.
 * DownloadLeveldesign reads the address and version and starts DownloadRoutine, which waits for
 * the request and copies the entries it recognises into levelDesigns. GetLevelDesign reads only
 * that map, so it finds nothing until a download has finished.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "shell/AssetBundleManager.h"

#include "engine/AssetBundles.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/text/Format.h"

engine::Ref<AssetBundleManager> AssetBundleManager::_instance;

AssetBundleManager* AssetBundleManager::Instance() { return engine::CachedInstance(_instance); }

void AssetBundleManager::DownloadLeveldesign() {
  const std::string url = engine::CheckedPrefs::GetString("leveldesign_download_url", "");
  const int version = engine::CheckedPrefs::GetInt("leveldesign_bundle_version", 0);
  if (url.empty()) return;
  StartCoroutine(DownloadRoutine(url, version));
}

engine::Routine AssetBundleManager::DownloadRoutine(std::string url, int version) {
  // A cache that is not ready ends this attempt after one frame, with no retry; another
  // DownloadLeveldesign call is needed.
  if (!engine::AssetBundles::CacheReady()) {
    co_await engine::NextFrame();
    co_return;
  }
  auto request = engine::AssetBundles::LoadFromCacheOrDownload(url, version);
  // The wait keeps only a plain pointer: the request lives in this routine until it ends.
  const engine::AssetBundleRequest* pending = request.get();
  co_await engine::Until([pending] { return pending->isDone(); });
  if (!request->error().empty()) {
    engine::Log::Error(request->error() + " : " + request->responseText());
    co_return;
  }
  // The false argument turns parse exceptions off: malformed text gives a discarded value, tested
  // next.
  const auto bundle = engine::Json::parse(request->bytes(), nullptr, false);
  if (bundle.is_discarded() || !bundle.is_object()) {
    engine::Log::Info("Failed to load AssetBundle!");
    co_return;
  }
  for (int stage = 1; stage <= 270; ++stage)
    for (int sub = 1; sub <= 2; ++sub) {
      // Names run from "1-1" to "270-2". A missing or non-string entry is skipped, and a text
      // already held under that name stays.
      const std::string name = engine::Format("{0}-{1}", stage, sub);
      if (bundle.contains(name) && bundle[name].is_string()) levelDesigns[name] = bundle[name].get<std::string>();
    }
}

std::optional<std::string> AssetBundleManager::GetLevelDesign(const std::string& fileName) const {
  // A plain find, because indexing the map would add an empty entry for an unknown name.
  const auto found = levelDesigns.find(fileName);
  if (found == levelDesigns.end()) return std::nullopt;
  return found->second;
}
#endif
