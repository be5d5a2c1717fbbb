#pragma once
// The scene-description classes of the cooking and dessert chapters, with the members each reads
// beside its base's:
//   cookers:        "firstSide" (bool), "effect" {placement, "animator"}, and the cooker's look:
//                   "frypan" {placement, "sprite"} (cooking) or "cooker" {placement, "sprite",
//                   "animator"} (dessert); "itemClass" FoodGame_Rawmaterial / DessertGame_Rawmaterial
//   settingPlaces:  "firstSide", "itemClass" FoodGame_SettingPlaceItem / DessertGame_SettingPlaceItem,
//                   and the plate's pictures "bowl", "main", "sideDish" ({placement, "looks"})
//   tutorialManager: "refs" {reference name: path under the scene root}
// Order bubbles and their flying copies read the customer slots' "pictures" (PlateOrderPictures).
#include "engine/Json.h"

class ReceiverQuestionMover;
class ReceiverQuestionUI;
namespace engine {
class GameObject;
}

struct PlateChapterParts {
  // Registers the classes with the scene builder's tables; once.
  static bool Register();
  // The chapters' bubble and mover classes by name; null for a name neither chapter has.
  static ReceiverQuestionUI* AddBubble(engine::GameObject* object, const std::string& name,
                                       const engine::OrderedJson& slots);
  static ReceiverQuestionMover* AddMover(engine::GameObject* object, const std::string& name,
                                         const engine::OrderedJson& slots);
};
