/*
 * Turns another player's public profile into a walkable house and handles leaving it. BuildScene
 * sets up scene 12 under a black curtain, LoadVisit hands the profile to the new scene's manager,
 * and Initialize and Build fill the house and then fade the curtain out. ClearedQuestList drives
 * the opened areas and the furniture states, so it has to be stored before either is updated. Both
 * ways out, a further random visit and going home, end in a scene load, which is why their
 * callbacks hold weak references or copies and look the managers up again.
 */
#include "house/FriendLobbyManager.h"

#include "backend/BackendManager.h"
#include "backend/BackendUserInformation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "house/CameraManager.h"
#include "house/FriendLobbyManagerGenerator.h"
#include "house/HouseLayout.h"
#include "house/MapBlockManager.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "pets/PetInteractionManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/AlphaRamp.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/Utilities.h"
#include "story/QuestCV.h"

engine::Ref<FriendLobbyManager> FriendLobbyManager::cache_;

FriendLobbyManager* FriendLobbyManager::Instance() { return engine::CachedInstance(cache_); }

const engine::HandlerTable& FriendLobbyManager::Handlers() const {
  // Exit is overloaded, so the cast picks the version without arguments, the one a button can
  // call.
  static const auto table = engine::MakeHandlers<FriendLobbyManager>(
      {{"VisitRandomUser", &FriendLobbyManager::VisitRandomUser},
       {"Exit", static_cast<void (FriendLobbyManager::*)()>(&FriendLobbyManager::Exit)},
       {"OpenFriendList", &FriendLobbyManager::OpenFriendList}});
  return table;
}

void FriendLobbyManager::Initialize(const BackendUserInformation& info) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  backend->DebugLog("Visit " + info.nickname + ", last seen " +
                    Utilities::ConvertToLastTime(BackendManager::DateTimeNow(), info.LastUpdateDate));
  // The house is put together behind a fully black curtain. Build fades it out as its last step,
  // and the early exits go home while it is still black.
  if (Block) {
    Block->SetColor({0, 0, 0, 1});
    Block->gameObject()->SetActive(true);
  }
  Build(info);
}

void FriendLobbyManager::Build(const BackendUserInformation& info) {
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  // This tests the raw text; the second test below catches a profile whose entries were all
  // dropped as unknown while reading.
  if (info.clearedQuest.empty()) return Exit(true);
  // Another device wrote these texts: only entries the game knows are kept (PublicUserRow).
  const PublicUserRow row = PublicUserRow::Read(info);
  ClearedQuestList = row.quests;
  PetList = row.pets;
  EquipedFurnitureSkins = row.skins;
  if (ClearedQuestList.empty()) return Exit(true);
  // Comes after the quest list is stored, since IsClearQuest reads it, and before the pets are
  // created, since their start positions are taken from the walk grid.
  GridUpdate();
  ShowQuestFurniture();
  if (CameraManager* camera = CameraManager::Instance()) {
    const QuestGridNode node = QuestCV::ChapterOfCameraNode(0, false);
    camera->MoveToNode(node.x, node.y);
  }
  for (const FurnitureSkinData& skin : EquipedFurnitureSkins)
    for (const Furniture& furniture : furnitures)
      if (furniture.skin && furniture.skin->type == skin.type) {
        // The skin goes on the first furniture entry with a spot of that type, and the search
        // stops there.
        furniture.skin->SetSkin(skin.index);
        break;
      }
  if (QuillbitGenerator* generator = QuillbitGenerator::Instance()) {
    for (const PetData& pet : PetList) {
      // Without a grid the pet starts at the zero position instead of a random walkable one.
      Grid* grid = Grid::Instance();
      generator->CreatePetAIFriendMode(pet.index, grid ? grid->GetMoveValidVector() : engine::Vec3{}, pet.hat,
                                       pet.necklace, pet.glasses);
    }
    // The house camera draws the pets.
    for (PetAI* walking : engine::FindObjectsOfType<PetAI>()) engine::Layers::SetLayerByName(walking->gameObject(), "PetUI");
  }
  if (PetInteractionManager* interactions = PetInteractionManager::Instance()) interactions->Initialize(true);
  if (Text_Name) Text_Name->SetText(engine::Format("{0}'s House", row.nickname));
  StartCoroutine(CurtainRoutine(FadeEffectType::Out, {}, {}, FadeSeconds));
}

