/*
 * Turns the chapter's JSON description into stations and wires them together. Build runs the steps
 * in order: it takes over the creators already in the scene, then has a short-lived Builder make
 * pans, shrimp plates, chopping board, chicken plate and ovens, then the touch sources, and last
 * the tutorial script. Later steps lean on earlier ones, either through pointers stored on the
 * controller or by finding objects by name, so the order matters. The controller may be absent;
 * the stations are then still built, but not bound to it.
 */
#include "tycoon/chapters/GardenPartyParts.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/SpriteSwitcher.h"
#include "shell/CircleProgressBar.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/TycoonStationParts.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterial.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyItemController.h"
#include "tycoon/chapters/GardenPartyTutorialManager.h"

namespace {

using engine::OrderedJson;
using namespace tycoon_scene;
using T = TycoonObjectType;

// Both members refer to things owned elsewhere, so a Builder must not outlive the Build call that
// made it. Its methods are const and still change the scene, since scene is a reference.
struct Builder {
  TycoonSceneParts& scene;
  engine::Transform* root;

  // Only logs. Callers that write "return Missing(...)" leave out their own station and let the
  // rest of the build go on.
  void Missing(const std::string& what) const { engine::Log::Error(scene.path + ": the garden party has no " + what); }

  engine::GameObject* Tappable(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                               int layer, engine::Vec2 size) const {
    return TycoonStationParts::Tappable(name, parent, placement, layer, size);
  }

  // A layer with one sprite per look level ("frames"); one "sprite" otherwise.
  SpriteSwitcher* Switcher(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                           engine::Vec2 size) const {
    engine::GameObject* object = Place(name, parent, placement);
    std::vector<std::string> frames;
    // An entry that is not a string becomes an empty name instead of being dropped, so the later
    // frames keep their index and still match their look level.
    if (const OrderedJson& listed = Member(placement, "frames"); listed.is_array())
      for (const OrderedJson& frame : listed) frames.push_back(frame.is_string() ? frame.get<std::string>() : "");
    // With no frames listed, the layer gets exactly one: the "sprite" value, or the object's own
    // name if that is lacking too. This also makes the front() call below valid.
    if (frames.empty()) frames.push_back(ReadString(placement, "sprite", name));
    // The renderer takes the first frame here, before the list is moved into the switcher and can
    // no longer be read.
    object->AddComponent<engine::ui::SpriteRenderer>(frames.front(), ReadVec2(placement, "size", size));
    auto* switcher = object->AddComponent<SpriteSwitcher>();
    switcher->SpriteFrames = std::move(frames);
    return switcher;
  }

  engine::GameObject* Plain(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                            engine::Vec2 size) const {
    // A null placement means the part is optional and not described. Callers get nullptr and have
    // to test it before use.
    if (placement.is_null()) return nullptr;
    engine::GameObject* object = Place(name, parent, placement);
    object->AddComponent<engine::ui::SpriteRenderer>(ReadString(placement, "sprite", name), ReadVec2(placement, "size", size));
    return object;
  }

  // Returns nullptr, with no component added, when there is no object or the placement names no
  // controller.
  engine::Animator* Animator(engine::GameObject* object, const OrderedJson& placement) const {
    const std::string controller = ReadString(placement, "animator", "");
    if (!object || controller.empty()) return nullptr;
    auto* animator = object->AddComponent<engine::Animator>();
    animator->Initialize(controller);
    return animator;
  }

  CircleProgressBar* Bar(const std::string& name, engine::Transform* parent, const OrderedJson& placement) const {
    return TycoonStationParts::Bar(name, parent, placement);
  }

