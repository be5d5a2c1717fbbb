// The map blocks, seasonal decorations, always-open and quest furniture of the house layout.
#include <map>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/ForcedOpenFurniture.h"
#include "house/HouseLayout.h"
#include "house/MapBlockItem.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/QuestFurnitureCallback.h"
#include "house/QuillbitSeasonManager.h"
#include "house/QuillbitSeasonObjectActiver.h"
#include "shell/Localization.h"

namespace {

constexpr const char* kFurnitureAnimator = "QuestFurniture";
constexpr const char* kRevealAnimator = "QuestFurnitureReveal";
constexpr float kSignHeight = 3.0f;
constexpr float kDecorationSize = 2.0f;

// `at` is local to `parent`. The season and furniture holders are not moved after creation, so a
// node position lands on its grid node, while a summer variant's offset counts from the decoration
// it belongs to.
engine::GameObject* Decoration(const std::string& name, engine::Transform* parent, engine::Vec3 at, const std::string& sprite) {
  auto* object = engine::GameObject::Create(name, parent);
  object->SetLayer(engine::Layers::Ground);
  object->transform()->SetLocalPosition(at);
  object->AddComponent<engine::ui::SpriteRenderer>(sprite, engine::Vec2{kDecorationSize, kDecorationSize});
  return object;
}

engine::Animator* NewAnimator(engine::GameObject* object) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->Initialize(kFurnitureAnimator);
  return animator;
}

// The animator whose "after" ends a reveal: its clip calls FurnitureOpen when it is over, which tells
// the quest runner.
engine::Animator* NewRevealAnimator(engine::GameObject* object) {
  object->AddComponent<QuestFurnitureCallback>();
  auto* animator = object->AddComponent<engine::Animator>();
  animator->Initialize(kRevealAnimator);
  return animator;
}

}  // namespace

// Each entry yields one MapBlockItem that gathers its floor blockers, cover picture and sign
// texts, with tap boxes as further children. `parts` receives plain pointers; the objects
// themselves hang under the house root. Without a "mapBlocks" array no holder is made and the list
// stays empty.
void HouseLayout::BuildMapBlocks(const engine::Json& layout, engine::Transform* root, Parts& parts) {
  const engine::Json& blocks = engine::json::Get(layout, "mapBlocks");
  if (!blocks.is_array()) return;
  auto* holder = engine::GameObject::Create("MapBlocks", root);
  for (const engine::Json& entry : blocks) {
    const int quest = engine::json::GetInt(entry, "openQuestNumber");
    const engine::Json& nodes = engine::json::Get(entry, "nodes");
    // Tested before anything is created, so a rejected entry leaves no half-built block in the
    // scene. Quest numbers count from 1.
    if (quest < 1 || !nodes.is_array()) {
      engine::Log::Warning("HouseLayout: a map block without a quest or an area is left out");
      continue;
    }
    auto* object = engine::GameObject::Create("MapBlock_" + std::to_string(quest), holder->transform());
    auto* block = object->AddComponent<MapBlockItem>();
    block->OpenQuestNumber = quest;
    // The floor blockers stand in the grid's frame, as the floor's own obstacles do.
    auto* blockers = engine::GameObject::Create("floorBlocks", object->transform());
    blockers->SetLayer(engine::Layers::Obstacle);
    int count = 0;
    for (const engine::Json& rectangle : nodes) AddObstacleBox(blockers->transform(), "Blocker_" + std::to_string(count++), layout, rectangle);
    block->floorBlocks = blockers;

    // The picture over the area takes the taps that show the sign.
    const engine::Vec3 centre = AreaCentre(layout, nodes);
    const std::string picture = engine::json::GetString(entry, "picture");
    auto* cover = engine::GameObject::Create("blockItem", object->transform());
    cover->SetLayer(engine::Layers::MapBlock);
    cover->transform()->SetLocalPosition(centre + engine::Vec3{0, 0.2f, 0});
    // Without a picture the cover object still exists but carries no renderer, and `blockItem` is
    // not set here.
    if (!picture.empty()) block->blockItem = cover->AddComponent<engine::ui::SpriteRenderer>(picture, engine::Vec2{AreaSize(layout, nodes).x, AreaSize(layout, nodes).z});
    object->SetLayer(engine::Layers::MapBlock);
    // The block stays at the grid's centre, because the blockers, cover, taps and signs under it
    // are all measured from there; an offset here would shift them a second time.
    object->transform()->SetLocalPosition({});
    // One tap box per rectangle of the area; the touch routing finds the item above them.
    for (const engine::Json& rectangle : nodes) {
      auto* tap = engine::GameObject::Create("Tap", object->transform());
      tap->SetLayer(engine::Layers::MapBlock);
      const engine::Json one = engine::Json::array({rectangle});
      tap->transform()->SetLocalPosition(AreaCentre(layout, one) + engine::Vec3{0, 0.3f, 0});
      const engine::Vec3 size = AreaSize(layout, one);
      // Raised by 0.3 and 0.4 high, the box reaches from 0.1 to 0.5 above the area's centre
      // height, so the cover at 0.2 lies within it.
      tap->AddComponent<engine::BoxCollider>()->SetSize({size.x, 0.4f, size.z});
    }
    const engine::Json& texts = engine::json::Get(entry, "signTexts");
    if (texts.is_array())
      for (const engine::Json& key : texts) {
        auto* sign = engine::GameObject::Create("Text_Sign", object->transform());
        sign->SetLayer(engine::Layers::MapBlock);
        sign->transform()->SetLocalPosition(centre + engine::Vec3{0, kSignHeight, 0});
        // A key that is not text still makes a sign, looked up under an empty key, so TMP keeps
        // the length and order of "signTexts".
        block->TMP.push_back(sign->AddComponent<engine::TextMesh>(Localization::Get(key.is_string() ? key.get<std::string>() : "")));
      }
    parts.mapBlocks.push_back(block);
  }
}