// Example: entries for quests 3 and 7 share one animator and both are cleared. The walk meets 7
// first and fires its trigger, then skips 3, so the later state stays. Only the last triggered
// animator is remembered, so this works for sharing entries with no other triggered animator
// between them.
void FriendLobbyManager::ShowQuestFurniture() {
  // From the last entry back: pieces sharing one animator show the state of the highest entry.
  engine::Animator* lastTriggered = nullptr;
  for (auto it = furnitures.rbegin(); it != furnitures.rend(); ++it) {
    const Furniture& furniture = *it;
    if (IsClearQuest(furniture.QuestNumber)) {
      if (furniture.animator) {
        if (furniture.animator != lastTriggered) {
          furniture.animator->SetTrigger(furniture.animName);
          lastTriggered = furniture.animator;
        }
      } else if (furniture.questAnim) {
        // The flag stands for the state before the quest: false here for a cleared quest, true
        // below for an open one.
        furniture.questAnim->Set(false);
      }
    } else if (!furniture.IsContinutyQuest) {
      // An open quest marked IsContinutyQuest never gets here: it sends no "before", so an earlier
      // cleared entry on the same animator decides the look alone.
      if (furniture.animator)
        furniture.animator->SetTrigger("before");
      else if (furniture.questAnim)
        furniture.questAnim->Set(true);
    }
  }
}

bool FriendLobbyManager::IsClearQuest(int number) const {
  // Quest numbers count from 1 while the stored list counts from 0: number 5 is cleared when the
  // list holds 4.
  for (int quest : ClearedQuestList)
    if (quest == number - 1) return true;
  return false;
}

void FriendLobbyManager::GridUpdate() {
  // The blocks are judged by the same cleared test as the furniture, so areas and furniture agree.
  MapBlockManager::RemoveOpenedBlocks(MapBlocks, [this](int number) { return IsClearQuest(number); });
}

// With a speed of 0.5, In takes 0.5 s of fade and 0.2 s of hold, then runs both callbacks. Out
// runs the black callback at once, then fades for 0.5 s, holds 0.2 s and ends. Both takes 0.5 +
// 0.2 s, runs the black callback, then needs 0.2 + 0.5 + 0.2 s more, 1.6 s in all.
engine::Routine FriendLobbyManager::CurtainRoutine(FadeEffectType type, std::function<void()> black_callback,
                                                   std::function<void()> end_callback, float speed) {
  // The sprite can be destroyed while the routine waits, so it is held by a weak reference and
  // tested before each use.
  engine::Ref<engine::ui::PackedSprite> block(Block);
  if (block) block->gameObject()->SetActive(true);
  // Capturing by reference is sound here because the reference and the speed live in the
  // coroutine's own frame, which lasts across the waits.
  const auto fade = [&](bool toBlack) {
    return AlphaRamp([&block](float alpha) { if (block) block->SetColor({0, 0, 0, alpha}); }, speed, toBlack);
  };
  if (type != FadeEffectType::Out) {
    co_await fade(true);
    co_await engine::Seconds(CurtainHoldSeconds);
  }
  if (black_callback) black_callback();
  if (type == FadeEffectType::In) {
    if (end_callback) end_callback();
    // In leaves the curtain active and black, so it still covers the screen while the caller
    // changes the scene.
    co_return;
  }
  if (type == FadeEffectType::Both) co_await engine::Seconds(CurtainHoldSeconds);
  co_await fade(false);
  co_await engine::Seconds(CurtainHoldSeconds);
  if (block) block->gameObject()->SetActive(false);
  if (end_callback) end_callback();
}

void FriendLobbyManager::LoadVisit(const BackendUserInformation& info) {
  ResolutionController* controller = ResolutionController::Instance();
  if (!controller) return;
  // The profile is copied into the callback, as the caller's object may be gone when loading ends.
  // The manager is looked up only then, so that it is the one of the loaded scene.
  controller->LoadScene(SceneIndex, [info] {
    if (FriendLobbyManager* manager = Instance()) manager->Initialize(info);
  });
}