  // Works in two passes: the shared cooker builder makes the pans from a copy of the list, then
  // the loop adds the parts that only this chapter's pans have. The copy is needed because the
  // class name is written into each entry and the description itself is const.
  void Pans(const OrderedJson& list, GardenPartyItemController* controller) const {
    if (!list.is_array()) return Missing("pans");
    OrderedJson pans = list;
    for (OrderedJson& pan : pans)
      if (pan.is_object()) pan["class"] = "GardenPartyGame_RawmaterialProcessor";
    const std::size_t first = scene.cookers.size();
    TycoonStationParts::Cookers(pans, scene);
    // The scene may already hold other cookers, so only those added by this call are visited. With
    // 2 cookers there before, first is 2 and the cooker at 3 reads pans[1]. This relies on one
    // cooker being appended per entry, in list order.
    for (std::size_t i = first; i < scene.cookers.size(); ++i) {
      auto* pan = dynamic_cast<GardenPartyGame_RawmaterialProcessor*>(scene.cookers[i]);
      if (!pan) continue;
      const OrderedJson& station = pans[i - first];
      pan->Go_Frypan = Plain("Go_Frypan", pan->transform(), Member(station, "frypan"), {110, 90});
      const OrderedJson& effect = Member(station, "effect");
      // Being an object also means the placement is not null, so Plain does not take its nullptr
      // exit and the SetActive call below has an object to work on.
      if (effect.is_object()) {
        engine::GameObject* object = Plain("Anim_Effect", pan->transform(), effect, {100, 60});
        pan->Anim_Effect = Animator(object, effect);
        object->SetActive(false);
      }
      if (controller) controller->shrimp_cookers.push_back(pan);
    }
  }

  // Each plate is two objects: the place itself on the ready layer and its item, a child on the
  // complete layer. A touch can so tell the empty place from the dish standing on it by layer
  // alone.
  void ShrimpPlates(const OrderedJson& list, GardenPartyItemController* controller) const {
    if (!list.is_array()) return Missing("shrimp plates");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const OrderedJson& station = list[i];
      engine::GameObject* object = Place(ReadString(station, "name", "ShrimpPlate" + std::to_string(i)), root, station);
      object->SetLayer(engine::Layers::TycoonReady);
      auto* plate = object->AddComponent<GardenPartyGame_SettingPlace>();
      const OrderedJson& itemPlacement = Member(station, "item");
      engine::GameObject* itemObject =
          Tappable("Item", object->transform(), itemPlacement, engine::Layers::TycoonComplete, {100, 80});
      itemObject->AddComponent<engine::ui::SpriteRenderer>(ReadString(itemPlacement, "sprite", "gp_shrimp_plate"),
                                                           ReadVec2(itemPlacement, "size", {100, 80}));
      auto* item = itemObject->AddComponent<GardenPartyGame_SettingPlaceItem>();
      item->Shrimp = Switcher("Shrimp", itemObject->transform(), Member(station, "shrimp"), {70, 44});
      item->Garnish1 = Switcher("Garnish1", itemObject->transform(), Member(station, "garnish1"), {28, 28});
      item->Garnish2 = Switcher("Garnish2", itemObject->transform(), Member(station, "garnish2"), {28, 28});
      plate->Item = item;
      plate->Go_Block = Plain("Go_Block", object->transform(), Member(station, "block"), {110, 90});
      // The block starts hidden. It is optional, hence the test.
      if (plate->Go_Block) plate->Go_Block->SetActive(false);
      scene.settingPlaces.push_back(plate);
      if (controller) controller->shrimp_setting_places.push_back(plate);
    }
  }

  // The board goes into none of the scene's lists and not onto the controller. The returned
  // pointer is the only link to it, and Build hands it to the chicken plate and to the tutorial.
  // Returns nullptr when the station is not described.
  GardenPartyGame_ChickenGarnish1* Board(const OrderedJson& station) const {
    if (!station.is_object()) {
      Missing("chopping board");
      return nullptr;
    }
    engine::GameObject* object = Place(ReadString(station, "name", "ChoppingBoard"), root, station);
    auto* board = object->AddComponent<GardenPartyGame_ChickenGarnish1>();
    board->Go_Parent = object;
    const OrderedJson& skeleton = Member(station, "skeleton");
    auto* look = engine::GameObject::Create("Sk_Animation", object->transform());
    board->Sk_Animation = look->AddComponent<engine::SkeletonAnimation>();
    // Falls back to the chapter's default skeleton name when the description gives none.
    board->Sk_Animation->Initialize(skeleton.is_string() ? skeleton.get<std::string>() : "GardenPartyBoard");
    board->ProgressBar = Bar("ProgressBar", object->transform(), Member(station, "bar"));
    board->Tf_CreateStartGarnishPos = Place("Tf_CreateStartGarnishPos", object->transform(), Member(station, "start"))->transform();
    const OrderedJson& pieces = Member(station, "pieces");
    // An empty list is reported as well as a missing one. The loop below repeats the array test,
    // because execution goes on after the log line.
    if (!pieces.is_array() || pieces.empty()) Missing("board pieces");
    for (std::size_t i = 0; pieces.is_array() && i < pieces.size(); ++i)
      board->Go_Garnishes.push_back(Plain("Garnish" + std::to_string(i), object->transform(), pieces[i], {26, 26}));
    return board;
  }

