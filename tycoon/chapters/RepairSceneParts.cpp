/*
 * Turns the "paintMixer" entry of a scene description into a working mixer: a touch box, a merge
 * bar, and for each level a skeleton machine with its pots. RegisterClasses ties that builder
 * function and the chapter's classes to the names used in descriptions, so it has to run before a
 * scene that uses those names is built.
 */
#include "tycoon/chapters/RepairSceneParts.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/TycoonStationParts.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/PaintMixer.h"
#include "tycoon/chapters/RepairGameTutorialManager.h"
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"
#include "tycoon/chapters/RepairGame_SettingPlace.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"

using namespace tycoon_scene;

void RepairSceneParts::PaintMixerPart(const OrderedJson& value, TycoonSceneParts& scene) {
  engine::GameObject* object = Place("PaintMixer", scene.root->transform(), value);
  // The mixer takes its touch as a plain collider with its tag, off the station layers.
  object->SetTag(ReadString(value, "tag", "Mixer"));
  const engine::Vec2 box = ReadVec2(value, "size", {160, 160});
  object->AddComponent<engine::BoxCollider>()->SetSize({box.x, box.y, 10});
  auto* mixer = object->AddComponent<PaintMixer>();
  // Place is given an object with a "position" member, so the bare createPos value is wrapped in
  // one.
  mixer->Tf_ItemCreatePos = Place("Tf_ItemCreatePos", object->transform(), {{"position", Member(value, "createPos")}})->transform();
  mixer->PgBar_Merge = TycoonStationParts::Bar("PgBar_Merge", object->transform(), Member(value, "bar"));
  // The guide is optional and hangs from the scene root, not the mixer, so hiding the mixer does
  // not hide it. It starts hidden.
  if (const OrderedJson& guide = Member(value, "guide"); guide.is_object())
    Sprite("Go_MixerGuide", scene.root->transform(), guide, "repair_mix_guide", {160, 120})->gameObject()->SetActive(false);
  const OrderedJson& levels = Member(value, "levels");
  // Missing levels are logged but do not stop the build: the loop below runs zero times and the
  // mixer is still set up, with no machines or pots.
  if (!levels.is_array() || levels.empty()) engine::Log::Error(scene.path + ": the paint mixer has no \"levels\"");
  for (std::size_t l = 0; levels.is_array() && l < levels.size(); ++l) {
    const OrderedJson& level = levels[l];
    PaintMixer::LevelOfPaintItems entry;
    // An entry without a "level" takes its place in the array. The third such entry becomes level
    // 2, with the machine "Mixer2" and the pots "Paint2_0", "Paint2_1" and so on.
    entry.level = static_cast<int>(ReadFloat(level, "level", static_cast<float>(l)));
    const std::string suffix = std::to_string(entry.level);
    engine::GameObject* machine = Place("Mixer" + suffix, object->transform(), level);
    entry.Mixer = machine->AddComponent<engine::SkeletonAnimation>();
    entry.Mixer->Initialize(ReadString(level, "skeleton", "TycoonPaintMixer"));
    const OrderedJson& pots = Member(level, "pots");
    for (std::size_t p = 0; pots.is_array() && p < pots.size(); ++p) {
      // The pots sit on the mixer (hidden with it), placed by its position.
      engine::GameObject* potObject = TycoonStationParts::Tappable("Paint" + suffix + "_" + std::to_string(p), object->transform(),
                                                                   pots[p], engine::Layers::TycoonComplete, {70, 70});
      auto* pot = potObject->AddComponent<PaintItem>();
      pot->myCollider = potObject->GetComponent<engine::BoxCollider>();
      pot->Ps_Paint = TycoonStationParts::FrameSprite(potObject, pots[p], "repair_paint", {70, 70});
      entry.Items.push_back(pot);
    }
    // The entry is moved only once its machine and pots are complete; nothing reads it afterwards.
    mixer->levelOfPaintItems.push_back(std::move(entry));
  }
  // SetUp comes last, when the bar, the create position and the levels with their pots are in
  // place.
  mixer->SetUp();
}

void RepairSceneParts::RegisterClasses() {
  // The static's initialiser runs on the first call only, so calling this again registers nothing
  // twice.
  static const bool done = [] {
    // The template argument of TycoonSceneClasses is the shared base type and that of Register is
    // the chapter's own class. The string is what a description has to spell, so renaming a class
    // must leave it alone or change the descriptions too.
    TycoonSceneClasses<TycoonGameRawmaterialProcessor>::Register<RepairGame_RawmaterialProcessor>(
        "RepairGame_RawmaterialProcessor");
    TycoonSceneClasses<TycoonGameSettingPlace>::Register<RepairGame_SettingPlace>("RepairGame_SettingPlace");
    TycoonSceneClasses<TycoonGameSettingPlaceItem>::Register<RepairGame_SettingPlaceItem>("RepairGame_SettingPlaceItem");
    TycoonSceneClasses<TycoonGameTutorialManager>::Register<RepairGameTutorialManager>("RepairGameTutorialManager");
    TycoonSceneBuilder::RegisterPart("paintMixer", PaintMixerPart);
    return true;
  }();
  (void)done;
}
