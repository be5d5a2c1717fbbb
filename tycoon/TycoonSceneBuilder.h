#pragma once
// Builds a tycoon chapter scene from its description, "Scenes/Tycoon/{name}" (resources/Scenes/
// Tycoon/CookGame.json ...): a JSON object whose members are parts of the scene, each built by the
// part builder registered for its key, in the file's order. The session and its managers are made
// first; the parts place the cameras, the backdrop, the goal panel, the combo, the station
// controller and the customer slots and bind them to the session.
//
// An unknown key is logged once and skipped. A missing or malformed description is an error naming
// it, and the scene is left without a session.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "tycoon/TycoonGameType.h"

class TycoonCombo;
class TycoonEffectManager;
class TycoonGameGuideManager;
class TycoonGameManager;
class TycoonGameReceiverSpawner;
class TycoonGameScoreManager;
class TycoonGameTutorialManager;
class TycoonGameUIManager;
class TycoonItemController;
class TycoonGameObjectCreator;
class TycoonGameRawmaterialProcessor;
class TycoonGameSettingPlace;
class TycoonGameUserTouchObject;
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// What the parts of one scene build share while it is being built.
struct TycoonSceneParts {
  std::string path;
  TycoonGameType gameType = TycoonGameType::None;
  engine::GameObject* root = nullptr;
  // Parent of the screen's widgets, on the UI layer.
  engine::Transform* uiRoot = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* uiCamera = nullptr;
  TycoonGameManager* session = nullptr;
  TycoonGameScoreManager* scoreManager = nullptr;
  TycoonGameUIManager* uiManager = nullptr;
  TycoonEffectManager* effectManager = nullptr;
  TycoonGameReceiverSpawner* receiverSpawner = nullptr;
  TycoonGameTutorialManager* tutorialManager = nullptr;
  TycoonGameGuideManager* guideManager = nullptr;
  TycoonCombo* combo = nullptr;
  TycoonItemController* controller = nullptr;
  // The stations, in description order.
  std::vector<TycoonGameObjectCreator*> creators;
  std::vector<TycoonGameRawmaterialProcessor*> cookers;
  std::vector<TycoonGameSettingPlace*> settingPlaces;
  std::vector<TycoonGameUserTouchObject*> touchSources;
};

struct TycoonSceneBuilder {
  using Part = std::function<void(const engine::OrderedJson& value, TycoonSceneParts& scene)>;

  // Resource path of a chapter's description ("Scenes/Tycoon/CookGame").
  static std::string DescriptionPath(std::string_view name);
  // Adds (or replaces) the builder of one key.
  static bool RegisterPart(std::string key, Part part);
  // Builds the scene of the named description into the running scene build.
  static void Build(std::string_view name);
  // The same from a description's text; false when it does not read.
  static bool BuildFromText(std::string_view path, std::string_view text);
  // A station controller class a description's "controller" may name (a chapter's, or a test's).
  using ControllerMaker = std::function<TycoonItemController*(engine::GameObject*)>;
  static bool RegisterController(std::string name, ControllerMaker maker);
};
