#pragma once
// The stations of a chapter scene description: "creators", "cookers", "settingPlaces" and
// "touchSources", each an array of stations with the scene-set fields of its class. Stations go on
// the TycoonReady layer, the items they hand on on TycoonComplete. A "class" member picks a chapter
// subclass registered for that kind of station; none gives the base. A registered class may read
// members of its own ("dress") once the base's are built, and "itemClass" picks the class of a
// cooker's items, of a serving place's item or of a creator's items likewise; "parts" on a station or
// item adds named child sprites.
//
//   "cookers": [{"name": "Oven", "class": "FoodGame_Oven", "position": [0, -100, 0], "size": [120, 120],
//                "soundPath": "Sounds/...", "items": [{"frames": ["meat_0", "meat_1", "meat_2"]}]}]
//
// A creator's and a serving place's "item" may carry "looks", a tree of named look objects under the
// item (tycoon_scene::Looks), built before the item's class so that it finds them when it wakes.
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"

class CircleProgressBar;
namespace engine::ui {
class PackedSprite;
}

class TycoonGameObjectCreator;
class TycoonGameRawmaterial;
class TycoonGameRawmaterialProcessor;
class TycoonGameSettingPlace;
class TycoonGameSettingPlaceItem;
class TycoonGameUserTouchObject;
class TycoonItemController;
class TycoonGameTutorialManager;
struct TycoonSceneParts;

// Class names a description may give, per base; chapters and test chapters register theirs.
template <typename Base>
struct TycoonSceneClasses {
  using Maker = std::function<Base*(engine::GameObject*)>;
  // Reads the class's own members of its station's description.
  using Dresser = std::function<void(Base*, const engine::OrderedJson&, TycoonSceneParts&)>;
  static std::map<std::string, Maker, std::less<>>& Table() {
    static std::map<std::string, Maker, std::less<>> table;
    return table;
  }
  static std::map<std::string, Dresser, std::less<>>& Dressers() {
    static std::map<std::string, Dresser, std::less<>> table;
    return table;
  }
  template <typename T>
  static bool Register(std::string name, Dresser dress = {}) {
    if (dress) Dressers()[name] = std::move(dress);
    Table()[std::move(name)] = [](engine::GameObject* object) -> Base* { return object->AddComponent<T>(); };
    return true;
  }
  // The named class on object; the base for an empty name; null for an unknown one.
  static Base* Add(engine::GameObject* object, const std::string& name);
  // Runs the named class's dresser, if it has one.
  static void Dress(Base* made, const std::string& name, const engine::OrderedJson& station, TycoonSceneParts& scene) {
    const auto found = Dressers().find(name);
    if (made && found != Dressers().end()) found->second(made, station, scene);
  }
};

struct TycoonStationParts {
  static void Creators(const engine::OrderedJson& value, TycoonSceneParts& scene);
  static void Cookers(const engine::OrderedJson& value, TycoonSceneParts& scene);
  static void SettingPlaces(const engine::OrderedJson& value, TycoonSceneParts& scene);
  static void TouchSources(const engine::OrderedJson& value, TycoonSceneParts& scene);
  // "tutorialManager": {"class": ..., "objects": {name: path below the scene's root, or a marker's
  // placement}}: the chapter's tutorial script in place of the base, and the objects it names.
  static void TutorialManager(const engine::OrderedJson& value, TycoonSceneParts& scene);

  // Helpers of the station parts, for a chapter's own parts.
  // A tappable object: a box collider of the placement's "size" on the layer, punched when tapped.
  static engine::GameObject* Tappable(const std::string& name, engine::Transform* parent,
                                      const engine::OrderedJson& placement, int layer, engine::Vec2 size);
  // A sprite whose frames follow a look level ("frames"; one "sprite" otherwise).
  static engine::ui::PackedSprite* FrameSprite(engine::GameObject* object, const engine::OrderedJson& placement,
                                               const std::string& sprite, engine::Vec2 size);
  // A circular timer at the placement; null for none.
  static CircleProgressBar* Bar(const std::string& name, engine::Transform* parent, const engine::OrderedJson& placement);
};
