/*
 * Drives the dessert chapter's tutorial steps 55 to 60. For each step SetTutorialData fetches the
 * scene references and lists the objects to point at, some with the name of a handler. The table
 * from Handlers ties these names to methods, and those defined here pass their item on to the
 * shared plate tutorial helpers. Food number 0 is the waffle and 1 the pancake throughout, while
 * ice cream and coffee use the drink and extra entries of the chapter table.
 */
#include "tycoon/chapters/DessertGameTutorialManager.h"

#include "engine/Handlers.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/chapters/DessertGame_Rawmaterial.h"
#include "tycoon/chapters/DessertGame_SettingPlaceItem.h"
#include "tycoon/chapters/PlateChapterTable.h"

DessertGameTutorialManager::DessertGameTutorialManager() : PlateTutorialManager(PlateChapterTable::Dessert()) {}

// The table is built on the first call and kept, with the general tutorial manager's table passed
// along as its base. The names are plain strings, so renaming one here means changing it in
// SetTutorialData too, and the compiler will not notice a mismatch. Handlers that no step below
// names, such as CreateCoffee, can still be looked up here.
const engine::HandlerTable& DessertGameTutorialManager::Handlers() const {
  using M = DessertGameTutorialManager;
  static const auto table = engine::MakeHandlers<M>(
      {{"SetCooker_Waffle", &M::SetCooker_Waffle},
       {"SetCooker_PanCake", &M::SetCooker_PanCake},
       {"SetBowl_Waffle", &M::SetBowl_Waffle},
       {"SetBowl_PanCake", &M::SetBowl_PanCake},
       {"SendToSettingPlace_WaffleSide", &M::SendToSettingPlace_WaffleSide},
       {"SendToSettingPlace_PanCakeSide", &M::SendToSettingPlace_PanCakeSide},
       {"SendToReceiver_Waffle", &M::SendToReceiver_Waffle},
       {"SendToReceiver_PanCake", &M::SendToReceiver_PanCake},
       {"SendToReceiver_Icecream", &M::SendToReceiver_Icecream},
       {"SendToReceiver_Coffee", &M::SendToReceiver_Coffee},
       {"CreateCoffee", &M::CreateCoffee},
       {"SendToSettingPlace_Waffle", &M::SendToSettingPlace_Waffle},
       {"SendToSettingPlace_PanCake", &M::SendToSettingPlace_PanCake}},
      &TycoonGameTutorialManager::Handlers());
  return table;
}

// The quoted names are lookup keys, so a member can be renamed freely but its string has to keep
// matching the stored reference.
void DessertGameTutorialManager::Bind() {
  Tf_WaffleClick = RefTransform("Tf_WaffleClick");
  Tf_PanCakeClick = RefTransform("Tf_PanCakeClick");
  Tf_WaffleBowl = RefTransform("Tf_WaffleBowl");
  Tf_PanCakeBowl = RefTransform("Tf_PanCakeBowl");
  Waffle = Ref<DessertGame_Rawmaterial>("Waffle");
  PanCake = Ref<DessertGame_Rawmaterial>("PanCake");
  TutoWaffleItem = Ref<DessertGame_SettingPlaceItem>("TutoWaffleItem");
  TutoPanCakeItem = Ref<DessertGame_SettingPlaceItem>("TutoPanCakeItem");
  TutoIcecreamItem = Ref<TycoonGameCreatedObject>("TutoIcecreamItem");
  Tf_SideForWaffle = RefTransform("Tf_SideForWaffle");
  Tf_SideForPanCake = RefTransform("Tf_SideForPanCake");
  coffeeCreator = Ref<TycoonGameObjectCreator>("coffeeCreator");
  tutoCoffee = Ref<TycoonGameCreatedObject>("tutoCoffee");
}