  // The board becomes the plate's first garnish station, so it must be built before this. It may
  // be nullptr if the description has none, and the plate is built all the same.
  void ChickenPlate(const OrderedJson& station, GardenPartyGame_ChickenGarnish1* board,
                    GardenPartyItemController* controller) const {
    if (!station.is_object()) return Missing("chicken plate");
    engine::GameObject* object = Place(ReadString(station, "name", "ChickenPlate"), root, station);
    object->SetLayer(engine::Layers::TycoonReady);
    auto* plate = object->AddComponent<GardenPartyGame_ChickenSettingPlace>();
    const OrderedJson& itemPlacement = Member(station, "item");
    engine::GameObject* itemObject =
        Tappable("Item", object->transform(), itemPlacement, engine::Layers::TycoonComplete, {120, 90});
    itemObject->AddComponent<engine::ui::SpriteRenderer>(ReadString(itemPlacement, "sprite", "gp_chicken_plate"),
                                                         ReadVec2(itemPlacement, "size", {120, 90}));
    auto* item = itemObject->AddComponent<GardenPartyGame_ChickenSettingPlaceItem>();
    item->Main = Plain("Main", itemObject->transform(), Member(station, "main"), {80, 56});
    item->Garnish1 = Plain("Garnish1", itemObject->transform(), Member(station, "garnish1"), {26, 26});
    item->Garnish2 = Plain("Garnish2", itemObject->transform(), Member(station, "garnish2"), {26, 26});
    item->Garnish3 = Plain("Garnish3", itemObject->transform(), Member(station, "garnish3"), {26, 26});
    item->Garnish4 = Plain("Garnish4", itemObject->transform(), Member(station, "garnish4"), {26, 26});
    // Only the chicken itself is reported when absent; garnish layers that are not described stay
    // nullptr without a log line.
    if (!item->Main) Missing("chicken on its plate");
    plate->Item = item;
    plate->Go_Garnish1 = board;
    plate->Go_Block = Plain("Go_Block", object->transform(), Member(station, "block"), {120, 90});
    if (plate->Go_Block) plate->Go_Block->SetActive(false);
    scene.settingPlaces.push_back(plate);
    if (controller) controller->chickenSettingPlace = plate;
  }