void FriendLobbyManager::VisitRandomUser() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  // The reply may arrive after this manager is gone; the weak reference then turns it into a
  // no-op.
  engine::Ref<FriendLobbyManager> self(this);
  backend->GetRandomUserInformation(1, [self](std::vector<BackendUserInformation> users) {
    if (users.empty() || !self) return;
    // Copied out because the list ends with this callback, while the curtain needs the profile
    // later.
    const BackendUserInformation first = users.front();
    self->StartCoroutine(self->CurtainRoutine(FadeEffectType::In, {}, [first] { LoadVisit(first); }, FadeSeconds));
  });
}

void FriendLobbyManager::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Exit(false);
}

// With `exception` set there is no fade and the load starts at once. Otherwise the curtain first
// fades to black and the load is its end callback.
void FriendLobbyManager::Exit(bool exception) {
  ResolutionController* controller = ResolutionController::Instance();
  if (!controller) return;
  // The curtain stays over the change: it moves to the persistent root until the house is in.
  engine::Ref<engine::GameObject> block(Block ? Block->gameObject() : nullptr);
  if (block) block->transform()->SetParent(controller->transform());
  // Captures the curtain but not this manager, and fetches the controller anew, so it can run
  // after the visited scene has been torn down.
  const auto home = [block] {
    if (ResolutionController* loader = ResolutionController::Instance())
      loader->LoadScene(3, [block] {
        // On the persistent root the curtain would outlive the scene change, so it has to be
        // destroyed by hand once the house is loaded.
        if (block) engine::Destroy(block.get());
      });
  };
  if (exception) return home();
  // The curtain now hangs under the persistent root, which runs its fade.
  controller->StartCoroutine(CurtainRoutine(FadeEffectType::In, {}, home, FadeSeconds));
}

void FriendLobbyManager::BuildScene() {
  CameraManager* camera = QuillbitGameManager::BuildCameraRig();
  camera->IsWatcherMode = true;
  // A layout that can't be loaded becomes an empty object, so the building calls below still get
  // valid input.
  const engine::Json layout = HouseLayout::Load().value_or(engine::Json::object());
  HouseLayout::BuildFloor(layout, QuillbitGameManager::HouseOrigin);
  HouseLayout::Parts parts = HouseLayout::BuildHouse(layout, QuillbitGameManager::HouseOrigin, nullptr);
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  engine::GameObject::Create("PetInteractionManager")->AddComponent<PetInteractionManager>();

  auto* root = engine::GameObject::Create("FriendLobbyManager");
  auto* manager = root->AddComponent<FriendLobbyManager>();
  manager->MapBlocks = parts.mapBlocks;
  // The list is filled once here, as the editor tool fills it; the tool keeps no reference after.
  auto* generator = root->AddComponent<FriendLobbyManagerGenerator>();
  generator->skinManager = &parts.skinList;
  generator->questManager = &parts.questFurniture;
  generator->manager = manager;
  generator->Generate();
  // `parts` is local to this function, so these pointers would dangle after it returns.
  generator->skinManager = nullptr;
  generator->questManager = nullptr;
  engine::Transform* tf = root->transform();
  manager->Text_Name = PopupTemplates::Text(tf, "Text_Name", {0, 320, -10}, 36);
  PopupTemplates::Button(tf, "Btn_VisitRandomUser", {520, -300, -10}, manager, "VisitRandomUser");
  PopupTemplates::Button(tf, "Btn_Exit", {-520, 300, -10}, manager, "Exit");
  PopupTemplates::Button(tf, "Btn_OpenFriendList", {520, 300, -10}, manager, "OpenFriendList");
  auto* block = engine::GameObject::Create("Block", tf);
  block->transform()->SetLocalPosition({0, 0, -20});
  manager->Block = block->AddComponent<engine::ui::PackedSprite>(
      "fade_black", engine::Vec2{ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2});
  // Starts black so that the unfinished house stays hidden until Build fades the curtain out.
  manager->Block->SetColor({0, 0, 0, 1});
}