// Appends to the caller's lists: big receives the targets with their optional handler names, small
// the extra highlights. An index outside 55 to 60 adds nothing, though the references are still
// fetched.
void DessertGameTutorialManager::SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& big,
                                                 std::vector<engine::Transform*>& small) {
  // Has to come first, as every target below is read from the members it fills.
  Bind();
  switch (tutorialIndex) {
    // Only the click area names a handler; the waffle and the ice cream are listed with none.
    case 55:
      Target(big, Tf_WaffleClick, "SetCooker_Waffle", "Tf_WaffleClick");
      Target(big, At(Waffle), nullptr, "Waffle");
      Target(big, At(TutoIcecreamItem), nullptr, "TutoIcecreamItem");
      break;
    case 56:
      // The plate is set up with the waffle before it is listed as a target. This step then names
      // two actions, adding the side dish and sending the plate, and highlights the first
      // customer's bubble to show what was ordered.
      PreparePlate(TutoWaffleItem, 0);
      Target(big, Tf_SideForWaffle, "SendToSettingPlace_WaffleSide", "Tf_SideForWaffle");
      Target(big, At(TutoWaffleItem), "SendToReceiver_Waffle", "TutoWaffleItem");
      Highlight(small, FirstBubble(), "first bubble");
      break;
    case 57: Target(big, Tf_PanCakeClick, "SetCooker_PanCake", "Tf_PanCakeClick"); break;
    case 58:
      // The same course as step 56, with the pancake's plate and food number 1.
      PreparePlate(TutoPanCakeItem, 1);
      Target(big, Tf_SideForPanCake, "SendToSettingPlace_PanCakeSide", "Tf_SideForPanCake");
      Target(big, At(TutoPanCakeItem), "SendToReceiver_PanCake", "TutoPanCakeItem");
      Highlight(small, FirstBubble(), "first bubble");
      break;
    case 59: Target(big, At(coffeeCreator), nullptr, "coffeeCreator"); break;
    // Both foods share this step: each bowl names its own handler, and the two plates are listed
    // without one.
    case 60:
      Target(big, Tf_WaffleBowl, "SetBowl_Waffle", "Tf_WaffleBowl");
      Target(big, At(TutoWaffleItem), nullptr, "TutoWaffleItem");
      Target(big, Tf_PanCakeBowl, "SetBowl_PanCake", "Tf_PanCakeBowl");
      Target(big, At(TutoPanCakeItem), nullptr, "TutoPanCakeItem");
      break;
    default: break;
  }
}

// The number has to agree with the one given to PreparePlate for the same plate, 0 for the waffle
// and 1 for the pancake.
void DessertGameTutorialManager::SendToSettingPlace_WaffleSide() { AddSideDish(TutoWaffleItem, 0); }
void DessertGameTutorialManager::SendToSettingPlace_PanCakeSide() { AddSideDish(TutoPanCakeItem, 1); }
void DessertGameTutorialManager::SendToReceiver_Waffle() { SendPlate(TutoWaffleItem); }
void DessertGameTutorialManager::SendToReceiver_PanCake() { SendPlate(TutoPanCakeItem); }
// Ice cream is delivered as the chapter's drink: both the item type and the order text come from
// the drink entry, so that they belong together.
void DessertGameTutorialManager::SendToReceiver_Icecream() {
  SendSingle(TutoIcecreamItem, chapter().drink, chapter().DrinkData());
}
// Coffee takes the chapter's extra entry in the same way.
void DessertGameTutorialManager::SendToReceiver_Coffee() { SendSingle(tutoCoffee, chapter().extra, chapter().ExtraData()); }
void DessertGameTutorialManager::CreateCoffee() { CreateWith(coffeeCreator); }
// Sends the cooked food itself, not the plate; the number again tells the shared helper which of
// the two foods it is.
void DessertGameTutorialManager::SendToSettingPlace_Waffle() { SendFood(Waffle, 0); }
void DessertGameTutorialManager::SendToSettingPlace_PanCake() { SendFood(PanCake, 1); }
