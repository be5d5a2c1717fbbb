/*
 * Plays the story page's turn. AppearQuest makes cards for the quests in progress and the one just
 * cleared, DeletedCardCheck sends the cleared card off, GiftRoutine fills the bar and pays a gift
 * when it is full, and NewCardCheck adds the next quests and slides the row into place.
 * IsCardRenewing is set at the start and cleared in EndTurn, so a new path through the turn has to
 * end there with the callback. The bar starts from a count kept in CheckedPrefs, apart from the
 * user's own, so it can move from what was last shown to what is now stored.
 */
#include "story/MasterNote_Story.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/Effect_OpenGiftBox.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "story/MasterNote.h"
#include "story/QuestCV.h"
#include "story/QuestDataLoader.h"
#include "story/QuestUIItemContainer.h"

namespace {

engine::Ref<MasterNote_Story> instance;

// GiftRoutine writes this count before the bar moves; SetInitProgress reads it to place the bar.
constexpr const char* kPastCountKey = "PastReceiveRewardDoingCount";

}  // namespace

MasterNote_Story* MasterNote_Story::Instance() { return engine::CachedInstance(instance); }

MasterNote_Story* MasterNote_Story::Build(engine::Transform* parent) {
  auto* object = engine::GameObject::Create("MasterNote_Story", parent);
  auto* page = object->AddComponent<MasterNote_Story>();
  engine::Transform* tf = object->transform();

  auto* bar = engine::GameObject::Create("Tf_QuestBarParent", tf);
  bar->transform()->SetLocalPosition({0, 220, -2});
  page->Tf_QuestBarParent = bar->transform();
  auto* progress = engine::GameObject::Create("PgBar_Quest", bar->transform());
  page->PgBar_Quest = progress->AddComponent<engine::ui::ProgressBar>(engine::Vec2{560, 30});
  page->Text_Progress = PopupTemplates::Text(bar->transform(), "Text_Progress", {0, 0, -1}, 24, {}, true);
  // Both icons stand on the same spot at the bar's right end; SetRightIconForProgress shows one
  // and hides the other.
  auto icon = [&](const char* name, const char* sprite) {
    auto* go = engine::GameObject::Create(name, bar->transform());
    go->transform()->SetLocalPosition({310, 0, -1});
    go->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{70, 70});
    return go;
  };
  page->Go_GiftBox = icon("Go_GiftBox", "icon_story_giftbox");
  page->Go_PetIcon = icon("Go_PetIcon", "icon_story_pet");

  // The slots are made once, hidden, and reused by later turns. The loop stops at the first slot
  // that cannot be made, so containers may hold fewer than CardSlotCount.
  for (int slot = 0; slot < CardSlotCount; ++slot) {
    auto* card = engine::Resources::Instantiate<QuestUIItemContainer>(QuestUIItemContainer::TemplatePath, tf);
    if (!card) break;
    card->transform()->SetLocalPosition({0, 0, -10});
    card->gameObject()->SetActive(false);
    page->containers.push_back(card);
  }
  return page;
}

bool MasterNote_Story::IsStartedQuest() const {
  return std::any_of(currentContainer.begin(), currentContainer.end(), [](const QuestUIItemContainer* card) {
    return card && card->IsShowQuestEffectWait;
  });
}

QuestUIItemContainer* MasterNote_Story::GetContainer(int questIndex) const {
  // IsUse is tested as well as the index, so a slot no longer in use cannot match by an index it
  // may still hold.
  for (QuestUIItemContainer* card : containers)
    if (card && card->IsUse && card->QuestIndex == questIndex) return card;
  return nullptr;
}

engine::Component* MasterNote_Story::TurnHost() {
  if (MasterNote* book = GetComponentInParent<MasterNote>()) return book;
  return this;
}

void MasterNote_Story::Initialize(bool isAutoAppearToStoryCard, std::function<void(bool)> hideCallback) {
  if (!IsInit) {
    IsInit = true;
    PopupHideCallback = std::move(hideCallback);
  }
  // A turn that is running keeps its cards.
  if (!IsCardRenewing)
    for (QuestUIItemContainer* card : containers)
      if (card) card->gameObject()->SetActive(false);
  if (isAutoAppearToStoryCard) AppearQuest(nullptr);
}

// ---- The bar.

void MasterNote_Story::SetProgressInformation(float value) {
  if (PgBar_Quest) PgBar_Quest->SetValue(value);
}

void MasterNote_Story::SetProgressText(int shown, int target) {
  if (Text_Progress) Text_Progress->SetText(engine::Format("{0}/{1}", shown, target));
}

