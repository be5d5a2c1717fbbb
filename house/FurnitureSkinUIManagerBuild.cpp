// The decoration screen's objects in the house scene, and the furniture it dresses.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/FurnitureSkinBtnContainer.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/HouseLayout.h"
#include "house/MapBlockManager.h"

namespace {

// The handler is given by name, so the string must match a key in the table returned by
// FurnitureSkinUIManager::Handlers.
engine::GameObject* Button(engine::Transform* parent, const char* name, engine::Vec3 at, FurnitureSkinUIManager* target,
                           const char* handler, const char* sprite) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  object->AddComponent<engine::ui::Button>(sprite, engine::Vec2{100, 100})->SetHandler(target, handler);
  return object;
}

}  // namespace

// Fills the manager's public fields with the objects it makes. skinList has to be in place before
// Start runs, because Start dresses the spots found there.
FurnitureSkinUIManager* FurnitureSkinUIManager::Build(const engine::Json& layout, engine::Vec3 origin, engine::Transform* lobby) {
  auto* root = engine::GameObject::Create("FurnitureSkinUIManager");
  auto* manager = root->AddComponent<FurnitureSkinUIManager>();
  engine::Transform* tf = root->transform();
  // Without a lobby both pointers stay null, which HideMainBtn tolerates. The alert is a child of
  // the button, so it moves and disappears with it.
  if (lobby) {
    manager->Go_MainBtn = Button(lobby, "Go_FurnitureBtn", {560, -90, -500}, manager, "OpenUI", "btn_furniture");
    manager->Go_MainBtnAlert = engine::GameObject::Create("Go_MainBtnAlert", manager->Go_MainBtn->transform());
    manager->Go_MainBtnAlert->transform()->SetLocalPosition({35, 35, -1});
    manager->Go_MainBtnAlert->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{30, 30});
  }
  // Shares its position with the back button below; the manager's open and close methods decide
  // which is active.
  manager->Go_UIExitBtn = Button(tf, "Go_UIExitBtn", {-560, 300, -1300}, manager, "CloseUI", "btn_exit");
  manager->Go_BubbleUIExitBtn = Button(tf, "Go_BubbleUIExitBtn", {-560, 300, -1300}, manager, "CloseTargetUI", "btn_back");
  manager->Go_CheckBtn = Button(tf, "Go_CheckBtn", {560, -250, -1300}, manager, "ConfirmBuyOrEquip", "btn_check");
  manager->Go_CenetSelectUI = engine::GameObject::Create("Go_CenetSelectUI", tf);
  manager->Go_CenetSelectUI->transform()->SetLocalPosition({0, 0, -1300});
  // An empty object that only marks a place: OpenTargetUI puts the skin buttons under its parent
  // and takes their height, -260, from it.
  auto* list = engine::GameObject::Create("ScList_CenterBtns", manager->Go_CenetSelectUI->transform());
  list->transform()->SetLocalPosition({0, -260, 0});
  manager->ScList_CenterBtns = list->transform();
  manager->buttonTemplate = FurnitureSkinBtnContainer::TemplatePath;

  // The vectors in parts are moved to their owners below, so each can be read from parts only
  // once. The manager goes in as an argument, so it must exist before the house is built.
  HouseLayout::Parts parts = HouseLayout::BuildHouse(layout, origin, manager);
  manager->skinList = std::move(parts.skinList);
  manager->BubbleUIs = std::move(parts.bubbles);
  manager->Go_BubbleUI = parts.bubbleLayer;
  auto* blocks = engine::GameObject::Create("MapBlockManager")->AddComponent<MapBlockManager>();
  blocks->MapBlocks = std::move(parts.mapBlocks);
  manager->questFurniture = std::move(parts.questFurniture);
  return manager;
}