  void Ovens(const OrderedJson& list, GardenPartyItemController* controller) const {
    if (!list.is_array()) return Missing("ovens");
    static const char* const kLayers[] = {"Chicken", "ChickenGarnish1", "ChickenGarnish2", "ChickenGarnish3",
                                          "ChickenGarnish4"};
    for (std::size_t i = 0; i < list.size(); ++i) {
      const OrderedJson& station = list[i];
      // The oven itself is what the player touches to serve or throw away its dish.
      engine::GameObject* object = Tappable(ReadString(station, "name", "Oven" + std::to_string(i)), root, station,
                                            engine::Layers::TycoonComplete, {110, 110});
      object->AddComponent<engine::ui::SpriteRenderer>(ReadString(station, "sprite", "gp_oven"),
                                                       ReadVec2(station, "size", {110, 110}));
      auto* oven = object->AddComponent<GardenPartyGame_ChickenRawmaterialProcessor>();
      oven->SoundPath = ReadString(station, "soundPath", "");
      // Both progress bars hang under this one object, so its offset of -3 in z applies to the two
      // of them together.
      oven->Go_PgBar = engine::GameObject::Create("Go_PgBar", object->transform());
      oven->Go_PgBar->transform()->SetLocalPosition({0, 0, -3});
      oven->ReadyProgressBar = Bar("ReadyProgressBar", oven->Go_PgBar->transform(), Member(station, "readyBar"));
      oven->TrashProgressBar = Bar("TrashProgressBar", oven->Go_PgBar->transform(), Member(station, "trashBar"));
      oven->Go_Block = Plain("Go_Block", object->transform(), Member(station, "block"), {110, 110});
      if (oven->Go_Block) oven->Go_Block->SetActive(false);
      oven->Go_CompleteEffect = Plain("Go_CompleteEffect", object->transform(), Member(station, "completeEffect"), {90, 90});
      if (oven->Go_CompleteEffect) oven->Go_CompleteEffect->SetActive(false);
      const OrderedJson& effect = Member(station, "effect");
      if (effect.is_object()) {
        engine::GameObject* effectObject = Plain("Anim_Effect", object->transform(), effect, {100, 40});
        oven->Anim_Effect = Animator(effectObject, effect);
        effectObject->SetActive(false);
      }
      oven->Go_Dish = Place("Go_Dish", object->transform(), Member(station, "dish"));
      const OrderedJson& layers = Member(station, "layers");
      // Same order as kLayers, so index n gives both the object's name and the oven field to fill:
      // n = 2 builds "ChickenGarnish2" and stores it in oven->ChickenGarnish2. A new layer needs
      // an entry in both arrays and a higher loop bound.
      GardenPartyGame_ChickenRawmaterial** fields[] = {&oven->Chicken, &oven->ChickenGarnish1, &oven->ChickenGarnish2,
                                                       &oven->ChickenGarnish3, &oven->ChickenGarnish4};
      for (std::size_t n = 0; n < 5; ++n) {
        // A list that is too short yields a null value here, so a missing layer and an explicit
        // null are handled alike. The conditional makes a temporary copy, which the reference
        // keeps alive for this pass of the loop.
        const OrderedJson& placement = layers.is_array() && n < layers.size() ? layers[n] : OrderedJson();
        // Skips just this layer: its oven field is left as it was, and the layers after it are
        // still built.
        if (placement.is_null()) {
          Missing(std::string(kLayers[n]) + " layer in " + object->name());
          continue;
        }
        SpriteSwitcher* look = Switcher(kLayers[n], oven->Go_Dish->transform(), placement, n == 0 ? engine::Vec2{80, 56} : engine::Vec2{26, 26});
        auto* layer = look->gameObject()->AddComponent<GardenPartyGame_ChickenRawmaterial>();
        layer->Item = look;
        const std::string warning = ReadString(placement, "warningAnimator", "");
        // The warning animator sits on the same object as the layer's sprite and is added only if
        // the description names one.
        if (!warning.empty()) {
          layer->BreakWarningAnim = look->gameObject()->AddComponent<engine::Animator>();
          layer->BreakWarningAnim->Initialize(warning);
        }
        *fields[n] = layer;
      }
      // Despite its name, this controller list holds the ovens; the single chicken plate is kept
      // in chickenSettingPlace.
      if (controller) controller->chicken_setting_places.push_back(oven);
    }
  }

  // Builds one touchable source and adds it to the scene's list. The caller reads type and Index
  // from the result to decide which station it stands for.
  TycoonGameUserTouchObject* Source(const OrderedJson& station, engine::Transform* parent) const {
    const std::string name = ReadString(station, "name", "Source");
    engine::GameObject* object = Tappable(name, parent, station, engine::Layers::TycoonReady, {70, 70});
    std::vector<std::string> frames;
    if (const OrderedJson& listed = Member(station, "frames"); listed.is_array())
      for (const OrderedJson& frame : listed) frames.push_back(frame.is_string() ? frame.get<std::string>() : "");
    if (frames.empty()) frames.push_back(ReadString(station, "sprite", "station_source"));
    auto* image = object->AddComponent<engine::ui::PackedSprite>(frames.front(), ReadVec2(station, "size", {70, 70}));
    // The frames become the sprite's first animation, which is what PlayAnim(0) starts. A source
    // with a single sprite gets an animation of one frame.
    image->AddAnimation(engine::ui::SpriteAnimation{"look", frames});
    image->PlayAnim(0);
    auto* source = object->AddComponent<TycoonGameUserTouchObject>();
    const std::string type = ReadString(station, "type", "");
    // With an unknown type name the source is still built and listed, only its type keeps the
    // default value.
    if (const auto parsed = ParseTycoonObjectType(type)) source->type = *parsed;
    else engine::Log::Error(scene.path + ": \"" + type + "\" names no station type");
    // A missing index reads as 0, so a chicken source without one counts as the chicken itself. A
    // fraction is cut off, 2.7 becoming 2.
    source->Index = static_cast<int>(ReadFloat(station, "index", 0));
    source->Ps_MyItem.push_back(image);
    scene.touchSources.push_back(source);
    return source;
  }
};

