#include "house/FriendLobbyManager.h"

#include "backend/BackendManager.h"
#include "backend/BackendUserInformation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "house/TopInfoBar.h"
#include "pets/QuillbitGenerator.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/Utilities.h"

engine::Ref<FriendLobbyManager> FriendLobbyManager::cache_;

FriendLobbyManager* FriendLobbyManager::Instance() { return engine::CachedInstance(cache_); }

const engine::HandlerTable& FriendLobbyManager::Handlers() const {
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
  if (Block) {
    Block->SetColor({0, 0, 0, 1});
    Block->gameObject()->SetActive(true);
  }
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  if (info.clearedQuest.empty()) return Exit(true);
  const PublicUserRow row = PublicUserRow::Read(info);
  ClearedQuestList = row.quests;
  PetList = row.pets;
  EquipedFurnitureSkins = row.skins;
  if (ClearedQuestList.empty()) return Exit(true);
  if (Text_Name) Text_Name->SetText(engine::Format("{0}'s House", row.nickname));
  // The fading curtain comes with the visit scene; until then the house shows at once.
  if (Block) Block->gameObject()->SetActive(false);
}

bool FriendLobbyManager::IsClearQuest(int number) const {
  for (int quest : ClearedQuestList)
    if (quest == number - 1) return true;
  return false;
}

void FriendLobbyManager::LoadVisit(const BackendUserInformation& info) {
  ResolutionController* controller = ResolutionController::Instance();
  if (!controller) return;
  controller->LoadScene(SceneIndex, [info] {
    if (FriendLobbyManager* manager = Instance()) manager->Initialize(info);
  });
}

void FriendLobbyManager::VisitRandomUser() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  backend->GetRandomUserInformation(1, [](std::vector<BackendUserInformation> users) {
    if (!users.empty()) LoadVisit(users.front());
  });
}

void FriendLobbyManager::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Exit(false);
}

void FriendLobbyManager::Exit(bool /*exception*/) {
  ResolutionController* controller = ResolutionController::Instance();
  if (!controller) return;
  // The curtain stays black over the change: it moves to the persistent root until the house is in.
  engine::Ref<engine::GameObject> block(Block ? Block->gameObject() : nullptr);
  if (block) {
    block->SetActive(true);
    block->transform()->SetParent(controller->transform());
  }
  controller->LoadScene(3, [block] {
    if (block) engine::Destroy(block.get());
  });
}

void FriendLobbyManager::BuildScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 0, -1000});
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(ResolutionController::ReferenceResolution.y / 2);
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();

  auto* root = engine::GameObject::Create("FriendLobbyManager");
  auto* manager = root->AddComponent<FriendLobbyManager>();
  engine::Transform* tf = root->transform();
  manager->Text_Name = PopupTemplates::Text(tf, "Text_Name", {0, 320, -10}, 36);
  PopupTemplates::Button(tf, "Btn_VisitRandomUser", {520, -300, -10}, manager, "VisitRandomUser");
  PopupTemplates::Button(tf, "Btn_Exit", {-520, 300, -10}, manager, "Exit");
  PopupTemplates::Button(tf, "Btn_OpenFriendList", {520, 300, -10}, manager, "OpenFriendList");
  auto* block = engine::GameObject::Create("Block", tf);
  block->transform()->SetLocalPosition({0, 0, -20});
  manager->Block = block->AddComponent<engine::ui::PackedSprite>(
      "fade_black", engine::Vec2{ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2});
  manager->Block->SetColor({0, 0, 0, 1});
}