// Runs in two passes: the first creates the decorations and fills the manager's six lists, the
// second hangs summer variants on decorations by name. The second needs the names the first
// collected. Without a "seasons" object neither runs and `parts.seasons` stays null.
void HouseLayout::BuildSeasons(const engine::Json& layout, engine::Transform* root, Parts& parts) {
  const engine::Json& seasons = engine::json::Get(layout, "seasons");
  if (!seasons.is_object()) return;
  auto* object = engine::GameObject::Create("QuillbitSeasonManager", root);
  auto* manager = object->AddComponent<QuillbitSeasonManager>();
  std::map<std::string, engine::GameObject*> byName;
  const std::pair<const char*, std::vector<engine::GameObject*>*> lists[] = {
      {"Go_Spring_QuestTargets", &manager->Go_Spring_QuestTargets}, {"Go_Winter_QuestTargets", &manager->Go_Winter_QuestTargets},
      {"Go_Summer_QuestTargets", &manager->Go_Summer_QuestTargets}, {"Go_Springs", &manager->Go_Springs},
      {"Go_Winters", &manager->Go_Winters},                         {"Go_Summers", &manager->Go_Summers}};
  for (const auto& [key, list] : lists) {
    const engine::Json& entries = engine::json::Get(seasons, key);
    if (!entries.is_array()) continue;
    for (const engine::Json& entry : entries) {
      const std::string name = engine::json::GetString(entry, "name");
      auto* decoration = Decoration(name, object->transform(), NodePosition(layout, engine::json::Get(entry, "node")),
                                    "season_" + name);
      list->push_back(decoration);
      // A name used twice keeps its last decoration: one listed under both Go_Springs and
      // Go_Summers ends up as the Go_Summers one, since that key is read later, and variants
      // attach to that.
      byName[name] = decoration;
    }
  }
  const engine::Json& variants = engine::json::Get(layout, "summerVariants");
  if (variants.is_array())
    for (const engine::Json& entry : variants) {
      const auto found = byName.find(engine::json::GetString(entry, "name"));
      const engine::Json& objects = engine::json::Get(entry, "objects");
      if (found == byName.end() || !objects.is_array()) continue;
      auto* activer = found->second->AddComponent<QuillbitSeasonObjectActiver>();
      activer->type = QuillbitSeasonObjectType::Summer;
      for (const engine::Json& name : objects) {
        const std::string text = name.is_string() ? name.get<std::string>() : "";
        auto* variant = Decoration(text, found->second->transform(), {0, kDecorationSize, 0}, "season_" + text);
        // Each variant shows only when the draw picks it.
        variant->SetActive(false);
        activer->Go_Objs.push_back(variant);
      }
    }
  parts.seasons = manager;
}

