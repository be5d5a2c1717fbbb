#pragma once
// Stage texts from a resource bundle: a JSON object of name -> text at an address kept in the checked
// settings, fetched once per version into the cache. Nothing calls it yet. Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class AssetBundleManager : public engine::Component {
 public:
  static AssetBundleManager* Instance();

  void DownloadLeveldesign();
  std::optional<std::string> GetLevelDesign(const std::string& fileName) const;

  std::map<std::string, std::string> levelDesigns;

 private:
  engine::Routine DownloadRoutine(std::string url, int version);
  static engine::Ref<AssetBundleManager> _instance;
};
#endif
