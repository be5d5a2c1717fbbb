/*
 * Builds a chapter's stations and its tutorial script from the scene's JSON description. Each list
 * entry becomes a GameObject that gets a script picked by class name, then its timers, sprites and
 * items, and is appended to the matching list in TycoonSceneParts. Class names resolve through the
 * static tables of TycoonSceneClasses, so a chapter has to register its classes before a
 * description naming them is built. Objects named by path must already stand below the scene's
 * root, which makes the order of the sections matter. A bad name or a section that is not a list
 * is logged and replaced by a default or skipped, and building goes on.
 */
#include "tycoon/TycoonStationParts.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/PackedSprite.h"
#include "shell/CircleProgressBar.h"
#include "shell/ObjectPunchScale.h"
#include "story/QuillbitTutorialWarningMsg.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameSettingPlaceItem.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"

template <typename Base>
Base* TycoonSceneClasses<Base>::Add(engine::GameObject* object, const std::string& name) {
  // An unknown name adds nothing to the object, so the caller can log it and add the base without
  // ending up with two scripts. The lookup uses find because operator[] would insert an empty
  // maker under the misspelled name.
  if (name.empty()) return object->AddComponent<Base>();
  const auto found = Table().find(name);
  return found == Table().end() ? nullptr : found->second(object);
}

// Add is defined here and not in the header, where the bases are only forward-declared, so each
// base needs its instantiation in this list. A new kind of station without one fails at link time.
template struct TycoonSceneClasses<TycoonGameObjectCreator>;
template struct TycoonSceneClasses<TycoonGameRawmaterialProcessor>;
template struct TycoonSceneClasses<TycoonGameSettingPlace>;
template struct TycoonSceneClasses<TycoonGameTutorialManager>;
template struct TycoonSceneClasses<TycoonGameRawmaterial>;
template struct TycoonSceneClasses<TycoonGameSettingPlaceItem>;
template struct TycoonSceneClasses<TycoonGameCreatedObject>;

namespace {

using engine::OrderedJson;
using namespace tycoon_scene;

// Only a JSON true gives true. A missing key, 1 or "true" reads as false, so a flag is off unless
// the description sets it properly.
bool ReadBool(const OrderedJson& object, const char* key) {
  return object.is_object() && object.contains(key) && object[key].is_boolean() && object[key].get<bool>();
}

// Goes through the float reader, so a fraction is cut toward zero (2.9 gives 2) and whole numbers
// are exact only up to 16777216.
int ReadInt(const OrderedJson& object, const char* key, int fallback) {
  return static_cast<int>(ReadFloat(object, key, static_cast<float>(fallback)));
}

// An absent key is a legitimate None and stays silent, while a name that does not parse is logged
// with the scene's path. Both look the same to the caller.
TycoonObjectType ReadType(const OrderedJson& object, const char* key, const TycoonSceneParts& scene) {
  const std::string name = ReadString(object, key, "");
  if (name.empty()) return TycoonObjectType::None;
  if (const auto type = ParseTycoonObjectType(name)) return *type;
  engine::Log::Error(scene.path + ": \"" + name + "\" names no station type");
  return TycoonObjectType::None;
}

engine::GameObject* Optional(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                             const std::string& sprite) {
  // Only a null placement means no object. An empty {} still builds one, with the default sprite
  // and size.
  if (placement.is_null()) return nullptr;
  return Sprite(name, parent, placement, sprite, {100, 100})->gameObject();
}

// "parts": child sprites a chapter class looks up by name, [{"name", "sprite" | "frames", "position",
// "size", "hidden"}].
void ChildParts(engine::GameObject* object, const OrderedJson& placement) {
  const OrderedJson& parts = Member(placement, "parts");
  for (std::size_t i = 0; parts.is_array() && i < parts.size(); ++i) {
    // Chapter classes find parts by name, so a part without one is called after its position in
    // the list: the third becomes "Part2". Inserting a part before it changes that name.
    const std::string name = ReadString(parts[i], "name", "Part" + std::to_string(i));
    engine::GameObject* child = Place(name, object->transform(), parts[i]);
    TycoonStationParts::FrameSprite(child, parts[i], "station_part", {40, 40});
    if (ReadBool(parts[i], "hidden")) child->SetActive(false);
  }
}

// The key lets one station entry name two classes: "class" for the station and "itemClass" for its
// items. An unknown name falls back to the base, so callers use the result without a null check.
template <typename Base>
Base* AddClass(engine::GameObject* object, const OrderedJson& station, const TycoonSceneParts& scene,
               const char* key = "class") {
  const std::string name = ReadString(station, key, "");
  Base* made = TycoonSceneClasses<Base>::Add(object, name);
  if (!made) engine::Log::Error(scene.path + ": \"" + name + "\" names no station class; the base is used");
  return made ? made : object->AddComponent<Base>();
}

// Calls build for the entries in list order and passes the index, from which an unnamed station
// takes its name (Cooker0, Cooker1). A value that is not a list, null included, builds nothing.
template <typename Build>
void EachStation(const OrderedJson& value, TycoonSceneParts& scene, const char* key, Build build) {
  if (!value.is_array()) {
    engine::Log::Error(scene.path + ": \"" + key + "\" is not a list");
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) build(value[i], i);
}

}  // namespace

