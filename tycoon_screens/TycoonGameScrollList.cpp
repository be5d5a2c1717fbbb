/*
 * Builds and rebuilds a column of stage entries for one section, kept in items from top to bottom.
 * Initialize, ShowPreviousList and ShowNextList share one order of work: empty the column, settle
 * selectedSectionLevelIndex, let LoadContainer create the entries, then scroll and highlight. The
 * section index must be right before LoadContainer runs, because that method reads it to choose
 * the stages and the links at both ends. Lookups go through the CurrentStageIndex of the entries,
 * so they find only stages of the section on show.
 */
#include "tycoon_screens/TycoonGameScrollList.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollList.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/ResolutionController.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

constexpr float kViewableWidth = 200;
constexpr float kSelectedScale = 1.2f;
// Added delay from one entry to the next when the list builds up after a section change.
constexpr float kFadeStep = 0.05f;

// Column 11 of a stage record: 1 for a medal step that pays a key.
bool GivesKey(const TycoonStageDataLoader::Row& row) { return row.size() > 11 && row[11] == "1"; }
// Any text other than empty or "0" counts as set. ReadRecord in TycoonGameStart.cpp takes its
// bonus flag from this same column.
bool Frenzy(const TycoonStageDataLoader::Row& row) { return row.size() > 10 && !row[10].empty() && row[10] != "0"; }

// Decides whether a link to a neighbouring section is worth showing: one whose medals are all
// earned gets none.
bool SectionLacksMedals(int section) {
  return UserManager::GetSectionMedalCount(section) < TycoonCV::GetSectionOfMedalFullCount(section);
}

}  // namespace

const engine::HandlerTable& TycoonGameScrollList::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TycoonGameScrollList>({{"TutoGoOtherLevel", &TycoonGameScrollList::TutoGoOtherLevel}});
  return table;
}

// The sizing in the IsSet block runs once; everything after it runs on each call, so the list can
// be opened again for another stage.
void TycoonGameScrollList::Initialize(int targetIndex, bool initToTreasurebox) {
  if (!IsSet) {
    IsSet = true;
    ScList_Level = GetComponent<engine::ui::ScrollList>();
    // Without its scroll list the entries still stand under the list, unscrolled.
    tycoon_screen_parts::Bound(ScList_Level, "TycoonGameScrollList", "ScList_Level");
    const engine::Vec3 at = transform()->position();
    transform()->SetPosition({at.x, 0, at.z});
    const float scale = ResolutionController::Scale();
    // Screen pixels are turned into layout units: 1440 pixels at a scale of 2 give a height of
    // 720. A scale of 0 is replaced by 1 to avoid the division by zero.
    const float height = static_cast<float>(engine::Screen::height) / (scale != 0 ? scale : 1.0f);
    if (ScList_Level) {
      ScList_Level->SetViewableArea(kViewableWidth, height);
      ScList_Level->SetControlArea(kViewableWidth, height);
    }
  }
  Clear();
  selectedSectionLevelIndex = TycoonCV::GetTargetSectionLevel(targetIndex);
  LoadContainer(TycoonCV::GetMySectionOfFirstLevelIndex(selectedSectionLevelIndex), AnimationType::None);
  ScrollToItem(targetIndex);
  // -1 highlights the last entry in place of a stage, though the list has still been scrolled to
  // the target stage.
  OnSelectedStage(initToTreasurebox ? -1 : targetIndex);
}

void TycoonGameScrollList::Clear() {
  if (ScList_Level) ScList_Level->ClearList(true);
  // Entries already queued for destruction are passed over. When there is no scroll list, this
  // loop is what removes the entries.
  for (TycoonGameListItemContainer* entry : items)
    if (entry && !entry->gameObject()->IsDestroyQueued()) engine::Destroy(entry->gameObject());
  items.clear();
}

// A template that cannot be instantiated gives null and leaves listIndex alone, so the next entry
// takes the free place without a gap.
TycoonGameListItemContainer* TycoonGameScrollList::CreateContainer(const char* resource, int& listIndex) {
  auto* entry = engine::Resources::Instantiate<TycoonGameListItemContainer>(resource);
  if (!entry) return nullptr;
  items.push_back(entry);
  if (ScList_Level) {
    if (auto* item = entry->GetComponent<engine::ui::ListItem>()) ScList_Level->InsertItem(item, listIndex);
  } else {
    entry->transform()->SetParent(transform(), false);
  }
  ++listIndex;
  return entry;
}

