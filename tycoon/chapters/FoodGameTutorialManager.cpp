/*
 * Sets up the cooking chapter's tutorials and carries out what their targets ask for.
 * SetTutorialData looks the scene references up afresh, then fills the list of touch targets and
 * the list of highlights for one tutorial index. A target carries its operation as a text name,
 * which the table in Handlers ties to a method here. Those methods pass the bound item and a side,
 * 0 for meat and 1 for potato, to the shared base.
 */
#include "tycoon/chapters/FoodGameTutorialManager.h"

#include "engine/Handlers.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/chapters/FoodGame_Rawmaterial.h"
#include "tycoon/chapters/FoodGame_RawmaterialProcessor.h"
#include "tycoon/chapters/FoodGame_SettingPlaceItem.h"
#include "tycoon/chapters/PlateChapterTable.h"

FoodGameTutorialManager::FoodGameTutorialManager() : PlateTutorialManager(PlateChapterTable::Cooking()) {}

const engine::HandlerTable& FoodGameTutorialManager::Handlers() const {
  using M = FoodGameTutorialManager;
  // Built once, on the first call, and shared by all instances. The strings must match the
  // operation names given in SetTutorialData, so rename both together. The qualified call at the
  // end asks the base for its own table; a plain virtual call would come back into this function.
  static const auto table = engine::MakeHandlers<M>(
      {{"SetCooker_Meat", &M::SetCooker_Meat},
       {"SetCooker_Potato", &M::SetCooker_Potato},
       {"SetBowl_Meat", &M::SetBowl_Meat},
       {"SetBowl_Potato", &M::SetBowl_Potato},
       {"SendToSettingPlace_MeatSide", &M::SendToSettingPlace_MeatSide},
       {"SendToSettingPlace_PotatoSide", &M::SendToSettingPlace_PotatoSide},
       {"SendToReceiver_Meat", &M::SendToReceiver_Meat},
       {"SendToReceiver_Meat1", &M::SendToReceiver_Meat1},
       {"SendToReceiver_Potato", &M::SendToReceiver_Potato},
       {"SendToReceiver_Water", &M::SendToReceiver_Water},
       {"SendToReceiver_Cookie", &M::SendToReceiver_Cookie},
       {"CreateCookie", &M::CreateCookie},
       {"DropToMeat", &M::DropToMeat},
       {"SendToSettingPlace_Meat", &M::SendToSettingPlace_Meat},
       {"SendToSettingPlace_Potato", &M::SendToSettingPlace_Potato}},
      &TycoonGameTutorialManager::Handlers());
  return table;
}

// The strings are lookup keys for the scene, separate from the C++ names: renaming a field must
// leave its string alone unless the scene data changes too.
void FoodGameTutorialManager::Bind() {
  Tf_GoalIcon = RefTransform("Tf_GoalIcon");
  Tf_StageEndIcon = RefTransform("Tf_StageEndIcon");
  Tf_FailIcon = RefTransform("Tf_FailIcon");
  Tf_Combo = RefTransform("Tf_Combo");
  Tf_OneCureItem = RefTransform("Tf_OneCureItem");
  Tf_AllCureItem = RefTransform("Tf_AllCureItem");
  Tf_MeatClick = RefTransform("Tf_MeatClick");
  Tf_PotatoClick = RefTransform("Tf_PotatoClick");
  Tf_MeatBowl = RefTransform("Tf_MeatBowl");
  Tf_PotatoBowl = RefTransform("Tf_PotatoBowl");
  Meat = Ref<FoodGame_Rawmaterial>("Meat");
  Potato = Ref<FoodGame_Rawmaterial>("Potato");
  TutoMeatItem = Ref<FoodGame_SettingPlaceItem>("TutoMeatItem");
  TutoMeatItem1 = Ref<FoodGame_SettingPlaceItem>("TutoMeatItem1");
  TutoPotatoItem = Ref<FoodGame_SettingPlaceItem>("TutoPotatoItem");
  TutoWaterItem = Ref<TycoonGameCreatedObject>("TutoWaterItem");
  Tf_SideForMeat = RefTransform("Tf_SideForMeat");
  Tf_SideForPotato = RefTransform("Tf_SideForPotato");
  cookieCreator = Ref<TycoonGameObjectCreator>("cookieCreator");
  tutoCookie = Ref<TycoonGameCreatedObject>("tutoCookie");
  TutoMeatFrypan = Ref<FoodGame_RawmaterialProcessor>("TutoMeatFrypan");
  TutoMeatFrypanMaterial = Ref<FoodGame_Rawmaterial>("TutoMeatFrypanMaterial");
}

