/*
 * Build works out the slot count, hands it to the spawner, then walks the spawner's destinations
 * and calls BuildSlot for each, so the slots all come from the same description. BuildSlot creates
 * the child objects and stores pointers to their parts in the Tycoon_Receiver. Bubble and mover
 * classes are resolved by name in stages: PlateChapterParts first, then the tables in this
 * namespace, then the registered TycoonSceneClasses, with the base class as the last resort. The
 * scene must already hold its root and receiverSpawner, which are used without a null test.
 */
#include "tycoon/TycoonCustomerSlotBuilder.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "pets/PetSkinManager.h"
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/TycoonStationParts.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/ReceiverQuestMover_GardenParty.h"
#include "tycoon/chapters/ReceiverQuestionUI_GardenParty.h"
#include "tycoon/chapters/ReceiverQuestMover_Repair.h"
#include "tycoon/chapters/ReceiverQuestionUI_Repair.h"
#include "tycoon/chapters/PlateChapterParts.h"

namespace {

using engine::OrderedJson;
using namespace tycoon_scene;

constexpr int kMinSlots = 2;
// Replaces any count below kMinSlots, so a count of 1 gives 3 slots, not 2.
constexpr int kDefaultSlots = 3;
constexpr int kMinMovers = 3;

// The chapters' bubble and mover classes by the names a description gives them; the chapters add
// theirs as they come.
using BubbleMaker = std::function<ReceiverQuestionUI*(engine::GameObject*)>;
using MoverMaker = std::function<ReceiverQuestionMover*(engine::GameObject*)>;

// The table is a function-local static, built on the first call and kept until the program ends,
// so pointers to its makers stay valid.
const std::map<std::string, BubbleMaker, std::less<>>& BubbleClasses() {
  static const std::map<std::string, BubbleMaker, std::less<>> classes = {
      {"ReceiverQuestionUI", [](engine::GameObject* o) { return o->AddComponent<ReceiverQuestionUI>(); }},
      {"ReceiverQuestionUI_GardenParty",
       [](engine::GameObject* o) -> ReceiverQuestionUI* { return ReceiverQuestionUI_GardenParty::Add(o); }},
      {"ReceiverQuestionUI_Repair",
       [](engine::GameObject* o) -> ReceiverQuestionUI* { return o->AddComponent<ReceiverQuestionUI_Repair>(); }},
  };
  return classes;
}

const std::map<std::string, MoverMaker, std::less<>>& MoverClasses() {
  static const std::map<std::string, MoverMaker, std::less<>> classes = {
      {"ReceiverQuestionMover", [](engine::GameObject* o) { return o->AddComponent<ReceiverQuestionMover>(); }},
      {"ReceiverQuestMover_GardenParty",
       [](engine::GameObject* o) -> ReceiverQuestionMover* { return ReceiverQuestMover_GardenParty::Add(o); }},
      {"ReceiverQuestMover_Repair",
       [](engine::GameObject* o) -> ReceiverQuestionMover* { return o->AddComponent<ReceiverQuestMover_Repair>(); }},
  };
  return classes;
}

// Returns the maker for name, looking in classes first, so its entries win over registered ones of
// the same name. The fallback must be a key of classes, because the result of its lookup is
// dereferenced without a test.
template <typename Maker>
const Maker& ClassNamed(const std::map<std::string, Maker, std::less<>>& classes, const std::string& name,
                        const char* fallback, const std::string& path) {
  const auto found = classes.find(name);
  if (found != classes.end()) return found->second;
  // A chapter's class registered with the scene's classes.
  using Base = std::remove_pointer_t<std::invoke_result_t<Maker, engine::GameObject*>>;
  // Base comes from the maker's return type: a BubbleMaker reads the table for ReceiverQuestionUI,
  // a MoverMaker the one for ReceiverQuestionMover.
  const auto& registered = TycoonSceneClasses<Base>::Table();
  if (const auto chapter = registered.find(name); chapter != registered.end()) return chapter->second;
  engine::Log::Warning(path + ": \"customerSlots\" names no class '" + name + "'; the base " + fallback + " is used");
  return classes.find(fallback)->second;
}

engine::SkeletonAnimation* Skeleton(const std::string& name, engine::Transform* parent, const char* model) {
  auto* skeleton = engine::GameObject::Create(name, parent)->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(model);
  return skeleton;
}

engine::ui::ProgressBar* Bar(const std::string& name, engine::Transform* parent, const char* sprite) {
  return engine::GameObject::Create(name, parent)->AddComponent<engine::ui::ProgressBar>(engine::Vec2{120, 14}, sprite);
}

// Fills slot.PgBar_Wait in place. The three bars get the same size and no offset of their own, so
// they share one place under the bar's root. OverwhelmingEffect is assigned only when asked for,
// so code that uses it must allow for its absence.
void BuildWaitBar(Tycoon_Receiver& slot, engine::Transform* root, bool overwhelming) {
  auto* barRoot = engine::GameObject::Create("PgBar_Wait", root);
  barRoot->transform()->SetLocalPosition({0, 165, -10});
  PgBarWaitPet& bar = slot.PgBar_Wait;
  bar.PgBar_100 = Bar("PgBar_100", barRoot->transform(), "wait_bar_full");
  bar.PgBar_50 = Bar("PgBar_50", barRoot->transform(), "wait_bar_half");
  bar.PgBar_25 = Bar("PgBar_25", barRoot->transform(), "wait_bar_low");
  bar.Sk_Effect = Skeleton("Sk_Effect", barRoot->transform(), "TycoonWaitBarEffect");
  auto* likeParent = engine::GameObject::Create("LikeIconParent", barRoot->transform());
  likeParent->transform()->SetLocalPosition({-75, 0, -1});
  bar.LikeIconParent = likeParent->transform();
  auto* icon = engine::GameObject::Create("likeIcon", likeParent->transform());
  bar.likeIcon = icon->AddComponent<engine::Animator>();
  bar.likeIcon->Initialize("TycoonLikeIcon");
  bar.Ps_LikeIcon = icon->AddComponent<engine::ui::PackedSprite>("like_icon", engine::Vec2{48, 48});
  bar.Ps_LikeIcon->AddAnimation(engine::ui::SpriteAnimation{"like", {"like_icon", "like_icon_bonus"}});
  if (overwhelming)
    bar.OverwhelmingEffect =
        engine::GameObject::Create("OverwhelmingEffect", barRoot->transform())->AddComponent<engine::ParticleSystem>();
}

// Builds one slot under object, which the caller has already placed. The path serves only for the
// warning about unknown class names.
void BuildSlot(engine::GameObject* object, const OrderedJson& value, const std::string& path) {
  auto* slot = object->AddComponent<Tycoon_Receiver>();
  engine::Transform* root = object->transform();

  auto* questions = engine::GameObject::Create("Tf_QuestionParent", root);
  slot->Tf_QuestionParent = questions->transform();
  // The cooking and dessert chapters' bubbles draw the pictures the slots' description lays out.
  const std::string bubbleName = ReadString(value, "bubble", "ReceiverQuestionUI");
  // Looked up at most once per slot, and only if PlateChapterParts makes no bubble; an unknown
  // name then warns once for the three bubbles instead of three times.
  const BubbleMaker* bubble = nullptr;
  for (int i = 0; i < TycoonCustomerSlotBuilder::Bubbles; ++i) {
    auto* bubbleObject = engine::GameObject::Create("QuestionUI" + std::to_string(i), questions->transform());
    // The drawing's look objects first, so the chapter's class finds them when it wakes.
    Looks(bubbleObject->transform(), Member(value, "view"));
    ReceiverQuestionUI* ui = PlateChapterParts::AddBubble(bubbleObject, bubbleName, value);
    if (!ui) {
      if (!bubble) bubble = &ClassNamed(BubbleClasses(), bubbleName, "ReceiverQuestionUI", path);
      ui = (*bubble)(bubbleObject);
    }
    ui->Sk_Done = Skeleton("Sk_Done", bubbleObject->transform(), "TycoonBubbleDone");
    slot->QuestionUI.push_back(ui);
  }
  const std::string moverName = ReadString(value, "mover", "ReceiverQuestionMover");
  const MoverMaker* mover = nullptr;
  // The number is cut to a whole one and raised to at least 3: 4.7 gives 4, 2 gives 3.
  const int movers = std::max(kMinMovers, static_cast<int>(ReadFloat(value, "movers", kMinMovers)));
  for (int i = 0; i < movers; ++i) {
    auto* moverObject = engine::GameObject::Create("QuestionMoveUI" + std::to_string(i), root);
    // The same order as for the bubbles: the looks exist before the mover class is added.
    Looks(moverObject->transform(), Member(value, "view"));
    ReceiverQuestionMover* made = PlateChapterParts::AddMover(moverObject, moverName, value);
    if (!made) {
      if (!mover) mover = &ClassNamed(MoverClasses(), moverName, "ReceiverQuestionMover", path);
      made = (*mover)(moverObject);
    }
    slot->QuestionMoveUI.push_back(made);
  }

  // A description that is a bare count has no members to query, so is_object is tested before each
  // value call.
  BuildWaitBar(*slot, root, value.is_object() && value.value("overwhelmingEffect", false));

  slot->Tf_AnimParent = engine::GameObject::Create("Tf_AnimParent", root)->transform();
  slot->Sk_Butterfly = Skeleton("Sk_Butterfly", root, "TycoonButterfly");
  slot->Sk_Butterfly->gameObject()->SetActive(false);
  auto* effectStart = engine::GameObject::Create("EffectStart", root);
  effectStart->transform()->SetLocalPosition({0, 120, 0});
  slot->EffectStart = effectStart->transform();
  // Tf_Pack and Ps_QuestBack are assigned only when the description asks for them.
  if (value.is_object() && value.value("bag", false))
    slot->Tf_Pack = Sprite("Tf_Pack", root, OrderedJson::object(), "take_out_bag", {40, 40})->transform();
  if (value.is_object() && value.value("questBack", false)) {
    // Hangs under the question parent, so it moves and hides together with the bubbles.
    slot->Ps_QuestBack = Sprite("Ps_QuestBack", questions->transform(), OrderedJson::object(), "quest_back", {140, 300});
    slot->Ps_QuestBack->AddAnimation(engine::ui::SpriteAnimation{"back", {"quest_back", "quest_back_bonus"}});
  }
}

}  // namespace

