// The furniture spots and their decoration bubbles of the house layout.
#include <memory>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/GridUIButton.h"
#include "house/HouseLayout.h"
#include "house/ObjectSwitcher.h"
#include "house/SeveralSpriteSwitcher.h"
#include "house/SmoothTextureChanger.h"
#include "house/SpriteSwitcher.h"
#include "house/QuillbitSeasonManager.h"

namespace {

constexpr float kFurnitureSize = 3.0f;
constexpr float kBubbleHeight = 4.0f;
constexpr float kBubbleSize = 1.6f;

std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
// Pads type and index to two digits: type 7 with skin 0 gives "furniture_07_00", type 12 with skin
// 3 gives "furniture_12_03".
std::string SkinSprite(int type, int index) { return "furniture_" + Two(type) + "_" + Two(index); }

engine::GameObject* Sprite(const std::string& name, engine::Transform* parent, const std::string& sprite, float size,
                           engine::Vec3 at = {}) {
  auto* object = engine::GameObject::Create(name, parent);
  object->SetLayer(engine::Layers::Ground);
  object->transform()->SetLocalPosition(at);
  object->AddComponent<engine::ui::SpriteRenderer>(sprite, engine::Vec2{size, size});
  return object;
}

// Starts on skin 0 and lists the frames so that a skin's number is its index in SpriteFrames. The
// caller has made sure there is at least one skin.
SpriteSwitcher* Switcher(const std::string& name, engine::Transform* parent, int type, int skinCount, engine::Vec3 at) {
  auto* object = Sprite(name, parent, SkinSprite(type, 0), kFurnitureSize, at);
  auto* switcher = object->AddComponent<SpriteSwitcher>();
  for (int i = 0; i < skinCount; ++i) switcher->SpriteFrames.push_back(SkinSprite(type, i));
  return switcher;
}

}  // namespace

// `parts` is captured by reference and filled by each builder while the template is built, so its
// lists are complete on return. Its pointers refer to objects and components under the "House"
// root and last as long as those do. With no `bubbleTarget`, `bubbles` is empty and `bubbleLayer`
// null.
HouseLayout::Parts HouseLayout::BuildHouse(const engine::Json& layout, engine::Vec3 origin, engine::Component* bubbleTarget) {
  Parts parts;
  // As a template build, so every component wakes with its lists in place.
  engine::Resources::Build([&] {
    auto* root = engine::GameObject::Create("House");
    // The builders below place everything locally, from the grid's centre, so this one position
    // sets the whole house. It has to be the origin given to BuildFloor for furniture and nodes to
    // line up.
    root->transform()->SetPosition(origin);
    BuildSpots(layout, root->transform(), parts);
    if (bubbleTarget) BuildBubbles(layout, root->transform(), bubbleTarget, parts);
    BuildMapBlocks(layout, root->transform(), parts);
    BuildSeasons(layout, root->transform(), parts);
    BuildQuestFurniture(layout, root->transform(), parts);
    return root;
  });
  return parts;
}