// A tappable object: a box collider of the placement's "size" on the layer, punched when tapped.
engine::GameObject* TycoonStationParts::Tappable(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                             int layer, engine::Vec2 size) {
  engine::GameObject* object = Place(name, parent, placement);
  object->SetLayer(layer);
  // FrameSprite reads the same "size" with a fallback of its own. A creator without "size" thus
  // gets a 120 x 120 touch box around a 100 x 100 picture, while a given size applies to both.
  const engine::Vec2 box = ReadVec2(placement, "size", size);
  object->AddComponent<engine::BoxCollider>()->SetSize({box.x, box.y, 10});
  object->AddComponent<ObjectPunchScale>()->Target = object->transform();
  return object;
}

// A sprite whose frames follow a look level ("frames"; one "sprite" otherwise).
engine::ui::PackedSprite* TycoonStationParts::FrameSprite(engine::GameObject* object, const OrderedJson& placement,
                                      const std::string& sprite, engine::Vec2 size) {
  auto* image = object->AddComponent<engine::ui::PackedSprite>(ReadString(placement, "sprite", sprite),
                                                                ReadVec2(placement, "size", size));
  engine::ui::SpriteAnimation frames{"look", {ReadString(placement, "sprite", sprite)}};
  if (const OrderedJson& listed = Member(placement, "frames"); listed.is_array()) {
    frames.frames.clear();
    // A listed entry that is not a string keeps its place as an empty name, so later frames still
    // match their look level: in ["a", null, "c"] level 2 stays "c". Once "frames" is a list,
    // "sprite" is no longer part of the animation.
    for (const OrderedJson& frame : listed) frames.frames.push_back(frame.is_string() ? frame.get<std::string>() : "");
  }
  image->AddAnimation(frames);
  image->PlayAnim(0);
  return image;
}

CircleProgressBar* TycoonStationParts::Bar(const std::string& name, engine::Transform* parent, const OrderedJson& placement) {
  // The null ends up in the station's bar pointer, so a station described without a timer holds no
  // bar object at all.
  if (placement.is_null()) return nullptr;
  auto* object = Place(name, parent, placement);
  auto* ring = object->AddComponent<CircleProgressBar>();
  ring->progress = object->AddComponent<engine::ui::CanvasImage>(ReadString(placement, "sprite", "station_ring"),
                                                                  ReadVec2(placement, "size", {60, 60}));
  ring->progress->SetFillMethod(engine::ui::FillMethod::Radial360);
  return ring;
}

