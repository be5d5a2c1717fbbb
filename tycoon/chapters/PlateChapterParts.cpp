#include "tycoon/chapters/PlateChapterParts.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/TycoonStationParts.h"
#include "tycoon/chapters/DessertGameTutorialManager.h"
#include "tycoon/chapters/DessertGame_Rawmaterial.h"
#include "tycoon/chapters/DessertGame_RawmaterialProcessor.h"
#include "tycoon/chapters/DessertGame_SettingPlace.h"
#include "tycoon/chapters/DessertGame_SettingPlaceItem.h"
#include "tycoon/chapters/FoodGameTutorialManager.h"
#include "tycoon/chapters/FoodGame_Rawmaterial.h"
#include "tycoon/chapters/FoodGame_RawmaterialProcessor.h"
#include "tycoon/chapters/FoodGame_SettingPlace.h"
#include "tycoon/chapters/FoodGame_SettingPlaceItem.h"
#include "tycoon/chapters/ReceiverQuestMover_Dessert.h"
#include "tycoon/chapters/ReceiverQuestMover_Food.h"
#include "tycoon/chapters/ReceiverQuestionUI_Dessert.h"
#include "tycoon/chapters/ReceiverQuestionUI_Food.h"

namespace {

using engine::OrderedJson;
using namespace tycoon_scene;

bool FirstSide(const OrderedJson& station) {
  const OrderedJson& value = Member(station, "firstSide");
  return !value.is_boolean() || value.get<bool>();
}

// An object at the placement, with a sprite when it names one and an animator when it names one.
engine::GameObject* Look(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                         engine::Animator** animator) {
  if (placement.is_null()) return nullptr;
  engine::GameObject* object = ReadString(placement, "sprite", "").empty()
                                   ? Place(name, parent, placement)
                                   : Sprite(name, parent, placement, "", {100, 100})->gameObject();
  if (const std::string controller = ReadString(placement, "animator", ""); animator && !controller.empty()) {
    *animator = object->AddComponent<engine::Animator>();
    (*animator)->Initialize(controller);
  }
  return object;
}

void DressCooker(PlateCooker* cooker, const OrderedJson& station) {
  cooker->IsFirstSide = FirstSide(station);
  Look("Anim_Effect", cooker->transform(), Member(station, "effect"), &cooker->Anim_Effect);
  if (cooker->Anim_Effect) cooker->Anim_Effect->gameObject()->SetActive(false);
  for (TycoonGameRawmaterial* item : cooker->Items)
    if (auto* food = dynamic_cast<PlateRawmaterial*>(item)) food->IsFirstSide = cooker->IsFirstSide;
}

void DressPlace(TycoonGameSettingPlace* base, const OrderedJson& station, bool switcherKind) {
  auto* place = static_cast<PlateServingPlace*>(base);
  place->IsFirstSide = FirstSide(station);
  auto* item = dynamic_cast<PlatePlaceItem*>(place->Item);
  if (!item) return;
  item->IsFirstSide = place->IsFirstSide;
  // Known from the start, so a place out of use still names its plate.
  place->childItem = item;
  engine::Transform* at = item->transform();
  item->bowlPicture = PlatePicture::Make("bowl", at, Member(station, "bowl"), switcherKind);
  item->mainPicture = PlatePicture::Make("main", at, Member(station, "main"), switcherKind);
  item->decorationPicture = PlatePicture::Make("sideDish", at, Member(station, "sideDish"), switcherKind);
}

void DressTutorial(TycoonGameTutorialManager* base, const OrderedJson& value) {
  auto* script = static_cast<PlateTutorialManager*>(base);
  const OrderedJson& refs = Member(value, "refs");
  if (!refs.is_object()) return;
  for (const auto& [name, path] : refs.items())
    if (path.is_string()) script->refs[name] = path.get<std::string>();
}

template <typename T>
T* WithPictures(engine::GameObject* object, const OrderedJson& slots, bool switcherKind) {
  T* made = object->AddComponent<T>();
  made->pictures = PlateOrderPictures::Make(object->transform(), Member(slots, "pictures"), switcherKind);
  return made;
}

}  // namespace