void HouseLayout::BuildSpots(const engine::Json& layout, engine::Transform* root, Parts& parts) {
  const engine::Json& spots = engine::json::Get(layout, "spots");
  if (!spots.is_array()) return engine::Log::Warning("HouseLayout: the layout has no furniture spots");
  auto* holder = engine::GameObject::Create("Furnitures", root);
  for (const engine::Json& spot : spots) {
    const int type = engine::json::GetInt(spot, "type");
    const int skinCount = engine::json::GetInt(spot, "skinCount");
    const std::string kind = engine::json::GetString(spot, "renderer");
    // Checked before the cast to the enum and before any object exists for the spot. At least one
    // skin is required because the looks start from skin 0.
    if (type < 1 || type > 36 || skinCount < 1) {
      engine::Log::Warning("HouseLayout: a furniture spot of type " + std::to_string(type) + " is left out");
      continue;
    }
    FurnitureSkinUI ui;
    ui.type = static_cast<FurnitureSkinItemType>(type);
    ui.skinCount = skinCount;
    const std::string name = "Spot_" + std::string(FurnitureSkinItemTypeName(ui.type));
    auto* object = engine::GameObject::Create(name, holder->transform());
    object->SetLayer(engine::Layers::Ground);
    object->transform()->SetLocalPosition(NodePosition(layout, engine::json::Get(spot, "node")));
    // Half of 3, so 1.5: a picture centred on its object then has its lower edge at the spot's own
    // height.
    const engine::Vec3 lift{0, kFurnitureSize / 2, 0};
    if (kind == "single") {
      ui.SingleObject = Switcher("Ps_Furniture", object->transform(), type, skinCount, lift);
    } else if (kind == "several") {
      ui.SeveralObject = object->AddComponent<SeveralSpriteSwitcher>();
      // The two halves stand 1.5 apart: part 0 at x -0.75, part 1 at 0.75. Both get the full frame
      // list of this type, so one skin number fits both.
      for (int part = 0; part < 2; ++part)
        ui.SeveralObject->Switchers.push_back(Switcher("Ps_Part" + std::to_string(part), object->transform(), type,
                                                       skinCount, lift + engine::Vec3{part * 1.5f - 0.75f, 0, 0}));
    } else if (kind == "texture") {
      ui.Walls = object->AddComponent<SmoothTextureChanger>();
      // One material for this spot's meshes alone: a shared one would dress every spot alike.
      auto material = std::make_shared<engine::Material>(SmoothTextureChanger::ShaderName);
      auto* mesh = engine::GameObject::Create("Mesh", object->transform());
      mesh->SetLayer(engine::Layers::Ground);
      auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterial(material);
      ui.Walls->myRenderer.push_back(renderer);
      ui.Walls->BrokenTexture = "furniture_" + Two(type) + "_broken";
      // Skins and the broken look are kept as texture names; an index in Skins is the skin number,
      // as for the sprite kinds.
      for (int i = 0; i < skinCount; ++i) ui.Walls->Skins.push_back(SkinSprite(type, i));
    } else if (kind == "skeleton") {
      auto* model = engine::GameObject::Create("Skeleton", object->transform());
      model->SetLayer(engine::Layers::Ground);
      model->transform()->SetLocalPosition(lift);
      ui.SkeletonObject = model->AddComponent<engine::SkeletonAnimation>();
      // Skeleton spots load the same "Furniture" data whatever their type, so nothing in this
      // branch depends on `type` or `skinCount`.
      ui.SkeletonObject->Initialize("Furniture");
    } else if (kind == "objects") {
      ui.NormalObject = object->AddComponent<ObjectSwitcher>();
      for (int i = 0; i < skinCount; ++i) {
        auto* look = Sprite("Go_Skin" + std::to_string(i), object->transform(), SkinSprite(type, i), kFurnitureSize, lift);
        // Exactly one look is visible at the start, skin 0, matching the picture the sprite kinds
        // begin with.
        look->SetActive(i == 0);
        ui.NormalObject->Obejcts.push_back(look);
      }
    } else {
      // An unknown kind is logged, yet the spot keeps its object and still enters `skinList`, with
      // none of the renderer fields filled here.
      engine::Log::Warning("HouseLayout: " + name + " has no renderer kind \"" + kind + "\"");
    }
    parts.skinList.push_back(ui);
  }
}

// Each bubble is a fixed parent at its node with a pivot under it; picture, tap box, button and
// alert mark all belong to the pivot, so scaling the pivot alone shows or hides them together.
void HouseLayout::BuildBubbles(const engine::Json& layout, engine::Transform* root, engine::Component* target, Parts& parts) {
  const engine::Json& bubbles = engine::json::Get(layout, "bubbles");
  if (!bubbles.is_array()) return;
  auto* layer = engine::GameObject::Create("Go_BubbleUI", root);
  parts.bubbleLayer = layer;
  for (const engine::Json& entry : bubbles) {
    const int type = engine::json::GetInt(entry, "type");
    const std::string handler = engine::json::GetString(entry, "handler");
    if (type < 1 || type > 36 || handler.empty()) continue;
    auto* bubble = engine::GameObject::Create("Bubble_" + handler, layer->transform());
    bubble->transform()->SetLocalPosition(NodePosition(layout, engine::json::Get(entry, "node")) +
                                          engine::Vec3{0, kBubbleHeight, 0});
    auto* pivot = engine::GameObject::Create("Tf_Pivot", bubble->transform());
    pivot->SetLayer(engine::Layers::OnGridUI);
    pivot->AddComponent<engine::ui::SpriteRenderer>("bubble_furniture", engine::Vec2{kBubbleSize, kBubbleSize});
    // On the pivot, so a bubble scaled to nothing cannot be tapped.
    pivot->AddComponent<engine::BoxCollider>()->SetSize({kBubbleSize, kBubbleSize, kBubbleSize});
    auto* button = pivot->AddComponent<GridUIButton>();
    button->target = target;
    button->method = handler;
    // Bubbles start hidden at scale zero; `parts.bubbles` hands out the pivot's transform so that
    // it can be scaled up later.
    pivot->transform()->SetLocalScale({0, 0, 0});
    auto* mark = engine::GameObject::Create("Go_NewIcon", pivot->transform());
    mark->SetLayer(engine::Layers::OnGridUI);
    // Half the bubble's 1.6 each way: the mark sits at (0.8, 0.8), on a corner of the bubble.
    mark->transform()->SetLocalPosition({kBubbleSize / 2, kBubbleSize / 2, 0});
    mark->AddComponent<engine::ui::SpriteRenderer>("icon_alert", engine::Vec2{0.5f, 0.5f});
    mark->SetActive(false);
    parts.bubbles.push_back({static_cast<FurnitureSkinItemType>(type), pivot->transform(), mark, false});
  }
}