void TycoonCustomerSlotBuilder::Build(const OrderedJson& value, TycoonSceneParts& scene) {
  // A bare count is read directly. Only an integer is accepted: 4 gives 4 slots, while 4.5 or the
  // text "4" becomes 0 and falls to the default below.
  const OrderedJson& countValue = value.is_object() ? Member(value, "count") : value;
  int count = countValue.is_number_integer() ? countValue.get<int>() : 0;
  if (count < kMinSlots) {
    engine::Log::Warning(scene.path + ": \"customerSlots\" must be a number of at least 2; 3 are made");
    count = kDefaultSlots;
  }
  // The chapter scenes have no pet factory; the customers' accessories need the accessory service.
  if (!PetSkinManager::Instance()) engine::Resources::Instantiate(PetSkinManager::TemplatePath);

  TycoonGameReceiverSpawner& spawner = *scene.receiverSpawner;
  // The count goes only to the spawner; the loop below follows destinationPos, so the places have
  // to be set before it runs.
  spawner.SetSlots(count);
  // Cleared so that the entries pushed below run in the order of destinationPos, with none left
  // from before.
  spawner.Receivers.clear();
  auto* slots = engine::GameObject::Create("Receivers", scene.root->transform());
  for (const TycoonGamePetDestination& place : spawner.destinationPos) {
    // Name and x position come from the place itself, so a place with index 0 yields Receiver0.
    auto* object = engine::GameObject::Create("Receiver" + std::to_string(place.index), slots->transform());
    object->transform()->SetLocalPosition({place.x_pos, 0, 0});
    BuildSlot(object, value, scene.path);
    spawner.Receivers.push_back(object->GetComponent<Tycoon_Receiver>());
  }
}
