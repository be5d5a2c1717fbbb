/*
 * Builds the stage list's entry template and turns one entry into a section link, a treasure box,
 * a coming-soon marker or a stage. A set-up call picks the visible face, records MyType and
 * CurrentStageIndex, and sets alpha to 0. Initialize then starts the fade-in, and IsInit, raised
 * when the fade ends, unlocks Process and ShowTreasureboxAnimation. Process reads MyType to decide
 * whether a press opens a popup, moves the list to a neighbouring section, or hands the choice to
 * TycoonGameStart and SelectCallback.
 */
#include "tycoon_screens/TycoonGameListItemContainer.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
using parts::Show;
using parts::Grey;

constexpr engine::Vec2 kEntrySize{180, 120};

engine::GameObject* Build() {
  auto* root = engine::GameObject::Create("TycoonGameListItemContainer");
  root->AddComponent<engine::ui::ListItem>(kEntrySize);
  auto* entry = root->AddComponent<TycoonGameListItemContainer>();
  auto* button = root->AddComponent<engine::ui::Button>("list_entry_back", engine::Vec2{170, 110});
  button->SetHandler(entry, "Process");
  // The button's own sprite joins the list by hand, because it is not made through the helper
  // below.
  entry->packedSprites.push_back(button);
  engine::Transform* tf = root->transform();
  // The two helpers create a part and also enter it in the inherited part lists. A sprite or text
  // made without them has to be added to those lists separately.
  auto sprite = [entry](engine::Transform* parent, const char* name, engine::Vec3 local,
                        std::initializer_list<const char*> frames, engine::Vec2 size) {
    auto* made = parts::Sprite(parent, name, local, frames, size);
    entry->packedSprites.push_back(made);
    return made;
  };
  auto text = [entry](engine::Transform* parent, const char* name, engine::Vec3 local, float size, bool outline) {
    auto* made = PopupTemplates::Text(parent, name, local, size, {}, outline);
    entry->textMeshPros.push_back(made);
    return made;
  };

  // The faces overlap at the entry's centre, so they depend on ShowFace leaving no more than one
  // of them active.
  entry->Go_PreviousList = sprite(tf, "Go_PreviousList", {0, 0, -1}, {"list_previous"}, {150, 90})->gameObject();
  entry->Go_NextList = sprite(tf, "Go_NextList", {0, 0, -1}, {"list_next"}, {150, 90})->gameObject();
  entry->Go_CommingSoon = sprite(tf, "Go_CommingSoon", {0, 0, -1}, {"list_comingsoon"}, {150, 90})->gameObject();

  auto* needKeys = parts::Group(tf, "Go_NeedKeys", {0, 0, -1});
  entry->Go_NeedKeys = needKeys;
  auto* boxObject = parts::Group(needKeys->transform(), "Sk_TreasureBox", {0, 10, -1});
  entry->Sk_TreasureBox = boxObject->AddComponent<engine::SkeletonAnimation>();
  entry->Sk_TreasureBox->Initialize(TycoonGameListItemContainer::BoxModel);
  entry->spines.push_back(entry->Sk_TreasureBox);
  entry->Text_KeyCount = text(needKeys->transform(), "Text_KeyCount", {0, -40, -2}, 24, true);

  auto* normal = parts::Group(tf, "Go_Normal", {0, 0, -1});
  entry->Go_Normal = normal;
  engine::Transform* nt = normal->transform();
  entry->Ps_Back = sprite(nt, "Ps_Back", {0, 0, 0}, {"stage_plate_close", "stage_plate_normal", "stage_plate_frenzy"},
                          {160, 100});
  entry->Go_Back_Current = sprite(nt, "Go_Back_Current", {0, 0, -0.5f}, {"stage_plate_current"}, {170, 110})->gameObject();
  // The x offset is -70 + 140 * i, which puts the balloons at -70 and 70, on either side of the
  // number.
  for (int i = 0; i < 2; ++i)
    entry->Ps_Balloons.push_back(
        sprite(nt, ("Ps_Balloon" + std::to_string(i)).c_str(), {-70.0f + 140.0f * i, 40, -1}, {"balloon"}, {36, 48}));
  // The stage number exists twice at the same x and y. On the current stage SetNormalLevel hides
  // the plain copy and leaves the outlined one.
  entry->Text_Stage_Normal = text(nt, "Text_Stage_Normal", {0, 12, -1}, 36, false);
  entry->Text_Stage_Outline = text(nt, "Text_Stage_Outline", {0, 12, -1.5f}, 36, true);
  // The medals stand at x -40, 0 and 40, and their order in the vector is the order in which
  // SetNormalLevel lights them.
  for (int i = 0; i < 3; ++i)
    entry->Ps_Medals.push_back(
        sprite(nt, ("Ps_Medal" + std::to_string(i)).c_str(), {-40.0f + 40.0f * i, -32, -1}, {"medal_small"}, {34, 34}));
  entry->Go_Key = sprite(nt, "Go_Key", {62, -30, -1}, {"icon_key"}, {30, 30})->gameObject();

  entry->Go_CurrentSelectArrow = sprite(tf, "Go_CurrentSelectArrow", {-105, 0, -2}, {"list_arrow"}, {30, 40})->gameObject();
  entry->Go_CurrentSelectArrow->SetActive(false);
  entry->SetAlpha(0);
  return root;
}
ENGINE_TEMPLATE(TycoonGameListItemContainer::TemplatePath, Build);

}  // namespace