// Searches depth first and returns the first match; the root itself is not compared. Names such as
// "Item" or "Go_Block" occur under several stations, and looking for one of them finds whichever
// comes first in the tree, so objects meant to be found need a name of their own.
engine::GameObject* FindUnder(engine::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = FindUnder(child, name)) return found;
  }
  return nullptr;
}

// Fills the script's pointers from what the controller and the scene hold by now, so it has to run
// after all stations and sources exist. Without a script of this chapter's class there is nothing
// to bind and it leaves silently.
void BindTutorial(const OrderedJson& value, TycoonSceneParts& scene, GardenPartyItemController* controller,
                  GardenPartyGame_ChickenGarnish1* board) {
  auto* script = dynamic_cast<GardenPartyTutorialManager*>(scene.tutorialManager);
  if (!script) return;
  script->controller = controller;
  if (controller && controller->chickenSettingPlace)
    script->chickenSettingPlace = dynamic_cast<GardenPartyGame_ChickenSettingPlaceItem*>(controller->chickenSettingPlace->Item);
  // The tutorial works with the first shrimp plate only, the one listed first in the description.
  if (controller && !controller->shrimp_setting_places.empty())
    script->shrimpSettingPlace = dynamic_cast<GardenPartyGame_SettingPlaceItem*>(controller->shrimp_setting_places.front()->Item);
  script->cakeCreator = controller ? controller->cakeCreator : nullptr;
  script->chickenGarnishCreator = board;
  // Each spot is the station it points at, by object name.
  engine::Transform** spots[] = {&script->Tf_ShrimpCreator,   &script->Tf_ChickenCreator,  &script->Tf_ShrimpGarnish1,
                                 &script->Tf_ShrimpGarnish2,  &script->Tf_CakeAndDrink,    &script->Tf_ChickenGarnish1,
                                 &script->Tf_ChickenGarnish2, &script->Tf_ChickenGarnish3, &script->Tf_ChickenGarnish4};
  // Same order as spots: entry i is the description key that fills field i. A new spot has to go
  // into both arrays at the same position.
  static const char* const kSpots[] = {"Tf_ShrimpCreator",   "Tf_ChickenCreator",  "Tf_ShrimpGarnish1",
                                       "Tf_ShrimpGarnish2",  "Tf_CakeAndDrink",    "Tf_ChickenGarnish1",
                                       "Tf_ChickenGarnish2", "Tf_ChickenGarnish3", "Tf_ChickenGarnish4"};
  const OrderedJson& named = Member(value, "spots");
  for (std::size_t i = 0; i < std::size(kSpots); ++i) {
    const std::string target = ReadString(named, kSpots[i], "");
    engine::GameObject* object = target.empty() ? nullptr : FindUnder(scene.root->transform(), target);
    // An unnamed target and a name that finds nothing end up here alike. The spot stays unset, and
    // the log line quotes the name, empty in the first case.
    if (!object) {
      engine::Log::Error(scene.path + ": the garden party tutorial has no " + kSpots[i] + " (\"" + target + "\")");
      continue;
    }
    *spots[i] = object->transform();
  }
  // These checks come last and only report; the script is kept with whatever could be bound.
  if (!script->chickenSettingPlace) engine::Log::Error(scene.path + ": the garden party tutorial has no chicken plate");
  if (!script->shrimpSettingPlace) engine::Log::Error(scene.path + ": the garden party tutorial has no shrimp plate");
  if (!script->cakeCreator) engine::Log::Error(scene.path + ": the garden party tutorial has no cake creator");
  if (!script->chickenGarnishCreator) engine::Log::Error(scene.path + ": the garden party tutorial has no chopping board");
}

}  // namespace