void MasterNote_Story::SetInitProgress() {
  const int target = QuestCV::GetReward_ClearedQuestCount();
  const User* user = UserManager::user.get();
  if (!user) {
    if (Text_Progress) Text_Progress->SetText(engine::Format("0/{0}", target));
    SetProgressInformation(0);
    return;
  }
  // With nothing stored yet, the user's own count is the fallback. A count of 3 against a target
  // of 5 shows "3/5" and sets the bar to 0.6; the casts below keep that from becoming an integer
  // division.
  const int shown = engine::CheckedPrefs::GetInt(kPastCountKey, user->ReceiveRewardDoingCount);
  SetProgressText(shown, target);
  SetProgressInformation(static_cast<float>(shown) / static_cast<float>(target));
}

void MasterNote_Story::SetRightIconForProgress() {
  const User* user = UserManager::user.get();
  const bool received = user && user->ReceiveRewardCount > 0;
  if (Go_GiftBox) Go_GiftBox->SetActive(received);
  if (Go_PetIcon) Go_PetIcon->SetActive(!received);
}

engine::Routine MasterNote_Story::MoveBar(float from, float to) {
  // Moves linearly with frame time: from 0.2 to 0.6, the bar stands at 0.4 after 0.15 s. The loop
  // ends without landing exactly on the goal, so the last call sets it.
  for (float elapsed = 0; elapsed < BarMoveSeconds; elapsed += engine::Time::deltaTime()) {
    SetProgressInformation(from + (to - from) * elapsed / BarMoveSeconds);
    co_await engine::NextFrame();
  }
  SetProgressInformation(to);
}

// ---- Cards.

float MasterNote_Story::CardX(std::size_t i, std::size_t n) {
  // Three cards stand at -240, 0 and 240, two at -120 and 120. n must be at least 1, because n - 1
  // is unsigned; the callers ask only from loops over a row that has cards.
  return Center_Card_Interval * static_cast<float>(i) - Center_Card_Interval * static_cast<float>(n - 1) * 0.5f;
}

// Gives the quest the first slot not in use and appends it to the row. A quest without a data row,
// or one that finds no slot left, is passed over and gets no card.
void MasterNote_Story::AddContainer(int questIndex) {
  const auto row = QuestDataLoader::LoadData(questIndex);
  if (!row) return;
  const auto free = std::find_if(containers.begin(), containers.end(),
                                 [](const QuestUIItemContainer* card) { return card && !card->IsUse; });
  if (free == containers.end()) return;
  QuestUIItemContainer* card = *free;
  card->gameObject()->SetActive(true);
  // It waits to the right, outside the screen.
  const engine::Vec3 at = card->transform()->localPosition();
  // Only x and y change; z stays as Build set it. NewCardCheck later recognises an arriving card
  // by this far-right position.
  card->transform()->SetLocalPosition({static_cast<float>(engine::Screen::width), 0, at.z});
  card->SetInformation(questIndex, *row, PopupHideCallback);
  currentContainer.push_back(card);
}

void MasterNote_Story::AppearQuest(std::function<void()> callback) {
  if (IsCardRenewing) {
    if (callback) callback();
    return;
  }
  // Raised before a card is touched, so that Initialize and a second AppearQuest leave the running
  // turn's cards alone.
  IsCardRenewing = true;
  currentContainer.clear();
  for (QuestUIItemContainer* card : containers)
    if (card) card->ForceDisappear();

  const User* user = UserManager::user.get();
  // A copy, so sorting and inserting below do not reorder the user's own list.
  std::vector<int> quests = user ? user->DoingQuestIndexes : std::vector<int>{};
  std::sort(quests.begin(), quests.end());
  const int justCleared = UserManager::GetJustBeforeClearQuestIndex();
  // The cleared quest takes the leftmost place whatever its number: 12 and 9 in progress with 15
  // just cleared give 15, 9, 12. A negative index means no quest was just cleared.
  if (justCleared >= 0) quests.insert(quests.begin(), justCleared);
  const bool storyGoesOn = !user || static_cast<int>(user->ClearedQuestList.size()) < QuestCV::QuestFullCount;
  if (storyGoesOn) {
    for (int index : quests) AddContainer(index);
  } else {
    // With the whole story cleared, a single end card takes the place of the quest cards, and the
    // turn ends below without a gift or new cards.
    const auto free = std::find_if(containers.begin(), containers.end(),
                                   [](const QuestUIItemContainer* card) { return card && !card->IsUse; });
    if (free != containers.end()) {
      (*free)->gameObject()->SetActive(true);
      (*free)->SetInformationEndMission();
      currentContainer.push_back(*free);
    }
  }

  // Every slot is hidden first, so that only those in currentContainer are visible afterwards.
  for (QuestUIItemContainer* card : containers)
    if (card) card->gameObject()->SetActive(false);
  SetInitProgress();
  SetRightIconForProgress();
  const std::size_t n = currentContainer.size();
  for (std::size_t i = 0; i < n; ++i) {
    QuestUIItemContainer* card = currentContainer[i];
    card->gameObject()->SetActive(true);
    card->CheckTimerQuest();
    const engine::Vec3 at = card->transform()->localPosition();
    // These cards go straight to their places. Only the ones NewCardCheck adds later are still
    // waiting at the right when the slide begins.
    card->transform()->SetLocalPosition({CardX(i, n), at.y, at.z});
  }

  if (storyGoesOn) {
    DeletedCardCheck(std::move(callback));
  } else {
    EndTurn(callback);
  }
}