// One item is made per entry of "slots", and all of them share the single "item" description. This
// differs from a cooker, whose items each carry a placement of their own.
void TycoonStationParts::Creators(const OrderedJson& value, TycoonSceneParts& scene) {
  EachStation(value, scene, "creators", [&](const OrderedJson& station, std::size_t i) {
    const std::string name = ReadString(station, "name", "Creator" + std::to_string(i));
    engine::GameObject* object =
        Tappable(name, scene.root->transform(), station, engine::Layers::TycoonReady, {120, 120});
    auto* creator = AddClass<TycoonGameObjectCreator>(object, station, scene);
    creator->IsAuto = ReadBool(station, "isAuto");
    creator->IsProcessingMode = ReadBool(station, "processing");
    creator->ExposureAllMode = ReadBool(station, "exposureAll");
    creator->StartLoopSoundPath = ReadString(station, "loopSound", "");
    creator->StartOneTimeSoundPath = ReadString(station, "startSound", "");
    creator->CreateAllSoundPath = ReadString(station, "createAllSound", "");
    creator->DestroySoundPath = ReadString(station, "destroySound", "");
    creator->myType = ReadType(station, "type", scene);
    creator->myAmountType = ReadType(station, "amountType", scene);
    // Must follow both reads above. A creator without "amountType", or with one that does not
    // parse, counts under its own type.
    if (creator->myAmountType == TycoonObjectType::None) creator->myAmountType = creator->myType;
    creator->myChildType = ReadType(station, "childType", scene);
    if (const std::string animator = ReadString(station, "animator", ""); !animator.empty()) {
      creator->_creatorAnimation = object->AddComponent<engine::Animator>();
      creator->_creatorAnimation->Initialize(animator);
    }
    // The station's own picture, where the description gives one.
    if (station.contains("sprite") || station.contains("frames")) FrameSprite(object, station, "station_creator", {100, 100});
    creator->ReadyProgressBar = Bar("ReadyProgressBar", object->transform(), Member(station, "readyBar"));
    creator->TrashProgressBar = Bar("TrashProgressBar", object->transform(), Member(station, "trashBar"));
    const OrderedJson& slots = Member(station, "slots");
    const OrderedJson& item = Member(station, "item");
    const auto completeType = static_cast<TycoonCompleteItemType>(ReadInt(station, "completeType", 0));
    for (std::size_t s = 0; slots.is_array() && s < slots.size(); ++s) {
      // Works on a copy per slot, since only the position differs. With slots [[-60,0,0],[60,0,0]]
      // and an item of size [50,50], two 50 x 50 items are made at those two positions. A
      // "position" inside "item" itself is overwritten.
      OrderedJson placement = item.is_object() ? item : OrderedJson::object();
      placement["position"] = slots[s];
      engine::GameObject* slot = Tappable("Item" + std::to_string(s), object->transform(), placement,
                                          engine::Layers::TycoonComplete, {60, 60});
      // The item's look objects first, so a chapter item class finds them when it wakes.
      Looks(slot->transform(), Member(placement, "looks"));
      auto* made = AddClass<TycoonGameCreatedObject>(slot, station, scene, "itemClass");
      // Equals the item's place in creator->Items, because the items are pushed in slot order.
      // Keep the two in step when changing this loop.
      made->MyIndex = static_cast<int>(s);
      made->MyCompleteType = completeType;
      made->myCollider = slot->GetComponent<engine::BoxCollider>();
      made->Ps_MyImage = FrameSprite(slot, placement, "station_item", {60, 60});
      creator->Items.push_back(made);
    }
    ChildParts(object, station);
    scene.creators.push_back(creator);
  });
}

