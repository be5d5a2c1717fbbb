/*
 * Builds object trees from builders registered by path, and finds texts by path in memory or on
 * disk. The builders and the root folder are shared by the whole process, while in-memory and
 * hidden texts sit in a TextLayer reached through KitState. The Instantiate overloads share
 * BuildTemplate and differ only in the placement step they hand it. A text lookup asks the layer
 * first, then the hidden set, and only then the disk.
 */
#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Engine.h"
#include "engine/KitState.h"

#ifndef QUILLBIT_RESOURCES_DIR
#define QUILLBIT_RESOURCES_DIR "resources"
#endif

namespace engine {
namespace {

// A function-local static, because ENGINE_TEMPLATE registers while other files' globals are being
// initialised, when a plain global map might not exist yet. std::less<> allows lookups by
// string_view without building a string.
std::map<std::string, Resources::Builder, std::less<>>& Templates() {
  static std::map<std::string, Resources::Builder, std::less<>> templates;
  return templates;
}

std::filesystem::path& RootPath() {
  static std::filesystem::path root = QUILLBIT_RESOURCES_DIR;
  return root;
}

}  // namespace

bool Resources::RegisterTemplate(std::string path, Builder builder) {
  // Registering a path again replaces its earlier builder.
  Templates()[std::move(path)] = std::move(builder);
  return true;
}

bool Resources::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

std::vector<std::string> Resources::TemplatePaths() {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : Templates()) paths.push_back(path);
  return paths;
}

GameObject* Resources::Build(const Builder& builder) {
  GameObject* root = nullptr;
  BuildScope scope;
  try {
    // An empty builder throws std::bad_function_call, which is caught like other standard
    // exceptions and gives null.
    root = builder();
  } catch (const std::exception& e) {
    Log::Error(std::string("template build failed: ") + e.what());
  }
  return root;
}

namespace {

// Builds the template at `path` inside one build scope; `place` runs before the hooks, so Awake sees
// the object where it will stay.
GameObject* BuildTemplate(std::string_view path, const std::function<void(GameObject&)>& place) {
  const auto it = Templates().find(path);
  if (it == Templates().end()) {
    Log::Error("missing template: " + std::string(path));
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    // The inner block closes the scope, and so runs the deferred hooks, before the root is
    // returned to the caller.
    BuildScope scope;
    try {
      root = it->second();
    } catch (const std::exception& e) {
      Log::Error("template build failed: " + std::string(path) + ": " + e.what());
    }
    if (root && place) place(*root);
  }
  // A builder that threw also ends up here with a null root, so it logs two errors.
  if (!root) Log::Error("template built nothing: " + std::string(path));
  return root;
}

}  // namespace

GameObject* Resources::Instantiate(std::string_view path) { return BuildTemplate(path, {}); }

GameObject* Resources::Instantiate(std::string_view path, Vec3 worldPosition) {
  return BuildTemplate(path, [&](GameObject& root) { root.transform()->SetPosition(worldPosition); });
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  return BuildTemplate(path, [&](GameObject& root) {
    // With a null parent the object stays where its builder put it.
    if (parent) root.transform()->SetParent(parent, false);
  });
}

namespace {

// The current engine's in-memory texts.
struct TextLayer {
  std::map<std::string, std::string, std::less<>> texts;
  std::set<std::string, std::less<>> hidden;
  void Step(float, float) {}
};

// The result points into the layer's map and dies with its entry, so callers copy or test it at
// once.
const std::string* LayerText(std::string_view path) {
  const TextLayer* layer = KitState<TextLayer>::Find();
  if (!layer) return nullptr;
  const auto found = layer->texts.find(path);
  return found == layer->texts.end() ? nullptr : &found->second;
}

bool Hidden(std::string_view path) {
  const TextLayer* layer = KitState<TextLayer>::Find();
  return layer && layer->hidden.find(path) != layer->hidden.end();
}

}  // namespace

void Resources::SetText(std::string path, std::string bytes) {
  TextLayer& layer = KitState<TextLayer>::Get();
  // A path is never in both `texts` and `hidden`: setting a text unhides it, and hiding it drops
  // its text. The lookup comes before `path` is moved from.
  if (const auto found = layer.hidden.find(path); found != layer.hidden.end()) layer.hidden.erase(found);
  layer.texts[std::move(path)] = std::move(bytes);
}

void Resources::HideText(std::string path) {
  TextLayer& layer = KitState<TextLayer>::Get();
  if (const auto found = layer.texts.find(path); found != layer.texts.end()) layer.texts.erase(found);
  layer.hidden.insert(std::move(path));
}

// Drops only the in-memory text, after which the shipped file answers again. A path hidden by
// HideText stays hidden.
void Resources::RemoveText(std::string_view path) {
  if (TextLayer* layer = KitState<TextLayer>::Find())
    if (const auto found = layer->texts.find(path); found != layer->texts.end()) layer->texts.erase(found);
}

// Refuses ".." anywhere in the path, even inside a name such as "a..b". The bare path is tried
// first, then the extensions in order, so "intro" finds intro.txt before intro.json.
static std::optional<std::filesystem::path> FindFile(std::string_view path) {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  static const char* const kExtensions[] = {"", ".txt", ".json", ".bytes", ".csv"};
  for (const char* extension : kExtensions) {
    std::filesystem::path candidate = RootPath() / (std::string(path) + extension);
    std::error_code error;
    // With an error_code, a file system error counts as no match and does not throw.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (const std::string* text = LayerText(path)) return *text;
  const auto file = Hidden(path) ? std::nullopt : FindFile(path);
  if (!file) {
    Log::Warning("missing text resource: " + std::string(path));
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Resources::HasText(std::string_view path) {
  return LayerText(path) || (!Hidden(path) && FindFile(path).has_value());
}

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

}  // namespace engine