// Creates the entries from top to bottom: the link back, the stages from startIndex to the
// section's end, then at most one closing entry. They are initialized only after all of them
// exist, since the delays depend on the final count.
void TycoonGameScrollList::LoadContainer(int startIndex, AnimationType animType) {
  const int section = selectedSectionLevelIndex;
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(startIndex, section);
  const char* resource = TycoonGameListItemContainer::TemplatePath;
  int listIndex = 0;
  auto select = [this](int stage) { OnSelectedStage(stage); };

  if (section > 0 && SectionLacksMedals(section - 1))
    if (auto* entry = CreateContainer(resource, listIndex)) entry->SetPreviousLevel();

  for (int stage = startIndex; stage <= last; ++stage) {
    const int medals = UserManager::GetStageSubIndex(stage);
    bool frenzy = false;
    bool key = false;
    // A stage with its three medals has no further step: nothing is read for it.
    const auto record = medals < 3 ? TycoonStageDataLoader::LoadData(stage, medals) : std::nullopt;
    if (record) {
      frenzy = Frenzy(*record);
      key = GivesKey(*record);
      // The frenzy mark describes the next step alone, but the key mark looks ahead. With 0
      // medals, steps 1 and 2 are read too until one pays a key; with 2 medals the loop does not
      // run.
      for (int step = medals + 1; step <= 2 && !key; ++step)
        if (const auto later = TycoonStageDataLoader::LoadData(stage, step)) key = GivesKey(*later);
    }
    if (auto* entry = CreateContainer(resource, listIndex)) entry->SetNormalLevel(stage, medals, frenzy, key, select);
  }

  // While later stages exist, a section the player has passed ends with a link onward, or with
  // nothing if the next section is complete; the player's own section ends with the treasure box.
  // Only the final stage leads to the coming-soon entry.
  if (last < TycoonCV::GetStageFullCount() - 1) {
    const int playerSection = UserManager::user ? UserManager::user->sectionLevel : 0;
    if (section < playerSection) {
      if (SectionLacksMedals(section + 1))
        if (auto* entry = CreateContainer(resource, listIndex)) entry->SetNextLevel();
    } else if (auto* entry = CreateContainer(resource, listIndex)) {
      entry->SetTreasurebox(section, select);
    }
  } else if (auto* entry = CreateContainer(resource, listIndex)) {
    entry->SetCommingSoon();
  }

  if (ScList_Level) ScList_Level->UpdateCamera();

  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    float delay = 0;
    // Falling starts from the bottom and Bulge from the top. With 5 entries the farthest one gets
    // a delay of 4 * 0.05 = 0.2.
    if (animType == AnimationType::Falling) delay = static_cast<float>(count - 1 - i) * kFadeStep;
    if (animType == AnimationType::Bulge) delay = static_cast<float>(i) * kFadeStep;
    items[static_cast<std::size_t>(i)]->Initialize(delay);
  }
}

void TycoonGameScrollList::SelectAfterSwitch(bool fromLast, int start, const std::function<void(int)>& callback) {
  int target = start;
  const int count = static_cast<int>(items.size());
  for (int n = 0; n < count; ++n) {
    const TycoonGameListItemContainer* entry = items[static_cast<std::size_t>(fromLast ? count - 1 - n : n)];
    if (entry->MyType == StageListContainerType::Open) {
      target = entry->CurrentStageIndex;
      break;
    }
  }
  // The callback learns the new stage before the list scrolls and highlights it.
  if (callback) callback(target);
  ScrollToItem(target);
  OnSelectedStage(target);
}

// At section 0 nothing changes and the callback is not called.
void TycoonGameScrollList::ShowPreviousList(std::function<void(int)> selectedStageIndexCallback) {
  if (selectedSectionLevelIndex <= 0) return;
  Clear();
  --selectedSectionLevelIndex;
  const int start = TycoonCV::GetMySectionOfFirstLevelIndex(selectedSectionLevelIndex);
  LoadContainer(start, AnimationType::Falling);
  SelectAfterSwitch(true, start, selectedStageIndexCallback);
}

void TycoonGameScrollList::ShowNextList(std::function<void(int)> selectedStageIndexCallback) {
  Clear();
  ++selectedSectionLevelIndex;
  const int start = TycoonCV::GetMySectionOfFirstLevelIndex(selectedSectionLevelIndex);
  LoadContainer(start, AnimationType::Bulge);
  SelectAfterSwitch(false, start, selectedStageIndexCallback);
}

// Each entry is resized on every call, which also resets the one highlighted before. A negative
// index enlarges the last entry but gives it no arrow.
void TycoonGameScrollList::OnSelectedStage(int selectedIndex) {
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    TycoonGameListItemContainer* entry = items[i];
    const bool selected = selectedIndex < 0 ? i + 1 == count : entry->CurrentStageIndex == selectedIndex;
    const float scale = selected ? kSelectedScale : 1.0f;
    entry->SetSize({scale, scale, scale});
    entry->SetActiveToArrow(selected && selectedIndex >= 0);
  }
}

void TycoonGameScrollList::ScrollToItem(int targetStageIndex, float /*scrollingTime*/) {
  if (!ScList_Level) return;
  // Index 0 stays in force when no entry carries the wanted stage, so the list then scrolls to its
  // top.
  int index = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->CurrentStageIndex == targetStageIndex) {
      index = static_cast<int>(i);
      break;
    }
  ScList_Level->ScrollToItem(index, ScrollSeconds);
}

// Searches from the bottom, so the lowest entry wins if several share an index. Null means the
// stage is not in the section on show.
TycoonGameListItemContainer* TycoonGameScrollList::GetItemContainer(int stageIndex) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->CurrentStageIndex == stageIndex) return *it;
  return nullptr;
}

// Returns the last entry whatever its kind; it is the treasure box only if LoadContainer closed
// the list with one.
TycoonGameListItemContainer* TycoonGameScrollList::GetTreasureboxContainer() const {
  return items.empty() ? nullptr : items.back();
}

// Takes the topmost stage that still pays a key and is not closed, and falls back to the player's
// current stage.
int TycoonGameScrollList::GetNearToExistKeyStage() const {
  for (const TycoonGameListItemContainer* entry : items)
    if (entry->IsExistKeyStage && entry->MyType != StageListContainerType::Close) return entry->CurrentStageIndex;
  return UserManager::CurStageIndex();
}

void TycoonGameScrollList::TutoGoOtherLevel() {
  if (TycoonGameListItemContainer* entry = GetItemContainer(UserManager::CurStageIndex() - 1)) entry->Process();
}