void MasterNote_Story::EndTurn(const std::function<void()>& callback) {
  // Lowered before the callback runs, so the callback may itself start another turn; otherwise
  // AppearQuest would turn it away.
  IsCardRenewing = false;
  if (callback) callback();
}

void MasterNote_Story::DeletedCardCheck(std::function<void()> callback) {
  const int justCleared = UserManager::GetJustBeforeClearQuestIndex();
  bool left = false;
  for (auto it = currentContainer.begin(); it != currentContainer.end();) {
    if (justCleared >= 0 && (*it)->QuestIndex == justCleared) {
      (*it)->Disappear();
      // The card leaves the row but stays in containers. With it out of currentContainer,
      // NewCardCheck closes the gap and does not move the departing card.
      it = currentContainer.erase(it);
      left = true;
    } else {
      ++it;
    }
  }
  // Called only after the index has been read above, and on both paths, before the gift or the new
  // cards begin.
  UserManager::UseJustBeforeClearQuestIndex();
  if (left)
    TurnHost()->StartCoroutine(GiftRoutine(std::move(callback)));
  else
    NewCardCheck(std::move(callback));
}

void MasterNote_Story::NewCardCheck(std::function<void()> callback) {
  if (User* user = UserManager::user.get()) {
    const std::vector<int> next = user->GetNextQuestIndexes();
    for (int index : next) AddContainer(index);
    UserManager::SetDoingQuestIndexes();
  }
  const std::size_t n = currentContainer.size();
  // An empty row has no last tween to finish the turn, so it is ended here.
  if (n == 0) {
    EndTurn(callback);
    return;
  }
  // Each card slides to its place in the row, 0.15 s after the one before; a card that comes in from
  // the right announces itself as it starts.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  // The last tween finishes after this method has returned, so it checks this reference before it
  // touches the page.
  engine::Ref<MasterNote_Story> self(this);
  for (std::size_t i = 0; i < n; ++i) {
    QuestUIItemContainer* card = currentContainer[i];
    // Cards already in the row get a move too, since their places shift when the number of cards
    // changes. With three cards the delays are 0, 0.15 and 0.3 s, and the last one lands after 0.5
    // s.
    auto& move = engine::Tweens::LocalMoveX(card->transform(), CardX(i, n), CardMoveSeconds)
                     ->SetEase(engine::Ease::OutBack)
                     .SetDelay(CardStagger * static_cast<float>(i))
                     .OnStart([live = engine::Ref<QuestUIItemContainer>(card)] {
                       // Checked when the card's delay is over, not when the tween is made. A card
                       // that only shifts along inside the screen stays silent.
                       if (live && live->transform()->position().x >= static_cast<float>(engine::Screen::width) * 0.5f)
                         FrequencyFunction::OneShotAudio("Sounds/ui_in");
                     });
    move.SetTarget(card);
    // All moves last equally long and the last card starts last, so its arrival means the whole
    // row is in place.
    if (i + 1 == n)
      move.OnComplete([self, done] {
        if (self) self->EndTurn(*done);
      });
  }
}

// ---- The gift.