void TycoonStationParts::Cookers(const OrderedJson& value, TycoonSceneParts& scene) {
  EachStation(value, scene, "cookers", [&](const OrderedJson& station, std::size_t i) {
    const std::string name = ReadString(station, "name", "Cooker" + std::to_string(i));
    // The cooker itself takes no tap: its items lie over it.
    engine::GameObject* object = Place(name, scene.root->transform(), station);
    object->SetLayer(engine::Layers::TycoonReady);
    auto* cooker = AddClass<TycoonGameRawmaterialProcessor>(object, station, scene);
    cooker->SoundPath = ReadString(station, "soundPath", "");
    // Both timers hang under this one object, so switching it off hides them together. It is
    // created even when the station describes no timer.
    cooker->Go_PgBar = engine::GameObject::Create("Go_PgBar", object->transform());
    cooker->ReadyProgressBar = Bar("ReadyProgressBar", cooker->Go_PgBar->transform(), Member(station, "readyBar"));
    cooker->TrashProgressBar = Bar("TrashProgressBar", cooker->Go_PgBar->transform(), Member(station, "trashBar"));
    cooker->Go_Block = Optional("Go_Block", object->transform(), Member(station, "block"), "station_block");
    cooker->Go_CompleteEffect =
        Optional("Go_CompleteEffect", object->transform(), Member(station, "completeEffect"), "station_done");
    // The effect starts hidden and waits for a script to show it, whereas the block object above
    // stays as it was built.
    if (cooker->Go_CompleteEffect) cooker->Go_CompleteEffect->SetActive(false);
    const OrderedJson& items = Member(station, "items");
    for (std::size_t s = 0; items.is_array() && s < items.size(); ++s) {
      engine::GameObject* itemObject = Tappable("Item" + std::to_string(s), object->transform(), items[s],
                                                engine::Layers::TycoonComplete, {80, 80});
      // Added before the item's class, so that a class looking for the animator when it wakes can
      // find it.
      if (const std::string warning = ReadString(items[s], "warningAnimator", ""); !warning.empty())
        itemObject->AddComponent<engine::Animator>()->Initialize(warning);
      auto* raw = AddClass<TycoonGameRawmaterial>(itemObject, station, scene, "itemClass");
      raw->Ps_RawMaterial = FrameSprite(itemObject, items[s], "station_raw", {80, 80});
      cooker->Items.push_back(raw);
    }
    ChildParts(object, station);
    // Runs once the timers, items and parts exist, so a dresser may use them, but before the
    // cooker enters scene.cookers, so it will not find its own cooker there. A class name that was
    // never registered has no dresser either, and the fallback base goes undressed.
    TycoonSceneClasses<TycoonGameRawmaterialProcessor>::Dress(cooker, ReadString(station, "class", ""), station, scene);
    scene.cookers.push_back(cooker);
  });
}

void TycoonStationParts::SettingPlaces(const OrderedJson& value, TycoonSceneParts& scene) {
  EachStation(value, scene, "settingPlaces", [&](const OrderedJson& station, std::size_t i) {
    const std::string name = ReadString(station, "name", "SettingPlace" + std::to_string(i));
    // The place takes no tap of its own; what lies on it does.
    engine::GameObject* object = Place(name, scene.root->transform(), station);
    object->SetLayer(engine::Layers::TycoonReady);
    auto* place = AddClass<TycoonGameSettingPlace>(object, station, scene);
    OrderedJson itemPlacement = Member(station, "item");
    // A place without an "item" description still gets its item, built from the defaults: a 100 x
    // 80 touch box and the "station_plate" sprite.
    if (!itemPlacement.is_object()) itemPlacement = OrderedJson::object();
    engine::GameObject* itemObject =
        Tappable("Item", object->transform(), itemPlacement, engine::Layers::TycoonComplete, {100, 80});
    FrameSprite(itemObject, itemPlacement, "station_plate", {100, 80});
    Looks(itemObject->transform(), Member(itemPlacement, "looks"));
    place->Item = AddClass<TycoonGameSettingPlaceItem>(itemObject, station, scene, "itemClass");
    // The "parts" of the item go under the item and those of the station under the place, so each
    // set moves and hides with its own owner.
    ChildParts(itemObject, itemPlacement);
    ChildParts(object, station);
    place->Go_Block = Optional("Go_Block", object->transform(), Member(station, "block"), "station_block");
    TycoonSceneClasses<TycoonGameSettingPlace>::Dress(place, ReadString(station, "class", ""), station, scene);
    scene.settingPlaces.push_back(place);
  });
}

