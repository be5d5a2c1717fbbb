#pragma once
// Templates and shipped files by resource path.
//
// A template is a builder function registered for a path ("Prefabs/Popup/Popup_Store"), written beside
// the component it builds. It makes the object tree with its named children and components and binds
// their fields; Awake and OnEnable of everything it made run after it returns, so fields are bound
// before any hook reads them:
//
//   static engine::GameObject* BuildPopupStore() { ... }
//   ENGINE_TEMPLATE("Prefabs/Popup/Popup_Store", BuildPopupStore);
//
// Text files live under resources/ at their paths, with or without an extension.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

struct Resources {
  using Builder = std::function<GameObject*()>;

  static bool RegisterTemplate(std::string path, Builder builder);
  static bool HasTemplate(std::string_view path);
  // Every registered template path, sorted (developer tools make them all).
  static std::vector<std::string> TemplatePaths();

  // Null (with an error naming the path) when no template has that path.
  static GameObject* Instantiate(std::string_view path);
  static GameObject* Instantiate(std::string_view path, Vec3 worldPosition);
  // Under `parent`, keeping the template's local placement.
  static GameObject* Instantiate(std::string_view path, Transform* parent);
  template <typename T>
  static T* Instantiate(std::string_view path) {
    return RootComponent<T>(Instantiate(path), path);
  }
  template <typename T>
  static T* Instantiate(std::string_view path, Vec3 worldPosition) {
    return RootComponent<T>(Instantiate(path, worldPosition), path);
  }
  template <typename T>
  static T* Instantiate(std::string_view path, Transform* parent) {
    return RootComponent<T>(Instantiate(path, parent), path);
  }

  // Runs a builder as a template build (used for scene-bound templates such as pools).
  static GameObject* Build(const Builder& builder);

  // The file's bytes as they are (no encoding or byte-order-mark handling), or nothing.
  static std::optional<std::string> LoadText(std::string_view path);
  static bool HasText(std::string_view path);
  // An in-memory text that LoadText and HasText answer before the shipped files, under the path as
  // it is asked for (no extension). It belongs to the current engine and goes with it; tests give
  // fixture files this way without hiding the shipped ones.
  static void SetText(std::string path, std::string bytes);
  static void RemoveText(std::string_view path);
  // LoadText and HasText answer as though the shipped file were missing, in the current engine (until
  // SetText gives it a text); tests take a shipped file away this way.
  static void HideText(std::string path);
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

 private:
  template <typename T>
  static T* RootComponent(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (auto* component = root->GetComponent<T>()) return component;
    Log::Error("template '" + std::string(path) + "' has no component of the asked type on its root");
    return nullptr;
  }
};

// Defers Awake/OnEnable of everything made while it lives, then runs them in creation order.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine

#define ENGINE_TEMPLATE_CONCAT2(a, b) a##b
#define ENGINE_TEMPLATE_CONCAT(a, b) ENGINE_TEMPLATE_CONCAT2(a, b)
#define ENGINE_TEMPLATE(path, builder) \
  static const bool ENGINE_TEMPLATE_CONCAT(engine_template_, __LINE__) = ::engine::Resources::RegisterTemplate(path, builder)
