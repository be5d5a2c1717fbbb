#include "story/MasterNote_Story.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "story/QuestCV.h"
#include "story/QuestDataLoader.h"
#include "story/QuestUIItemContainer.h"

namespace {
engine::Ref<MasterNote_Story> instance;
}

MasterNote_Story* MasterNote_Story::Instance() { return engine::CachedInstance(instance); }

MasterNote_Story* MasterNote_Story::Build(engine::Transform* parent) {
  auto* object = engine::GameObject::Create("MasterNote_Story", parent);
  auto* page = object->AddComponent<MasterNote_Story>();
  for (int slot = 0; slot < CardSlotCount; ++slot) {
    auto* card = engine::Resources::Instantiate<QuestUIItemContainer>(QuestUIItemContainer::TemplatePath, object->transform());
    if (!card) break;
    card->transform()->SetLocalPosition({0, 0, -10});
    card->gameObject()->SetActive(false);
    page->containers.push_back(card);
  }
  return page;
}

bool MasterNote_Story::IsStartedQuest() const {
  return std::any_of(shown_.begin(), shown_.end(), [](const QuestUIItemContainer* card) {
    return card && card->IsShowQuestEffectWait;
  });
}

QuestUIItemContainer* MasterNote_Story::GetContainer(int questIndex) const {
  for (QuestUIItemContainer* card : containers)
    if (card && card->IsUse && card->QuestIndex == questIndex) return card;
  return nullptr;
}

void MasterNote_Story::AddContainer(int questIndex) {
  const auto row = QuestDataLoader::LoadData(questIndex);
  if (!row) return;
  const auto free = std::find_if(containers.begin(), containers.end(),
                                 [](const QuestUIItemContainer* card) { return card && !card->IsUse; });
  if (free == containers.end()) return;
  QuestUIItemContainer* card = *free;
  card->gameObject()->SetActive(true);
  card->SetInformation(questIndex, *row, PopupHideCallback);
  shown_.push_back(card);
}

void MasterNote_Story::AppearQuest(std::function<void()> callback) {
  if (IsCardRenewing) {
    if (callback) callback();
    return;
  }
  IsCardRenewing = true;
  shown_.clear();
  for (QuestUIItemContainer* card : containers)
    if (card) card->ForceDisappear();
  UserManager::SetDoingQuestIndexes();
  if (UserManager::GetJustBeforeClearQuestIndex() >= 0) UserManager::UseJustBeforeClearQuestIndex();
  if (const User* user = UserManager::user.get()) {
    if (static_cast<int>(user->ClearedQuestList.size()) < QuestCV::QuestFullCount) {
      std::vector<int> doing = user->DoingQuestIndexes;
      std::sort(doing.begin(), doing.end());
      for (int index : doing) AddContainer(index);
    } else if (!containers.empty() && containers.front()) {
      containers.front()->gameObject()->SetActive(true);
      containers.front()->SetInformationEndMission();
      shown_.push_back(containers.front());
    }
  }
  const float n = static_cast<float>(shown_.size());
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    QuestUIItemContainer* card = shown_[i];
    card->CheckTimerQuest();
    const engine::Vec3 at = card->transform()->localPosition();
    card->transform()->SetLocalPosition(
        {Center_Card_Interval * static_cast<float>(i) - Center_Card_Interval * (n - 1) * 0.5f, at.y, at.z});
  }
  IsCardRenewing = false;
  if (callback) callback();
}