// The key must match the "Process" string given to the button in Build, since the button finds its
// method by that name.
const engine::HandlerTable& TycoonGameListItemContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameListItemContainer>(
      {{"Process", &TycoonGameListItemContainer::Process}});
  return table;
}

// Every face is compared with the requested one in a single pass, so the previous face goes off as
// the new one comes on and an entry can be set up again without a reset.
void TycoonGameListItemContainer::ShowFace(engine::GameObject* face) {
  for (engine::GameObject* each : {Go_PreviousList, Go_NextList, Go_CommingSoon, Go_NeedKeys, Go_Normal})
    Show(each, each == face);
}

// Common set-up of the three faces without stage data. The index goes back to -1 so that a stage
// shown earlier by the same entry cannot linger.
void TycoonGameListItemContainer::SetLink(StageListContainerType type, engine::GameObject* face) {
  MyType = type;
  ShowFace(face);
  CurrentStageIndex = -1;
  SetAlpha(0);
}

void TycoonGameListItemContainer::SetPreviousLevel() { SetLink(StageListContainerType::Previous, Go_PreviousList); }
void TycoonGameListItemContainer::SetNextLevel() { SetLink(StageListContainerType::Next, Go_NextList); }
void TycoonGameListItemContainer::SetCommingSoon() { SetLink(StageListContainerType::Commingsoon, Go_CommingSoon); }

// The first non-empty callback stays for the life of the entry; one passed by a later set-up is
// dropped. An empty one does not take the place, so a later call can still fill it.
void TycoonGameListItemContainer::KeepCallback(std::function<void(int)> callback) {
  if (!SelectCallback) SelectCallback = std::move(callback);
}

void TycoonGameListItemContainer::SetTreasurebox(int sectionLevel, std::function<void(int)> _SelectCallback) {
  KeepCallback(std::move(_SelectCallback));
  MyType = StageListContainerType::Tresurebox;
  const int needed = UserManager::GetSectionKeyFullCount(sectionLevel);
  ShowFace(Go_NeedKeys);
  CurrentStageIndex = -1;
  const int keys = UserManager::user ? UserManager::user->keyCurrency : 0;
  // Reaching the needed count is enough: with 5 needed, 4 keys play "idle" and show "4/5", while 5
  // keys play "ex_idle" and show "5/5".
  if (Sk_TreasureBox) Sk_TreasureBox->state().SetAnimation(0, keys < needed ? "idle" : "ex_idle", true);
  if (Text_KeyCount) Text_KeyCount->SetText(std::to_string(keys) + "/" + std::to_string(needed));
  SetAlpha(0);
}

void TycoonGameListItemContainer::SetNormalLevel(int stageIndex, int stageSubIndex, bool frenzy, bool existKey,
                                                 std::function<void(int)> _SelectCallback) {
  KeepCallback(std::move(_SelectCallback));
  ShowFace(Go_Normal);
  IsExistKeyStage = existKey;
  CurrentStageIndex = stageIndex;
  // Stage indices start at zero and the labels at one, so index 11 reads "12" in both copies.
  for (engine::TextMesh* number : {Text_Stage_Normal, Text_Stage_Outline})
    if (number) number->SetText(std::to_string(stageIndex + 1));

  const int currentStage = UserManager::CurStageIndex();
  // Stages beyond the player's current one are closed: balloons, medals and key are hidden
  // whatever frenzy and existKey say. The parts are set in both branches because the same entry
  // may have shown another stage before.
  if (currentStage < stageIndex) {
    MyType = StageListContainerType::Close;
    for (engine::ui::PackedSprite* balloon : Ps_Balloons) Show(balloon ? balloon->gameObject() : nullptr, false);
    Show(Go_Back_Current, false);
    for (engine::ui::PackedSprite* medal : Ps_Medals) Show(medal ? medal->gameObject() : nullptr, false);
    if (Text_Stage_Normal) {
      Text_Stage_Normal->gameObject()->SetActive(true);
      Text_Stage_Normal->SetColor(_DisableTextColor);
    }
    Show(Go_Key, false);
    if (Ps_Back) Ps_Back->SetFrame(0);
  } else {
    MyType = stageSubIndex < 3 ? StageListContainerType::Open : StageListContainerType::AllClear;
    // The current stage loses its highlight once its sub-index reaches 3, and is then treated like
    // any other fully cleared stage.
    const bool current = stageIndex == currentStage && UserManager::GetStageSubIndex(currentStage) < 3;
    Show(Go_Back_Current, current);
    if (Text_Stage_Normal) {
      Text_Stage_Normal->gameObject()->SetActive(!current);
      Text_Stage_Normal->SetColor(_NormalTextColor);
    }
    for (engine::ui::PackedSprite* balloon : Ps_Balloons) {
      if (!balloon) continue;
      balloon->gameObject()->SetActive(frenzy);
      Grey(balloon, false);
    }
    for (int i = 0; i < static_cast<int>(Ps_Medals.size()); ++i) {
      engine::ui::PackedSprite* medal = Ps_Medals[static_cast<std::size_t>(i)];
      if (!medal) continue;
      medal->gameObject()->SetActive(true);
      // A medal is lit when its index is below stageSubIndex: a value of 2 lights medals 0 and 1
      // and greys medal 2. On the current stage all of them are grey, whatever the progress.
      Grey(medal, current || i >= stageSubIndex);
    }
    if (Ps_Back) Ps_Back->SetFrame(frenzy ? 2 : 1);
    Show(Go_Key, existKey);
  }
  SetAlpha(0);
}

