#include "story/MasterNote.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "house/CameraManager.h"
#include "story/MasterNote_Story.h"
#include "story/QuestLoadUIManager.h"

namespace {

engine::Ref<MasterNote> instance;

engine::GameObject* BuildMasterNote() {
  auto* root = engine::GameObject::Create("MasterNote");
  auto* note = root->AddComponent<MasterNote>();
  note->Go_Pages = engine::GameObject::Create("Go_Pages", root->transform());
  MasterNote_Story::Build(note->Go_Pages->transform());
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/MasterNote", BuildMasterNote);

}  // namespace

MasterNote* MasterNote::MySingleton() { return engine::CachedInstance(instance); }

const engine::HandlerTable& MasterNote::Handlers() const {
  static const auto table = engine::MakeHandlers<MasterNote>({{"Exit", &MasterNote::Exit}});
  return table;
}

void MasterNote::Initialize(bool isOpenAnimation, bool isAutoAppearToStoryCard, bool /*isEnterDecoMode*/) {
  IsOpen = true;
  AddBackKey("Exit");
  OpenPopup(isOpenAnimation, true, nullptr);
  // The story page opens with the note book; its cards come now or when the caller asks.
  if (MasterNote_Story* story = GetComponentInChildren<MasterNote_Story>(true)) {
    if (!story->PopupHideCallback) {
      engine::Ref<MasterNote> self(this);
      story->PopupHideCallback = [self](bool state) { if (self) self->Hide(state); };
    }
    if (isAutoAppearToStoryCard) story->AppearQuest(nullptr);
  }
  // The note book's own tutorial, once the player has pets to adopt and care for.
  if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) runner->ShowMasterNoteTutorial();
}

void MasterNote::Hide(bool state) {
  if (Go_Pages) Go_Pages->SetActive(!state);
  if (state)
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
}

void MasterNote::Exit() { ClickAndDie(); }

void MasterNote::DieListener() {
  RemoveBackKey();
  IsOpen = false;
  Hide(true);
}