bool PlateChapterParts::Register() {
  static const bool done = [] {
    using Cookers = TycoonSceneClasses<TycoonGameRawmaterialProcessor>;
    using Places = TycoonSceneClasses<TycoonGameSettingPlace>;
    using Scripts = TycoonSceneClasses<TycoonGameTutorialManager>;
    Cookers::Register<FoodGame_RawmaterialProcessor>(
        "FoodGame_RawmaterialProcessor", [](TycoonGameRawmaterialProcessor* made, const OrderedJson& station, TycoonSceneParts&) {
          auto* cooker = static_cast<FoodGame_RawmaterialProcessor*>(made);
          DressCooker(cooker, station);
          cooker->Go_Frypan = Look("Go_Frypan", cooker->transform(), Member(station, "frypan"), nullptr);
        });
    Cookers::Register<DessertGame_RawmaterialProcessor>(
        "DessertGame_RawmaterialProcessor",
        [](TycoonGameRawmaterialProcessor* made, const OrderedJson& station, TycoonSceneParts&) {
          auto* cooker = static_cast<DessertGame_RawmaterialProcessor*>(made);
          DressCooker(cooker, station);
          Look("Cooker", cooker->transform(), Member(station, "cooker"), &cooker->Cooker);
        });
    TycoonSceneClasses<TycoonGameRawmaterial>::Register<FoodGame_Rawmaterial>("FoodGame_Rawmaterial");
    TycoonSceneClasses<TycoonGameRawmaterial>::Register<DessertGame_Rawmaterial>("DessertGame_Rawmaterial");
    Places::Register<FoodGame_SettingPlace>(
        "FoodGame_SettingPlace",
        [](TycoonGameSettingPlace* made, const OrderedJson& station, TycoonSceneParts&) { DressPlace(made, station, false); });
    Places::Register<DessertGame_SettingPlace>(
        "DessertGame_SettingPlace",
        [](TycoonGameSettingPlace* made, const OrderedJson& station, TycoonSceneParts&) { DressPlace(made, station, true); });
    TycoonSceneClasses<TycoonGameSettingPlaceItem>::Register<FoodGame_SettingPlaceItem>("FoodGame_SettingPlaceItem");
    TycoonSceneClasses<TycoonGameSettingPlaceItem>::Register<DessertGame_SettingPlaceItem>("DessertGame_SettingPlaceItem");
    Scripts::Register<FoodGameTutorialManager>(
        "FoodGameTutorialManager",
        [](TycoonGameTutorialManager* made, const OrderedJson& value, TycoonSceneParts&) { DressTutorial(made, value); });
    Scripts::Register<DessertGameTutorialManager>(
        "DessertGameTutorialManager",
        [](TycoonGameTutorialManager* made, const OrderedJson& value, TycoonSceneParts&) { DressTutorial(made, value); });
    return true;
  }();
  return done;
}

ReceiverQuestionUI* PlateChapterParts::AddBubble(engine::GameObject* object, const std::string& name,
                                                 const OrderedJson& slots) {
  if (name == "ReceiverQuestionUI_Food") return WithPictures<ReceiverQuestionUI_Food>(object, slots, false);
  if (name == "ReceiverQuestionUI_Dessert") return WithPictures<ReceiverQuestionUI_Dessert>(object, slots, true);
  return nullptr;
}

ReceiverQuestionMover* PlateChapterParts::AddMover(engine::GameObject* object, const std::string& name,
                                                   const OrderedJson& slots) {
  if (name == "ReceiverQuestMover_Food") return WithPictures<ReceiverQuestMover_Food>(object, slots, false);
  if (name == "ReceiverQuestMover_Dessert") return WithPictures<ReceiverQuestMover_Dessert>(object, slots, true);
  return nullptr;
}
