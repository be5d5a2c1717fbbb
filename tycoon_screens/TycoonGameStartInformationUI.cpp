/*
 * Builds the run's start banner as a template, fills it from the entered stage's settings and
 * plays it out. Build creates the object tree and stores the pointers that the other methods test
 * before use. Initialize reads the stage and the bonus flag from StaticSetting, so those must be
 * written before it runs. Play then launches the Show routine, which holds the banner, fades and
 * slides it away, starts the session and destroys the banner.
 */
#include "tycoon_screens/TycoonGameStartInformationUI.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;

engine::GameObject* Build() {
  auto* root = PopupTemplates::NewRoot("TycoonGameStartInformationUI");
  auto* banner = root->AddComponent<TycoonGameStartInformationUI>();
  engine::Transform* tf = root->transform();
  banner->Btn_Back = parts::Sprite(tf, "Btn_Back", {0, 0, 5}, {"popup_backblack"}, {2560, 1440});
  banner->Btn_Back->SetColor({0, 0, 0, TycoonGameStartInformationUI::BackAlpha});
  banner->Go_FrenzyItem = parts::Sprite(tf, "Go_FrenzyItem", {0, 200, -1}, {"bonus_frenzy"}, {600, 120})->gameObject();
  auto* info = parts::Group(tf, "Go_Information", {0, 0, -1});
  banner->Go_Information = info;
  // The order of the frame names matters: Initialize picks them by position, 2 for a bonus stage
  // and 0 otherwise.
  banner->Ps_TitleBack = parts::Sprite(info->transform(), "Ps_TitleBack", {0, 90, 0},
                                       {"title_back_normal", "title_back_hard", "title_back_bonus"}, {420, 80});
  banner->Text_Title = PopupTemplates::Text(info->transform(), "Text_Title", {0, 90, -1}, 40, {}, true);
  auto* goals = parts::Group(info->transform(), "Go_Goals", {0, -10, -1});
  banner->Go_Goals = goals;
  banner->Ps_Icon_Goal = parts::Sprite(goals->transform(), "Ps_Icon_Goal", {-60, 0, 0},
                                       {"icon_goal_score", "icon_goal_relay", "icon_goal_like"}, {80, 80});
  banner->Text_ClearValue = PopupTemplates::Text(goals->transform(), "Text_ClearValue", {40, 0, -1}, 48, {}, true);
  banner->Go_BonusMode = parts::Sprite(info->transform(), "Go_BonusMode", {0, -10, -1}, {"bonus_mode"}, {400, 160})->gameObject();
  // The x of 384 is only a starting place, since Initialize moves both characters to 0.3 of the
  // screen width, which equals 384 at a width of 1280. The tuple holds name as a plain char
  // pointer, so the field is chosen through a std::string comparison of the text, not of
  // addresses.
  for (auto [name, model, x] : {std::tuple{"Sk_Jane", "TycoonBannerHost", -384.0f}, std::tuple{"Sk_Pet", "TycoonStartPet", 384.0f}}) {
    auto* object = parts::Group(tf, name, {x, -200, -2});
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(model);
    (std::string(name) == "Sk_Jane" ? banner->Sk_Jane : banner->Sk_Pet) = skeleton;
  }
  return root;
}
ENGINE_TEMPLATE(TycoonGameStartInformationUI::TemplatePath, Build);

}  // namespace