void TycoonStationParts::TouchSources(const OrderedJson& value, TycoonSceneParts& scene) {
  EachStation(value, scene, "touchSources", [&](const OrderedJson& station, std::size_t i) {
    const std::string name = ReadString(station, "name", "TouchSource" + std::to_string(i));
    // "parent": an object already built below the scene's root that the source moves and hides with.
    engine::Transform* parent = scene.root->transform();
    if (const std::string under = ReadString(station, "parent", ""); !under.empty()) {
      // Find sees only what has been built so far, so the stations a source names as parent must
      // be built before the touch sources. An unknown path costs the source its parent but not its
      // existence.
      if (engine::Transform* found = scene.root->transform()->Find(under))
        parent = found;
      else
        engine::Log::Error(scene.path + ": \"" + under + "\" names no object for " + name + "; it is placed on the root");
    }
    engine::GameObject* object = Tappable(name, parent, station, engine::Layers::TycoonReady, {80, 80});
    auto* source = object->AddComponent<TycoonGameUserTouchObject>();
    source->type = ReadType(station, "type", scene);
    source->Index = ReadInt(station, "index", 0);
    source->Ps_MyItem.push_back(FrameSprite(object, station, "station_source", {80, 80}));
    ChildParts(object, station);
    scene.touchSources.push_back(source);
  });
}

void TycoonStationParts::TutorialManager(const OrderedJson& value, TycoonSceneParts& scene) {
  const std::string name = ReadString(value, "class", "");
  // The script's object goes under the session and not under the scene's root, so paths below the
  // root do not reach it.
  auto* object = engine::GameObject::Create("TycoonGameTutorialManager", scene.session->transform());
  TycoonGameTutorialManager* script = TycoonSceneClasses<TycoonGameTutorialManager>::Add(object, name);
  if (!script) {
    engine::Log::Error(scene.path + ": \"" + name + "\" names no tutorial script; the base is used");
    script = object->AddComponent<TycoonGameTutorialManager>();
  }
  scene.tutorialManager = script;
  // The objects the script names: a path below the scene's root, or a marker placed here.
  const OrderedJson& objects = Member(value, "objects");
  if (objects.is_object()) {
    for (const auto& [key, entry] : objects.items()) {
      // Both forms end as a path below the root. {"Cup": "Table/Cup", "Spot": {"position":
      // [0,50,0]}} stores "Table/Cup" for Cup, and for Spot places a marker of that name and
      // stores "Spot". A string is not looked up here, so a wrong path goes unnoticed at this
      // point.
      if (entry.is_string()) {
        script->sceneObjects[key] = entry.get<std::string>();
      } else {
        Place(key, scene.root->transform(), entry);
        script->sceneObjects[key] = key;
      }
    }
  }
  // The dresser can rely on sceneObjects being filled, but warningMsg is not assigned until the
  // strip below is built.
  TycoonSceneClasses<TycoonGameTutorialManager>::Dress(script, name, value, scene);
  // The warning strip of the start delay: its line and the control that asks for it.
  const OrderedJson& strip = Member(value, "warning");
  // Without a strip the script keeps its warningMsg untouched. Anything that every tutorial needs
  // has to be placed above this return.
  if (!strip.is_object()) return;
  auto* stripObject = Place("TutorialWarningMsg", scene.uiRoot, strip);
  auto* warning = stripObject->AddComponent<QuillbitTutorialWarningMsg>();
  auto* text = engine::GameObject::Create("Text", stripObject->transform())->AddComponent<engine::TextMesh>();
  text->SetFontSize(ReadFloat(strip, "fontSize", 32));
  text->SetAlignment(engine::TextAlignment::Center);
  warning->MyText = text;
  auto* button = Place("Go_ActionBtn", stripObject->transform(), Member(strip, "button"));
  // Sprite and size come from the strip, and only the placement from its "button" member. The
  // handler is bound by name, so renaming ShowBlockMsg in the script means changing this string
  // too.
  button->AddComponent<engine::ui::Button>(ReadString(strip, "sprite", "tutorial_block"),
                                           ReadVec2(strip, "size", {1280, 720}))
      ->SetHandler(script, "ShowBlockMsg");
  button->SetActive(false);
  warning->Go_ActionBtn = button;
  script->warningMsg = warning;
}
