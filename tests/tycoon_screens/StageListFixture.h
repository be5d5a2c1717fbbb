#pragma once
// The start screen with its stage list, over fixture stage files: a player placed at a stage and
// section with medals on the stages behind, and readers of the list's entries.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"

class StageListFixture : public StartScreenFixture {
 protected:
  ~StageListFixture() override {
    UserManager::user.reset();
    UserManager::sectionInformations.clear();
  }

  // A player on `current` in section `sectionLevel`, every stage before with `medals`; the box's key
  // hint is behind the player, so no screen switches to the box by itself.
  User& PlayerAt(int current, int sectionLevel, int medals, int keys = 0) {
    User& user = Player(current);
    for (StageInfo& info : user.PlayedStageInfo)
      if (info.StageIndex < current) info.SubStageIndex = medals;
    user.sectionLevel = sectionLevel;
    user.keyCurrency = keys;
    user.ClearedTutorialList = {11, 19, 3};
    return user;
  }
  void SetMedals(int stage, int medals) {
    for (StageInfo& info : UserManager::user->PlayedStageInfo)
      if (info.StageIndex == stage) info.SubStageIndex = medals;
  }
  // Every medal step of the section's stages from a plain record: no key, no frenzy.
  void PlainSection(int section) {
    const int first = TycoonCV::GetMySectionOfFirstLevelIndex(section);
    for (int stage = first; stage <= TycoonCV::GetMySectionOfLastLevelIndex(first, section); ++stage)
      StageFiles(stage, Stage());
  }
  // A medal step that cannot be read.
  void NoRecord(int stage, int sub) { kit.StageFileText(stage, sub, "no record"); }
  // The section records built from the stage files, as the profile's load does.
  void BuildSections() {
    UserManager::sectionInformations.clear();
    UserManager::CreateSectionInformations();
  }
  TycoonGameScrollList* OpenList(int stage) {
    TycoonGameStart* start = Open(stage);
    return start ? start->gameList : nullptr;
  }
  // Until every entry has faded in.
  void Settle() { game().RunFor(1.5); }

  // One letter per entry: < previous, > next, B box, C coming soon, o open, x closed, a all clear.
  static std::string Kinds(const TycoonGameScrollList* list) {
    std::string kinds;
    for (const TycoonGameListItemContainer* entry : list->items) kinds += Letter(entry->MyType);
    return kinds;
  }
  static char Letter(StageListContainerType type) {
    switch (type) {
      case StageListContainerType::Previous: return '<';
      case StageListContainerType::Next: return '>';
      case StageListContainerType::Tresurebox: return 'B';
      case StageListContainerType::Commingsoon: return 'C';
      case StageListContainerType::Open: return 'o';
      case StageListContainerType::Close: return 'x';
      case StageListContainerType::AllClear: return 'a';
    }
    return '?';
  }
  static bool KeyMark(const TycoonGameListItemContainer* entry) { return Shown(entry->Go_Key); }
  static bool Balloons(const TycoonGameListItemContainer* entry) {
    return !entry->Ps_Balloons.empty() && Shown(entry->Ps_Balloons.front()->gameObject());
  }
  static bool Grey(const engine::ui::PackedSprite* sprite) {
    return sprite->material().GetFloat("_EffectAmount") == 1.0f;
  }
  static float Scale(const TycoonGameListItemContainer* entry) { return entry->transform()->localScale().x; }
  static int Enlarged(const TycoonGameScrollList* list) {
    int index = -1;
    for (std::size_t i = 0; i < list->items.size(); ++i)
      if (Scale(list->items[i]) > 1.1f) index = index == -1 ? static_cast<int>(i) : -2;
    return index;
  }
  static int Arrows(const TycoonGameScrollList* list) {
    int count = 0;
    for (const TycoonGameListItemContainer* entry : list->items) count += Shown(entry->Go_CurrentSelectArrow) ? 1 : 0;
    return count;
  }
};