// A quest piece is revealed in one of two ways: by a named animator that several pieces may share,
// or by a QuestFurnitureAnimator that runs the piece's own parts. Each entry sets just one of
// `animator` and `questAnim` on its action.
void HouseLayout::BuildQuestFurniture(const engine::Json& layout, engine::Transform* root, Parts& parts) {
  auto* holder = engine::GameObject::Create("QuestFurnitures", root);
  const engine::Json& forced = engine::json::Get(layout, "forcedOpen");
  if (forced.is_array())
    for (const engine::Json& entry : forced) {
      auto* object = Decoration(engine::json::GetString(entry, "name"), holder->transform(),
                                NodePosition(layout, engine::json::Get(entry, "node")), "furniture_open");
      NewAnimator(object);
      object->AddComponent<ForcedOpenFurniture>();
    }
  const engine::Json& entries = engine::json::Get(layout, "questFurniture");
  if (!entries.is_array()) return;
  std::map<std::string, engine::Animator*> shared;
  for (const engine::Json& entry : entries) {
    QuestOpenAction action;
    action.QuestNumber = engine::json::GetInt(entry, "questNumber");
    if (action.QuestNumber < 1) continue;
    action.animName = engine::json::GetString(entry, "animName", "done");
    action.IsContinutyQuest = engine::json::GetBool(entry, "IsContinutyQuest");
    action.IsSound = engine::json::GetBool(entry, "IsSound", true);
    const std::string name = engine::json::GetString(entry, "name");
    auto* object = Decoration(name, holder->transform(), NodePosition(layout, engine::json::Get(entry, "node")), "quest_" + name);
    auto* pivot = engine::GameObject::Create("Tf_Pivot", object->transform());
    pivot->transform()->SetLocalPosition({0, kDecorationSize * 1.5f, 0});
    action.Tf_Pivot = pivot->transform();
    const std::string animator = engine::json::GetString(entry, "animator");
    if (!animator.empty()) {
      // The lookup adds a null entry the first time a name is seen, and the reference writes the
      // new machine back into the map. A second entry with the same name therefore gets the same
      // machine. It stands under the holder, not under one of the pieces that share it.
      engine::Animator*& machine = shared[animator];
      if (!machine) machine = NewRevealAnimator(engine::GameObject::Create(animator, holder->transform()));
      action.animator = machine;
    } else {
      action.questAnim = object->AddComponent<QuestFurnitureAnimator>();
      const engine::Json& delays = engine::json::Get(entry, "parts");
      // This count hides the `parts` parameter until the branch ends; the push_back after it
      // reaches the parameter again.
      const int parts = delays.is_array() ? static_cast<int>(delays.size()) : 0;
      for (int count = 0; count < parts; ++count) {
        auto* part = engine::GameObject::Create("Part" + std::to_string(count), object->transform());
        // The last part's "after" ends the reveal.
        engine::Animator* machine = count + 1 == parts ? NewRevealAnimator(part) : NewAnimator(part);
        action.questAnim->animators.push_back({machine, static_cast<float>(engine::json::ToDouble(delays[static_cast<std::size_t>(count)]))});
      }
    }
    parts.questFurniture.push_back(action);
  }
}