void TycoonGameStartInformationUI::Initialize() {
  initialized = true;
  const bool bonus = StaticSetting::IsEnterBonusMode;
  if (Go_FrenzyItem) Go_FrenzyItem->SetActive(bonus);
  const auto row = TycoonStageDataLoader::LoadData(StaticSetting::EnteredStageIndex, StaticSetting::EnteredStageSubIndex);

  const float width = static_cast<float>(engine::Screen::width);
  // Only x is replaced; y and z keep what Build gave them. The signs put Sk_Jane on the left and
  // Sk_Pet on the right.
  for (auto [skeleton, x] : {std::pair{Sk_Jane, -0.3f * width}, std::pair{Sk_Pet, 0.3f * width}}) {
    if (!skeleton) continue;
    const engine::Vec3 at = skeleton->transform()->position();
    skeleton->transform()->SetPosition({x, at.y, at.z});
    const std::string skin = TycoonGameStart::ChapterSkinName(StaticSetting::EnteredGameType, bonus);
    // An empty skin name leaves the model with the skin it already has.
    if (!skin.empty()) skeleton->SetSkin(skin);
  }
  if (Text_Title) Text_Title->SetText(Localization::Get(bonus ? "UI_BonusModeTitle" : "UI_Goal"));
  if (Ps_TitleBack) Ps_TitleBack->SetFrame(bonus ? 2 : 0);
  // Bonus stages show the Go_BonusMode sprite, active since Build, in place of a goal, so the goal
  // group is hidden and the record is not looked at.
  if (bonus) {
    if (Go_Goals) Go_Goals->SetActive(false);
    return;
  }
  if (Go_BonusMode) Go_BonusMode->SetActive(false);
  // A frame of -1 means there is no goal to show. Cell 5 selects the icon and cell 6 holds the
  // amount, hence the test for more than 6 cells: a row of 6 ends at cell 5, so frame stays -1 and
  // the goal group is hidden below.
  int frame = -1;
  int goal = 0;
  if (row && row->size() > 6) {
    goal = tycoon_text::ParseInt((*row)[6]).value_or(0);
    frame = TycoonGameStart::GoalIconFrame(tycoon_text::ParseInt((*row)[5]).value_or(-1), goal);
  }
  if (frame < 0) {
    if (Go_Goals) Go_Goals->SetActive(false);
    return;
  }
  if (Ps_Icon_Goal) Ps_Icon_Goal->SetFrame(frame);
  if (Text_ClearValue) Text_ClearValue->SetText(std::to_string(goal));
}

// Changes only the opacity of the black backdrop. The fade in Show calls it on each step, ending
// at 0, which is fully transparent.
void TycoonGameStartInformationUI::SetBlackBackColor(float alpha) {
  if (Btn_Back) Btn_Back->SetColor({0, 0, 0, alpha});
}

// Counts each call, but only the first starts the routine, because playing_ is not reset here. A
// second routine would start the session twice.
void TycoonGameStartInformationUI::Play() {
  ++playCount;
  if (playing_) return;
  playing_ = true;
  StartCoroutine(Show());
}

engine::Routine TycoonGameStartInformationUI::Show() {
  if (Sk_Jane) {
    Sk_Jane->state().SetAnimation(0, "game_start", false);
    // Queued on the same track as "game_start", so the looping idle takes over when that one-shot
    // animation ends.
    Sk_Jane->state().AddAnimation(0, "idle", true, 0);
  }
  co_await engine::Seconds(ShowSeconds);
  // The fade's setter holds this Ref and tests it, so a step that arrives after the banner is
  // destroyed does nothing. The start value is the constant BackAlpha, the opacity Build gave the
  // backdrop.
  engine::Ref<TycoonGameStartInformationUI> self(this);
  engine::Tweens::To([] { return BackAlpha; },
                     [self](float alpha) {
                       if (self) self->SetBlackBackColor(alpha);
                     },
                     0, FadeSeconds)
      ->SetTarget(this);
  // Each character leaves by its own side: at a width of 1280, Sk_Jane heads for local x -1280 and
  // Sk_Pet for 1280, while the goal moves up by the screen height.
  const float width = static_cast<float>(engine::Screen::width);
  if (Sk_Jane)
    engine::Tweens::LocalMoveX(Sk_Jane->transform(), -width, SlideSeconds)
        ->SetEase(engine::Ease::Linear)
        .OnStart([] { FrequencyFunction::OneShotAudio("Sounds/ui_out"); });
  if (Sk_Pet) engine::Tweens::LocalMoveX(Sk_Pet->transform(), width, SlideSeconds)->SetEase(engine::Ease::Linear);
  // The slides last as long as this wait; waiting on the tween's own completion would keep a waiter in
  // this routine's frame that the banner's destruction frees under it.
  if (Go_Information)
    engine::Tweens::LocalMoveY(Go_Information->transform(), static_cast<float>(engine::Screen::height), SlideSeconds)
        ->SetEase(engine::Ease::Linear);
  co_await engine::Seconds(SlideSeconds);
  // Destruction comes last because this routine belongs to the object being destroyed. With no
  // session instance the banner still goes.
  if (TycoonGameManager* session = TycoonGameManager::Instance()) session->GameStart();
  engine::Destroy(gameObject());
}