// Expects scene.root to be set and scene.creators to be filled already, since cake and drink
// creators are looked up there and not built here.
void GardenPartyParts::Build(const OrderedJson& value, TycoonSceneParts& scene) {
  // A function-local static, so the registration runs on the first call only. It must come before
  // the pans and the tutorial manager are built, because their classes are given by these names.
  static const bool registered = [] {
    TycoonSceneClasses<TycoonGameRawmaterialProcessor>::Register<GardenPartyGame_RawmaterialProcessor>(
        "GardenPartyGame_RawmaterialProcessor");
    TycoonSceneClasses<TycoonGameTutorialManager>::Register<GardenPartyTutorialManager>("GardenPartyTutorialManager");
    return true;
  }();
  (void)registered;
  auto* controller = dynamic_cast<GardenPartyItemController*>(scene.controller);
  if (!controller) engine::Log::Error(scene.path + ": \"gardenParty\" needs the GardenPartyItemController");
  const Builder build{scene, scene.root->transform()};

  for (TycoonGameObjectCreator* creator : scene.creators) {
    if (!controller) break;
    // Picks the controller field for the creator's type; other types give nullptr and are skipped.
    // If two creators share a type, the later one takes the field.
    TycoonGameObjectCreator** field = creator->myType == T::GARDENPARTY_cakeCreator    ? &controller->cakeCreator
                                      : creator->myType == T::GARDENPARTY_drinkCreator ? &controller->drinkCreator
                                                                                        : nullptr;
    if (!field) continue;
    *field = creator;
    // The creators' own look; their items are drawn by the creators part.
    if (!creator->GetComponent<engine::ui::SpriteRenderer>())
      creator->gameObject()->AddComponent<engine::ui::SpriteRenderer>(
          field == &controller->cakeCreator ? "gp_cake_creator" : "gp_drink_creator", engine::Vec2{110, 80});
  }
  if (controller && !controller->cakeCreator) build.Missing("cake creator");
  if (controller && !controller->drinkCreator) build.Missing("drink creator");

  build.Pans(Member(value, "pans"), controller);
  build.ShrimpPlates(Member(value, "shrimpPlates"), controller);
  // Built before the chicken plate, which stores the pointer.
  GardenPartyGame_ChickenGarnish1* board = build.Board(Member(value, "board"));
  build.ChickenPlate(Member(value, "chickenPlate"), board, controller);
  build.Ovens(Member(value, "ovens"), controller);

  // The touch sources; a "parent" names an object built above (the board's own garnish spot).
  bool sourceOf[6] = {};
  bool shrimpSource = false;
  const OrderedJson& sources = Member(value, "sources");
  for (std::size_t i = 0; sources.is_array() && i < sources.size(); ++i) {
    const std::string parentName = ReadString(sources[i], "parent", "");
    // Without a parent name, or with one that matches nothing, the source is placed under the
    // scene root.
    engine::GameObject* parent = parentName.empty() ? nullptr : FindUnder(scene.root->transform(), parentName);
    TycoonGameUserTouchObject* source = build.Source(sources[i], parent ? parent->transform() : scene.root->transform());
    if (source->type == T::GARDENPARTY_shrimp) shrimpSource = true;
    if (source->type == T::GARDENPARTY_garnish1 && controller) controller->Go_Garnish1Creator = source->gameObject();
    if (source->type == T::GARDENPARTY_garnish2 && controller) controller->Go_Garnish2Creator = source->gameObject();
    // Indices follow the controller's SetChickenSettingPlace: 0 the chicken, 1 the board, 2 to 5
    // garnishes 1 to 4. The range test also guards the write into sourceOf, which has six slots.
    if (source->type == T::GARDENPARTY_chicken && source->Index >= 0 && source->Index < 6) {
      sourceOf[source->Index] = true;
      auto* plate = controller ? controller->chickenSettingPlace : nullptr;
      if (plate && source->Index == 0) plate->Go_Chicken = source->gameObject();
      // Garnish number is index minus one, so index 3 is garnish 2. Index 2, garnish 1, has no
      // line here because the plate's Go_Garnish1 is the board.
      if (plate && source->Index == 3) plate->Go_Garnish2 = source->gameObject();
      if (plate && source->Index == 4) plate->Go_Garnish3 = source->gameObject();
      if (plate && source->Index == 5) plate->Go_Garnish4 = source->gameObject();
    }
  }
  if (!shrimpSource) build.Missing("shrimp station");
  if (controller && !controller->Go_Garnish1Creator) build.Missing("shrimp garnish 1 station");
  if (controller && !controller->Go_Garnish2Creator) build.Missing("shrimp garnish 2 station");
  // Reports every chicken index that no source claimed, one log line each.
  for (int i = 0; i < 6; ++i)
    if (!sourceOf[i]) build.Missing("chicken station of index " + std::to_string(i));

  const OrderedJson& tutorial = Member(value, "tutorialManager");
  // Comes last, as the script's spots are found by name among the objects built above.
  if (tutorial.is_object()) {
    TycoonStationParts::TutorialManager(tutorial, scene);
    BindTutorial(tutorial, scene, controller, board);
  } else {
    build.Missing("tutorial script");
  }
}