void FoodGameTutorialManager::SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& big,
                                              std::vector<engine::Transform*>& small) {
  // Has to come first, since the cases read the fields it fills. It also undoes the change index 6
  // makes to TutoMeatFrypanMaterial.
  Bind();
  switch (tutorialIndex) {
    case 1: Target(big, Tf_MeatClick, "SetCooker_Meat", "Tf_MeatClick"); break;
    case 2:
      // The plate is prepared before it is offered as a target. The targets then follow the
      // player's steps: the side dish goes onto the meat plate, then the plate goes to the
      // customer whose bubble is highlighted.
      PreparePlate(TutoMeatItem, 0);
      Target(big, Tf_SideForMeat, "SendToSettingPlace_MeatSide", "Tf_SideForMeat");
      Target(big, At(TutoMeatItem), "SendToReceiver_Meat", "TutoMeatItem");
      Highlight(small, FirstBubble(), "first bubble");
      break;
    case 4: Target(big, Tf_PotatoClick, "SetCooker_Potato", "Tf_PotatoClick"); break;
    case 5: Target(big, Tf_StageEndIcon, nullptr, "Tf_StageEndIcon"); break;
    case 6:
      // Without a pan, or when its target item is not a FoodGame_Rawmaterial, the item found by
      // Bind stays in use. The pan is set up first because its targetItem is read right after.
      if (TutoMeatFrypan) {
        TutoMeatFrypan->SettingToBreakItemForTutorial();
        // The pan shows the item of the player's meat look; that is the one to touch.
        if (auto* shown = dynamic_cast<FoodGame_Rawmaterial*>(TutoMeatFrypan->targetItem)) TutoMeatFrypanMaterial = shown;
      }
      // The same item is targeted twice: the first entry has no operation, and the second throws
      // the meat away through DropToMeat.
      Target(big, At(TutoMeatFrypanMaterial), nullptr, "TutoMeatFrypanMaterial");
      Target(big, At(TutoMeatFrypanMaterial), "DropToMeat", "TutoMeatFrypanMaterial");
      break;
    case 8:
      // Two meat plates are made ready here, each with its own operation, because an operation
      // takes no argument to tell them apart. The water needs no preparation.
      PreparePlate(TutoMeatItem, 0);
      PreparePlate(TutoMeatItem1, 0);
      Target(big, At(TutoMeatItem), "SendToReceiver_Meat", "TutoMeatItem");
      Target(big, At(TutoMeatItem1), "SendToReceiver_Meat1", "TutoMeatItem1");
      Target(big, At(TutoWaterItem), "SendToReceiver_Water", "TutoWaterItem");
      Highlight(small, FirstBubble(), "first bubble");
      // The highlights go in as bubble, combo, bubble, bubble, customer effect. Keep the repeated
      // bubbles and their order when editing.
      Highlight(small, Tf_Combo, "Tf_Combo");
      Highlight(small, FirstBubble(), "first bubble");
      Highlight(small, FirstBubble(), "first bubble");
      Highlight(small, FirstCustomerEffectStart(), "the first customer's EffectStart");
      break;
    case 9:
    case 25: Target(big, Tf_GoalIcon, nullptr, "Tf_GoalIcon"); break;
    case 10:
      PreparePlate(TutoPotatoItem, 1);
      Target(big, Tf_SideForPotato, "SendToSettingPlace_PotatoSide", "Tf_SideForPotato");
      Target(big, At(TutoPotatoItem), "SendToReceiver_Potato", "TutoPotatoItem");
      Highlight(small, FirstBubble(), "first bubble");
      break;
    case 26:
    case 27:
    case 28: Highlight(small, Tf_FailIcon, "Tf_FailIcon"); break;
    case 30:
      // The grant belongs to the setup, so the player owns two of each cure item by the time the
      // icons are highlighted.
      UserManager::AddTycoonItem(TycoonItemType::CureOne, "reward", "tutorial", 2);
      UserManager::AddTycoonItem(TycoonItemType::CureAll, "reward", "tutorial", 2);
      // The shown counts are refreshed after the grant, otherwise they would still be the old
      // ones. With no running session or no UI manager there is no display to refresh.
      if (TycoonGameManager* session = TycoonGameManager::Instance(); session && session->uiManager)
        session->uiManager->RefreshCureItemCount();
      Highlight(small, Tf_OneCureItem, "Tf_OneCureItem");
      Highlight(small, Tf_AllCureItem, "Tf_AllCureItem");
      break;
    case 40: Target(big, At(cookieCreator), "CreateCookie", "cookieCreator"); break;
    case 51:
      // Each bowl operation is followed by a target on that side's plate with no operation of its
      // own, meat first and then potato.
      Target(big, Tf_MeatBowl, "SetBowl_Meat", "Tf_MeatBowl");
      Target(big, At(TutoMeatItem), nullptr, "TutoMeatItem");
      Target(big, Tf_PotatoBowl, "SetBowl_Potato", "Tf_PotatoBowl");
      Target(big, At(TutoPotatoItem), nullptr, "TutoPotatoItem");
      break;
    // An index without a case still rebinds the references but adds no targets or highlights.
    default: break;
  }
}

// The "Side" operations add a side dish to a plate, unlike SendToSettingPlace_Meat and
// SendToSettingPlace_Potato below, which pass on the food itself.
void FoodGameTutorialManager::SendToSettingPlace_MeatSide() { AddSideDish(TutoMeatItem, 0); }
void FoodGameTutorialManager::SendToSettingPlace_PotatoSide() { AddSideDish(TutoPotatoItem, 1); }
void FoodGameTutorialManager::SendToReceiver_Meat() { SendPlate(TutoMeatItem); }
void FoodGameTutorialManager::SendToReceiver_Meat1() { SendPlate(TutoMeatItem1); }
void FoodGameTutorialManager::SendToReceiver_Potato() { SendPlate(TutoPotatoItem); }
// Item type and order data must come from the same chapter entry: drink with DrinkData here, extra
// with ExtraData for the cookie.
void FoodGameTutorialManager::SendToReceiver_Water() {
  SendSingle(TutoWaterItem, chapter().drink, chapter().DrinkData());
}
void FoodGameTutorialManager::SendToReceiver_Cookie() { SendSingle(tutoCookie, chapter().extra, chapter().ExtraData()); }
void FoodGameTutorialManager::CreateCookie() { CreateWith(cookieCreator); }
// Uses the item chosen for index 6, which is the one the pan really shows. The discard type is
// entry 0, the meat side, and with no item bound the touch does nothing.
void FoodGameTutorialManager::DropToMeat() {
  if (TutoMeatFrypanMaterial) TutoMeatFrypanMaterial->DeleteCallback(chapter().discard[0]);
}
void FoodGameTutorialManager::SendToSettingPlace_Meat() { SendFood(Meat, 0); }
void FoodGameTutorialManager::SendToSettingPlace_Potato() { SendFood(Potato, 1); }