engine::Routine MasterNote_Story::GiftRoutine(std::function<void()> callback) {
  // The waits below can outlast the page; this reference tells, once the gift's effect has closed,
  // whether the page still exists.
  engine::Ref<MasterNote_Story> self(this);
  User* user = UserManager::user.get();
  if (!user) {
    NewCardCheck(std::move(callback));
    co_return;
  }
  // The number of gifts received so far picks the gift, so it is read before PayGift raises it.
  const int tier = user->ReceiveRewardCount;
  const int target = QuestCV::GetReward_ClearedQuestCount();
  const float from = PgBar_Quest ? PgBar_Quest->value() : 0.0f;
  int counted = user->ReceiveRewardDoingCount;
  int over = 0;
  float end = 1;
  // With a target of 10, a count of 7 moves the bar to 0.7 and pays nothing. A count of 12 fills
  // the bar, shows "10/10" and leaves 2 as the user's new count. An end of 1 is what marks a full
  // bar further down.
  if (counted < target) {
    end = static_cast<float>(counted) / static_cast<float>(target);
  } else {
    // The stars beyond the target count toward the next gift.
    over = counted - target;
    counted = target;
    user->ReceiveRewardDoingCount = over;
  }
  // Holds the leftover, not the full target, when a gift is due. Written before the first wait, so
  // a page drawn later starts from the new count.
  engine::CheckedPrefs::SetInt(kPastCountKey, user->ReceiveRewardDoingCount);

  co_await engine::Seconds(BarPause);
  co_await MoveBar(from, end);
  SetProgressText(counted, target);
  co_await engine::Seconds(BarPause);
  if (end < 1) {
    NewCardCheck(std::move(callback));
    co_return;
  }

  // Taken before the bar is brought forward for the gift box, so it can be put back afterwards.
  const engine::Vec3 barAt = Tf_QuestBarParent ? Tf_QuestBarParent->position() : engine::Vec3{};
  const std::vector<EffectListItem> gift = QuestCV::QuestClearReward(tier);
  // Paid and saved before anything is shown, so a gift whose effect cannot be made is still kept.
  PayGift(gift);

  if (gift.size() == 1 && gift.front().type == RewardType::pet) {
    // For a pet the count field carries the pet's kind, not a quantity.
    const int kind = gift.front().count;
    if (auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath)) {
      const float s = ResolutionController::Scale();
      reveal->transform()->SetLocalPosition({0, 0, RevealLocalZ});
      reveal->transform()->SetLocalScale({s, s, 1});
      // PayGift has already run, so a count of 1, not 0, marks the first pet of this kind.
      reveal->Initialize(PetManager::Count(kind) == 1, kind, nullptr);
      // The turn waits until the reveal is destroyed, looking every 0.2 s. If no reveal could be
      // made, it simply goes on.
      const engine::Ref<Effect_CreatePet> live(reveal);
      while (live) co_await engine::Seconds(EffectPollSeconds);
    }
  } else if (auto* box = engine::Resources::Instantiate<Effect_OpenGiftBox>(Effect_OpenGiftBox::TemplatePath,
                                                                          engine::Vec3{0, 0, GiftBoxZ})) {
    // Lifted before the icon's position is read on the next line, so the box starts from where the
    // icon stands now.
    if (Tf_QuestBarParent) Tf_QuestBarParent->SetPosition({barAt.x, barAt.y, GiftBarZ});
    const engine::Vec3 from3 = Go_GiftBox ? Go_GiftBox->transform()->position() : engine::Vec3{0, 0, GiftBoxZ};
    const engine::Ref<Effect_OpenGiftBox> live(box);
    box->Play(from3, [live, gift] {
      if (!live) return;
      auto* overlay = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath,
                                                                       live->transform());
      if (!overlay) return;
      overlay->transform()->SetPosition({0, 0, GiftRewardZ});
      overlay->Initialize(live->gameObject(), gift, true, [] { UserManager::UpdateCashCurrency(); }, 0.7f, "");
    });
    while (live) co_await engine::Seconds(EffectPollSeconds);
  }
  // With the page gone there is nothing left to draw, and the gift is already paid and saved.
  if (!self) co_return;

  SetInitProgress();
  SetRightIconForProgress();
  if (Tf_QuestBarParent) Tf_QuestBarParent->SetPosition(barAt);
  const int nextTarget = QuestCV::GetReward_ClearedQuestCount();
  // SetInitProgress has just placed the bar at the leftover. It is emptied again so the leftover
  // can be seen filling: 2 over with a next target of 10 moves it from 0 to 0.2.
  SetProgressInformation(0);
  if (over > 0) {
    co_await MoveBar(0, static_cast<float>(over) / static_cast<float>(nextTarget));
    SetProgressText(over, nextTarget);
  } else {
    SetProgressText(0, nextTarget);
  }
  NewCardCheck(std::move(callback));
}

void MasterNote_Story::PayGift(const std::vector<EffectListItem>& gift) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  for (const EffectListItem& line : gift) {
    UserManager::AddItemForRewardType(line.type, line.count, "reward", "storyProgression", false, false);
    // Reward types without a currency name are still given to the user but not reported.
    const std::string_view currency = AnalyticsCatalog::CurrencyName(line.type);
    if (analytics && !currency.empty())
      analytics->GA_ResourceEvent(false, std::string(currency), static_cast<float>(line.count), "reward",
                                  "storyProgression");
  }
  // Raised once per gift, however many lines it has. The save comes last so that it covers both
  // the items and this count.
  if (User* user = UserManager::user.get()) ++user->ReceiveRewardCount;
  UserManager::Save(true);
}