// IsEffect turns away a second call while the fade is pending or running, and IsInit prevents
// another fade after it, so no two fade routines overlap.
void TycoonGameListItemContainer::Initialize(float delay) {
  if (IsEffect) return;
  IsEffect = true;
  if (!IsInit) StartCoroutine(FadeInAfter(delay));
}

engine::Routine TycoonGameListItemContainer::FadeInAfter(float delay) {
  co_await engine::Seconds(delay);
  constexpr float kFadeSeconds = 0.1f;
  FadeIn(kFadeSeconds, true);
  // The wait matches the fade's length, so IsInit rises only when the fade time is over. With a
  // delay of 0.2 the entry ignores presses for about 0.3 seconds.
  co_await engine::Seconds(kFadeSeconds);
  IsEffect = false;
  IsInit = true;
}

void TycoonGameListItemContainer::SetActiveToArrow(bool state) { Show(Go_CurrentSelectArrow, state); }

void TycoonGameListItemContainer::SetSize(engine::Vec3 size) { transform()->SetLocalScale(size); }

void TycoonGameListItemContainer::ShowTreasureboxAnimation(bool open) {
  if (!IsInit || !Sk_TreasureBox) return;
  // The animation may complete after the list has destroyed this entry, so the handler holds a Ref
  // and checks it instead of using this.
  engine::Ref<TycoonGameListItemContainer> self(this);
  engine::TrackEntryPtr played = Sk_TreasureBox->state().SetAnimation(0, open ? "open" : "exit", false);
  if (!played) return;
  played->Complete.Add([self, open](engine::TrackEntry&) {
    TycoonGameListItemContainer* entry = self.get();
    if (!entry) return;
    if (open) {
      if (entry->Sk_TreasureBox) entry->Sk_TreasureBox->state().SetAnimation(0, "open_idle", true);
    } else {
      entry->SetNextLevel();
      // The link is shown at once: the entry has already faded in.
      entry->SetAlpha(1);
    }
  });
}

// The types that need no start screen are settled in the first switch, so the scene search below
// runs only for links, the treasure box and open stages.
void TycoonGameListItemContainer::Process() {
  if (!IsInit) return;
  const engine::Vec3 popupAt{0, 0, transform()->position().z - 50};
  switch (MyType) {
    case StageListContainerType::Commingsoon:
      PopupAdministrator::CreatePopupTycoonGameInformation(TycoonGameType::None, popupAt);
      return;
    case StageListContainerType::AllClear:
      // A stage with all its medals is not selected; the popup receives the section that its index
      // belongs to.
      PopupAdministrator::CreatePopupFindValidStage(TycoonCV::GetTargetSectionLevel(CurrentStageIndex), popupAt);
      return;
    case StageListContainerType::Close:
      return;
    default:
      break;
  }
  TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>();
  switch (MyType) {
    case StageListContainerType::Previous:
    case StageListContainerType::Next: {
      if (!start || !start->gameList) return;
      // The callback captures the screen and not this entry, so it stays usable after the rebuild
      // and does nothing if the screen is gone.
      engine::Ref<TycoonGameStart> screen(start);
      auto refresh = [screen](int stage) {
        if (screen) screen->Refresh(stage);
      };
      // The list is rebuilt here, which destroys this entry: nothing of it is read afterwards.
      if (MyType == StageListContainerType::Previous)
        start->gameList->ShowPreviousList(refresh);
      else
        start->gameList->ShowNextList(refresh);
      return;
    }
    case StageListContainerType::Tresurebox:
      // The box stands for no stage, so both receivers get -1. The callback still runs when no
      // start screen is found.
      if (start) start->RefreshToTresurebox(-1);
      if (SelectCallback) SelectCallback(-1);
      return;
    case StageListContainerType::Open:
      if (start) start->Refresh(CurrentStageIndex);
      // The call goes through a local copy, so the function object stays alive even if the
      // selection replaces or destroys this entry.
      if (auto select = SelectCallback) select(CurrentStageIndex);
      return;
    default:
      return;
  }
}
